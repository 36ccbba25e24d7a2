/*
 * Drives the settings dialog through its widgets, using a fake colour chooser and a fake URL
 * opener. It checks what the dialog shows, what it writes to the settings file and what it leaves
 * in the shared AppState. Before each test, init gives a fresh config home, fresh fakes and a
 * state loaded as if on a 1024 x 768 screen; open() then builds the dialog on that state.
 * Accepting writes the file and updates state_. Cancelling or closing writes nothing, but still
 * leaves the dialog's opening clamps in state_. Results are read back from the file bytes, from
 * state_ and from currentValues().
 */
#include "core/app_state.h"
#include "core/ini_file.h"
#include "core/settings.h"
#include "core/usable_area.h"
#include "gui/modal_answers.h"
#include "platform/color_chooser.h"
#include "platform/config_paths.h"
#include "platform/url_opener.h"
#include "settings/click_label.h"
#include "settings/settings_dialog.h"
#include "support/config_home.h"
#include "support/file_fixtures.h"

#include <QColorDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QUrl>
#include <QtTest>
#include <memory>
#include <optional>

namespace {

// A 1024 x 768 screen with a 45-pixel caption, frame and menu bar, whatever the test machine has.
constexpr QSize kScreen{1024, 768};
constexpr int kChromeHeight = 45;

// The colour chooser's answer, given by the test.
class FakeColorChooser : public ColorChooser {
public:
    // The colour handed back to the dialog; nullopt plays a cancelled chooser.
    std::optional<QColor> answer;
    // The last owner widget passed in, so a test can check that the dialog names itself.
    QWidget *owner = nullptr;
    // Counts every call, cancelled ones included.
    int calls = 0;

    std::optional<QColor> ChooseColor(QWidget *ownerWidget) override {
        owner = ownerWidget;
        ++calls;
        return answer;
    }
};

// Records the addresses handed to the desktop and the pointer shown meanwhile.
class FakeUrlOpener : public UrlOpener {
public:
    // Every URL passed in, in call order.
    QList<QUrl> opened;
    // Shape of the application's override pointer at the last open. It stays empty when no
    // override was set.
    std::optional<Qt::CursorShape> pointerMeanwhile;

    bool openUrl(const QUrl &url) override {
        opened.append(url);
        if (const QCursor *cursor = QApplication::overrideCursor())
            pointerMeanwhile = cursor->shape();
        // Always reports failure, so the link test also covers the dialog removing its pointer
        // when opening does not succeed.
        return false;
    }
};

void WriteSettingsFile(const QByteArray &bytes) {
    // Creates the config folder first, since the file cannot be opened for writing inside a
    // missing folder.
    QVERIFY(EnsureConfigFolder());
    QFile file(SettingsFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The QFile closes when this function returns, so the bytes are on disk before loadState reads
    // them.
    file.write(bytes);
}

// The 17 keys the dialog writes, in their order, with the values of the state.
QByteArray DialogFileOf(const AppState &s) {
    // Hozon_P and Sel_Opt are always 0 here, whatever the state holds.
    const QList<std::pair<const char *, int>> keys{{"Scale", s.Scale[0]},
                                                   {"Scale1", s.Scale[1]},
                                                   {"Back_Color", s.Colors[0]},
                                                   {"Moji_Color", s.Colors[1]},
                                                   {"Pre_Size", s.Pre_Size},
                                                   {"PrePos", s.PrePos},
                                                   {"Interval", s.Interval},
                                                   {"D_Pre", s.D_Pre},
                                                   {"Hozon_P", 0},
                                                   {"Drag", s.Drag},
                                                   {"Disp", s.Disp},
                                                   {"Maisu_Limit", s.Maisu_Limit},
                                                   {"Maisu_Max", s.Maisu_Max},
                                                   {"File_Kind0", s.File_Kind[0]},
                                                   {"File_Kind1", s.File_Kind[1]},
                                                   {"File_Kind2", s.File_Kind[2]},
                                                   {"Sel_Opt", 0}};
    // Exact bytes, including the section line and CRLF endings, because
    // acceptingUntouchedRewritesEveryKey compares the whole file against this.
    QByteArray file = "[Lumora_Rodarez]\r\n";
    for (const auto &[key, value] : keys)
        file += QByteArray(key) + '=' + QByteArray::number(value) + "\r\n";
    return file;
}

// Unlike PanelTexts, empty texts are kept, so each position still matches its array index.
QStringList Texts(const QList<ClickLabel *> &labels) {
    QStringList texts;
    for (const QLabel *label : labels)
        texts << label->text();
    return texts;
}

// Copies a fixed array into a QList so QCOMPARE can compare it with a QList literal.
template <size_t N> QList<ClickLabel *> ListOf(const std::array<ClickLabel *, N> &labels) {
    return QList<ClickLabel *>(labels.begin(), labels.end());
}

// One isOn state per choice, in array order.
template <size_t N> QList<bool> OnStates(const std::array<ChoicePicture *, N> &choices) {
    QList<bool> states;
    for (const ChoicePicture *choice : choices)
        states << choice->isOn();
    return states;
}

// The label texts of a panel, in the order they were made.
QStringList PanelTexts(const QWidget *panel) {
    QStringList texts;
    // Only direct children are read, so labels nested in inner widgets are left out. Empty texts
    // are skipped, so indices count only labels that show text.
    for (const QLabel *label : panel->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        if (!label->text().isEmpty())
            texts << label->text();
    return texts;
}

} // namespace

// init rebuilds every member below before each slot runs, so no test depends on another's
// leftovers.
class SettingsDialogTest : public QObject {
    Q_OBJECT

private:
    // A unique_ptr so the home's lifetime can be ended and restarted for each test.
    std::unique_ptr<ScopedConfigHome> home_;
    // The state each dialog is built on and, on accept, written back into.
    AppState state_;
    FakeColorChooser colors_;
    FakeUrlOpener urls_;

    // No parent widget. The unique_ptr deletes the dialog when the test ends or when the pointer
    // is replaced, as in layoutChangesWithTheMainSizeOrThePaging.
    std::unique_ptr<Lumora_Pro11> open() {
        return std::make_unique<Lumora_Pro11>(state_, nullptr,
                                              SettingsDialogServices{&colors_, &urls_});
    }

    // Resets to defaults and applies the screen before LoadSettings, so loaded values are bounded
    // against this screen rather than the test machine's.
    void loadState(QSize screen = kScreen) {
        state_ = AppState();
        ApplyScreenMetrics(state_, ScreenMetrics{screen, kChromeHeight});
        LoadSettings(state_);
    }

private Q_SLOTS:
    void init() {
        home_.reset(); // the old folder gives back the variable before the new one takes it
        home_ = std::make_unique<ScopedConfigHome>();
        // Fresh fakes, so answers, call counts and opened URLs never carry over between tests.
        colors_ = FakeColorChooser();
        urls_ = FakeUrlOpener();
        loadState();
    }

    void captionModalSizeAndPlace() {
        auto dialog = open();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Lumora_Proの設定"));
        QVERIFY(dialog->isModal());
        // The dialog is exactly Pic_A's size with Pic_A at its origin, so Pic_A fills it with no
        // margin.
        QCOMPARE(dialog->size(), dialog->Pic_A->size());
        QCOMPARE(dialog->Pic_A->pos(), QPoint(0, 0));
        const QSize size = dialog->size();
        // Centred on the 1024 x 768 screen. For example, a 600 x 400 dialog would sit at (212,
        // 184).
        QCOMPARE(dialog->pos(), QPoint((1024 - size.width()) / 2, (768 - size.height()) / 2));
        // The dialog remembers where the pointer was when it was built.
        QCOMPARE(dialog->openingPoint(), QCursor::pos());
        for (QWidget *panel : dialog->Pic_B) {
            QCOMPARE(panel->parentWidget(), dialog->Pic_A);
            QVERIFY(dialog->Pic_A->rect().contains(panel->geometry()));
        }
    }

    void panelsAreTextured() {
        auto dialog = open();
        QList<QWidget *> panels{dialog->Pic_A};
        panels.append(QList<QWidget *>(dialog->Pic_B.begin(), dialog->Pic_B.end()));
        for (const QWidget *panel : panels) {
            // Auto-fill plus a non-null texture in the Window brush means each panel paints a
            // picture behind its contents rather than a plain colour.
            QVERIFY(panel->autoFillBackground());
            QVERIFY(!panel->palette().brush(QPalette::Window).texture().isNull());
        }
    }

    void sectionsHeadingsAndCaptionsInOrder() {
        auto dialog = open();
        const auto &B = dialog->Pic_B;
        // B[0] starts with its title and three column captions; its other captions are checked
        // only for presence.
        QCOMPARE(PanelTexts(B[0]).mid(0, 4),
                 (QStringList{QStringLiteral("画像のｻｲｽﾞと表示可能枚数（行・画面）"),
                              QStringLiteral("ｻｲｽﾞ"), QStringLiteral("表示枚数"),
                              QStringLiteral("Max")}));
        QVERIFY(PanelTexts(B[0]).contains(QStringLiteral("［ 一覧表 ］")));
        QVERIFY(PanelTexts(B[0]).contains(QStringLiteral("［ ﾄｯﾌﾟ画像からの一覧表 ］")));
        QVERIFY(PanelTexts(B[0]).contains(QStringLiteral("(行)")));
        QVERIFY(PanelTexts(B[0]).contains(QStringLiteral("（画面）")));
        QCOMPARE(dialog->Cmd_Dis[0]->text(), QStringLiteral("←"));
        QCOMPARE(dialog->Cmd_Dis[1]->text(), QStringLiteral("←"));

        // On each of panels 1 to 7, the first label made is its heading.
        const QList<std::pair<int, QString>> headings{
            {1, QStringLiteral("一覧表の表示枚数")},
            {2, QStringLiteral("ﾄｯﾌﾟ画像表示後のｱｸｼｮﾝ （画像のｸﾘｯｸ）")},
            {3, QStringLiteral("ｽﾗｲﾄﾞｼｮｰ自動")},
            {4, QStringLiteral("ｽﾗｲﾄﾞｼｮｰ手動")},
            {5, QStringLiteral("色の指定")},
            {6, QStringLiteral("ﾌｫﾙﾀﾞのﾄﾞﾗｯｸﾞ＆ﾄﾞﾛｯﾌﾟ")},
            {7, QStringLiteral("ﾌｧｲﾙの種類（拡張子）")}};
        for (const auto &[panel, heading] : headings)
            QCOMPARE(PanelTexts(B[panel]).value(0), heading);

        QCOMPARE(Texts(ListOf(dialog->lbl_Maisu_limit)),
                 (QStringList{QStringLiteral("全部"), QStringLiteral("画面内"),
                              QStringLiteral("任意")}));
        QVERIFY(PanelTexts(B[1]).contains(QStringLiteral("枚")));
        QCOMPARE(Texts(ListOf(dialog->lbl_DispA)),
                 (QStringList{QStringLiteral("一覧表"), QStringLiteral("自動"),
                              QStringLiteral("手動")}));
        QVERIFY(PanelTexts(B[2]).contains(QStringLiteral("（ｽﾗｲﾄﾞｼｮｰ） ==>")));
        QVERIFY(PanelTexts(B[3]).contains(QStringLiteral("画像のｲﾝﾀｰﾊﾞﾙ")));
        QVERIFY(PanelTexts(B[3]).contains(QStringLiteral("秒")));
        for (const QString &text : {QStringLiteral("ｻﾑﾈｲﾙ表示を"), QStringLiteral("画像のｻｲｽﾞ"),
                                    QStringLiteral("表示位置")})
            QVERIFY2(PanelTexts(B[4]).contains(text), qPrintable(text));
        QCOMPARE(Texts(ListOf(dialog->lbl_D_Pre)),
                 (QStringList{QStringLiteral("する"), QStringLiteral("しない")}));
        QCOMPARE(Texts(ListOf(dialog->lbl_pre)),
                 (QStringList{QStringLiteral("左"), QStringLiteral("右")}));
        QCOMPARE(dialog->CMD_Color[0]->text(), QStringLiteral("背景..."));
        QCOMPARE(dialog->CMD_Color[1]->text(), QStringLiteral("文字..."));
        QCOMPARE(Texts(ListOf(dialog->lbl_drag)),
                 (QStringList{QStringLiteral("一覧表"), QStringLiteral("ﾄｯﾌﾟ画像")}));
        QCOMPARE(
            Texts(ListOf(dialog->lbl_Chk_F_Kind)),
            (QStringList{QStringLiteral("bmp"), QStringLiteral("gif"), QStringLiteral("jpg")}));
        QCOMPARE(dialog->CMD_OK->text(), QStringLiteral("設定"));
        QCOMPARE(dialog->CMD_CAN->text(), QStringLiteral("ｷｬﾝｾﾙ"));
        // The OK button lives on panel 8 and the credit on panel 9, so Pic_B has at least ten
        // panels.
        QCOMPARE(dialog->CMD_OK->parentWidget(), B[8]);
        QVERIFY(dialog->lbl_Credit->text().contains(QStringLiteral("Ver.2.1.0")));
        QCOMPARE(dialog->lbl_Credit->parentWidget(), B[9]);

        // Each option's caption stands just right of its picture, on the same line.
        for (int i = 0; i < 3; ++i) {
            const QRect picture = dialog->Maisu_limit[i]->geometry();
            const QRect caption = dialog->lbl_Maisu_limit[i]->geometry();
            QVERIFY(caption.left() > picture.right());
            // The vertical ranges only have to overlap, not share a top.
            QVERIFY(caption.top() < picture.bottom() && picture.top() < caption.bottom());
        }
    }

    void clickableControlsShowTheHandPointer() {
        auto dialog = open();
        const QList<QWidget *> clickable{
            dialog->Cmd_Dis[0],    dialog->Maisu_limit[2], dialog->lbl_Maisu_limit[2],
            dialog->Chk_F_Kind[0], dialog->CMD_Color[1],   dialog->CMD_OK,
            dialog->CMD_CAN,       dialog->lbl_URL};
        // Qt reports BitmapCursor for a pointer built from a pixmap, so each of these uses a
        // custom picture rather than a stock shape.
        for (const QWidget *widget : clickable)
            QCOMPARE(widget->cursor().shape(), Qt::BitmapCursor);
    }

    void openingShowsTheSettings() {
        auto dialog = open();
        QCOMPARE(dialog->HS[0]->minimum(), 64);
        QCOMPARE(dialog->HS[0]->maximum(), 491);
        QCOMPARE(dialog->HS[0]->singleStep(), 1);
        QCOMPARE(dialog->HS[0]->pageStep(), 16);
        QCOMPARE(dialog->HS[1]->maximum(), 491);
        QCOMPARE(dialog->HS_Pre_Size->maximum(), 204);
        QCOMPARE(dialog->HS_Pre_Size->pageStep(), 16);
        QCOMPARE(dialog->HS_Maisu_Max->minimum(), 2);
        QCOMPARE(dialog->HS_Maisu_Max->maximum(), 60);
        QCOMPARE(dialog->HS_Maisu_Max->pageStep(), 10);
        // The interval is held in milliseconds and moves only by whole seconds.
        QCOMPARE(dialog->HS_Fast->minimum(), 1000);
        QCOMPARE(dialog->HS_Fast->maximum(), 10000);
        QCOMPARE(dialog->HS_Fast->singleStep(), 1000);
        QCOMPARE(dialog->HS_Fast->pageStep(), 1000);

        // 96 pixels: (1014 - 25) \ 96 = 10 a row, (763 - 45 - 5) \ 96 = 7 rows
        QCOMPARE(dialog->LBL_Size[0]->text(), QStringLiteral("96"));
        QCOMPARE(dialog->lbl_Disp[0]->text(), QStringLiteral("10"));
        // 10 a row times 7 rows gives 70 on a screen.
        QCOMPARE(dialog->lbl_scr_max[0]->text(), QStringLiteral("70"));
        QCOMPARE(dialog->LBL_Size[1]->text(), QStringLiteral("128"));
        QCOMPARE(dialog->lbl_Disp[1]->text(), QStringLiteral("7"));
        QCOMPARE(dialog->lbl_scr_max[1]->text(), QStringLiteral("35"));
        QCOMPARE(dialog->LBL_TM->text(), QStringLiteral("1"));
        QCOMPARE(dialog->LBL_Pre_Size->text(), QStringLiteral("128"));
        QCOMPARE(OnStates(dialog->Maisu_limit), (QList<bool>{true, false, false}));
        // With the first paging option on, the page-count bar is disabled and its label blank.
        QVERIFY(!dialog->HS_Maisu_Max->isEnabled());
        QCOMPARE(dialog->lbl_Maisu_Max->text(), QString());
        QCOMPARE(OnStates(dialog->Disp), (QList<bool>{true, false, false}));
        QCOMPARE(OnStates(dialog->drag), (QList<bool>{true, false}));
        QCOMPARE(OnStates(dialog->D_Pre), (QList<bool>{true, false}));
        QCOMPARE(OnStates(dialog->pre), (QList<bool>{false, true}));
        QCOMPARE(OnStates(dialog->Chk_F_Kind), (QList<bool>{true, true, true}));
        QCOMPARE(dialog->LBL_Color[0]->palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(dialog->LBL_Color[1]->palette().color(QPalette::Window), QColor(Qt::black));
    }

    void sizeRowsFollowTheirBars() {
        auto dialog = open();
        dialog->HS[0]->setValue(200); // 989 \ 200 = 4 a row, 713 \ 200 = 3 rows
        QCOMPARE(dialog->LBL_Size[0]->text(), QStringLiteral("200"));
        QCOMPARE(dialog->lbl_Disp[0]->text(), QStringLiteral("4"));
        // 4 a row times 3 rows gives 12.
        QCOMPARE(dialog->lbl_scr_max[0]->text(), QStringLiteral("12"));

        // While the thumb is dragged only the size and the row count follow.
        dialog->HS[1]->setSliderDown(true);
        dialog->HS[1]->setValue(300);
        QCOMPARE(dialog->LBL_Size[1]->text(), QStringLiteral("300"));
        QCOMPARE(dialog->lbl_Disp[1]->text(), QStringLiteral("3"));
        // Still the 35 worked out for 128: the screen count waits for the thumb's release.
        QCOMPARE(dialog->lbl_scr_max[1]->text(), QStringLiteral("35"));
        dialog->HS[1]->setSliderDown(false);
        QCOMPARE(dialog->lbl_scr_max[1]->text(), QStringLiteral("6"));
    }

    void fitToRowTakesTheLargestSizeKeepingTheCount() {
        auto dialog = open();
        QTest::mouseClick(dialog->Cmd_Dis[0], Qt::LeftButton);
        QCOMPARE(dialog->HS[0]->value(), 98);
        QCOMPARE(dialog->lbl_Disp[0]->text(), QStringLiteral("10"));
        // Each button fits only its own row; the other size is left untouched.
        QCOMPARE(dialog->HS[1]->value(), 128);

        dialog->HS[1]->setValue(480);
        QTest::mouseClick(dialog->Cmd_Dis[1], Qt::LeftButton);
        // At 480 the row holds 2. The largest size keeping 2 is 494, which is above the bar, so
        // the result stops at the bar's 491.
        QCOMPARE(dialog->HS[1]->value(), 491);
    }

    void intervalShowsWholeSecondsAndIsWrittenInMilliseconds() {
        auto dialog = open();
        dialog->HS_Fast->setValue(3000);
        // 3000 ms shows as 3; the file and the state take the bar value unchanged.
        QCOMPARE(dialog->LBL_TM->text(), QStringLiteral("3"));
        QTest::mouseClick(dialog->CMD_OK, Qt::LeftButton);
        QVERIFY(FileBytes(SettingsFilePath()).contains("Interval=3000\r\n"));
        QCOMPARE(state_.Interval, 3000);
    }

    void pagingOptionsEnableThePageCount() {
        auto dialog = open();
        QTest::mouseClick(dialog->lbl_Maisu_limit[2], Qt::LeftButton); // the caption
        QCOMPARE(OnStates(dialog->Maisu_limit), (QList<bool>{false, false, true}));
        QVERIFY(dialog->HS_Maisu_Max->isEnabled());
        // Enabling shows the bar's current value, 10 with the default state.
        QCOMPARE(dialog->lbl_Maisu_Max->text(), QStringLiteral("10"));
        dialog->HS_Maisu_Max->setValue(25);
        QCOMPARE(dialog->lbl_Maisu_Max->text(), QStringLiteral("25"));

        QTest::mouseClick(dialog->Maisu_limit[1], Qt::LeftButton); // the picture
        QCOMPARE(OnStates(dialog->Maisu_limit), (QList<bool>{false, true, false}));
        QVERIFY(!dialog->HS_Maisu_Max->isEnabled());
        QCOMPARE(dialog->lbl_Maisu_Max->text(), QString());
        // currentValues reports the chosen option by its index.
        QCOMPARE(dialog->currentValues().Maisu_Limit, 1);
    }

    void actionAndDropOptions() {
        auto dialog = open();
        // Clicking a caption picks the same option as clicking its picture.
        QTest::mouseClick(dialog->lbl_DispA[2], Qt::LeftButton);
        QCOMPARE(OnStates(dialog->Disp), (QList<bool>{false, false, true}));
        QTest::mouseClick(dialog->drag[1], Qt::LeftButton);
        QCOMPARE(OnStates(dialog->drag), (QList<bool>{false, true}));
        QTest::mouseClick(dialog->CMD_OK, Qt::LeftButton);
        QCOMPARE(state_.Disp, 2);
        QCOMPARE(state_.Drag, 1);
        // Choosing the third action leaves ManualView and AutoShow both set after accept. An
        // untouched accept, by contrast, clears them.
        QVERIFY(state_.ManualView);
        QVERIFY(state_.AutoShow);
    }

    void stripOptionsDisableSizeAndSides() {
        auto dialog = open();
        QTest::mouseClick(dialog->lbl_D_Pre[1], Qt::LeftButton); // "しない"
        QVERIFY(!dialog->HS_Pre_Size->isEnabled());
        QCOMPARE(dialog->LBL_Pre_Size->text(), QString());
        // Turning the strip off clears both side pictures as well as disabling them.
        QCOMPARE(OnStates(dialog->pre), (QList<bool>{false, false}));
        QVERIFY(!dialog->pre[0]->isEnabled() && !dialog->pre[1]->isEnabled());
        QVERIFY(!dialog->lbl_pre[0]->isEnabled());
        QTest::mouseClick(dialog->lbl_pre[0], Qt::LeftButton); // a disabled option's caption
        QCOMPARE(OnStates(dialog->pre), (QList<bool>{false, false}));
        // The remembered side is still the right one, 1, even though neither picture shows it.
        QCOMPARE(dialog->currentValues().PrePos, 1);

        QTest::mouseClick(dialog->D_Pre[0], Qt::LeftButton); // "する"
        QVERIFY(dialog->HS_Pre_Size->isEnabled());
        QCOMPARE(dialog->LBL_Pre_Size->text(), QStringLiteral("128"));
        // Turning the strip back on restores the remembered right side and the size 128.
        QCOMPARE(OnStates(dialog->pre), (QList<bool>{false, true}));
        QTest::mouseClick(dialog->lbl_pre[0], Qt::LeftButton);
        QCOMPARE(OnStates(dialog->pre), (QList<bool>{true, false}));
        QCOMPARE(dialog->currentValues().PrePos, 0);
    }

    void stripOffAtOpeningKeepsTheSide() {
        // The strip is off at opening, with the left side chosen.
        state_.D_Pre = 1;
        state_.PrePos = 0;
        auto dialog = open();
        QCOMPARE(OnStates(dialog->D_Pre), (QList<bool>{false, true}));
        QCOMPARE(dialog->LBL_Pre_Size->text(), QString());
        QVERIFY(!dialog->HS_Pre_Size->isEnabled());
        QVERIFY(!dialog->pre[0]->isEnabled() && !dialog->pre[1]->isEnabled());
        QCOMPARE(OnStates(dialog->pre), (QList<bool>{false, false}));
        QTest::mouseClick(dialog->CMD_OK, Qt::LeftButton);
        // Accepting keeps the hidden side 0 rather than reading it from the blank pictures.
        QVERIFY(FileBytes(SettingsFilePath()).contains("PrePos=0\r\n"));
        QVERIFY(FileBytes(SettingsFilePath()).contains("D_Pre=1\r\n"));
    }

    void tickBoxesToggle() {
        auto dialog = open();
        // Pictures and captions toggle alike; all three boxes start ticked.
        QTest::mouseClick(dialog->Chk_F_Kind[0], Qt::LeftButton);
        QTest::mouseClick(dialog->lbl_Chk_F_Kind[1], Qt::LeftButton);
        QTest::mouseClick(dialog->Chk_F_Kind[2], Qt::LeftButton);
        QCOMPARE(OnStates(dialog->Chk_F_Kind), (QList<bool>{false, false, false}));
        QTest::mouseClick(dialog->lbl_Chk_F_Kind[2], Qt::LeftButton);
        QCOMPARE(OnStates(dialog->Chk_F_Kind), (QList<bool>{false, false, true}));
        // Each kind is written as 1 when ticked and 0 when not.
        QCOMPARE(dialog->currentValues().File_Kind, (std::array<int, 3>{0, 0, 1}));
    }

    void colourChooserAcceptedChangesTheSample() {
        auto dialog = open();
        colors_.answer = QColor(255, 0, 0);
        QTest::mouseClick(dialog->CMD_Color[0], Qt::LeftButton);
        // The dialog passes itself as the chooser's owner.
        QCOMPARE(colors_.owner, dialog.get());
        QCOMPARE(dialog->LBL_Color[0]->palette().color(QPalette::Window), QColor(255, 0, 0));
        colors_.answer = std::nullopt; // cancelled
        QTest::mouseClick(dialog->CMD_Color[1], Qt::LeftButton);
        QCOMPARE(colors_.calls, 2);
        // A cancelled choice leaves the sample as it was.
        QCOMPARE(dialog->LBL_Color[1]->palette().color(QPalette::Window), QColor(Qt::black));
        QTest::mouseClick(dialog->CMD_OK, Qt::LeftButton);
        // Pure red is written as 255, so red occupies the lowest byte of the stored colour.
        QVERIFY(FileBytes(SettingsFilePath()).contains("Back_Color=255\r\nMoji_Color=0\r\n"));
        QCOMPARE(state_.Colors, (std::array<int32_t, 2>{255, 0}));
        // A colour change alone does not mark the layout changed.
        QVERIFY(!state_.LayoutChanged);
    }

    // The real chooser, cancelled: its custom slots hold the desktop's colours.
    void desktopColourChooserPresetsTheCustomSlots() {
        // With no colour chooser in the services, clicking a colour button brings up a
        // QColorDialog.
        Lumora_Pro11 dialog(state_, nullptr, SettingsDialogServices{nullptr, &urls_});
        ModalAnswers answers;
        bool sawChooser = false;
        // Rejects the chooser when it is handed over as a modal window, so the click returns.
        answers.answerOthers([&](QWidget *modal) {
            if (auto *chooser = qobject_cast<QColorDialog *>(modal)) {
                sawChooser = true;
                chooser->reject();
            }
        });
        QTest::mouseClick(dialog.CMD_Color[1], Qt::LeftButton);
        QVERIFY(sawChooser);
        // Slots 5 and 8 hold the application palette's Base and Text colours even though the
        // chooser was cancelled.
        QCOMPARE(QColorDialog::customColor(5), QApplication::palette().color(QPalette::Base));
        QCOMPARE(QColorDialog::customColor(8), QApplication::palette().color(QPalette::Text));
        QCOMPARE(dialog.LBL_Color[1]->palette().color(QPalette::Window), QColor(Qt::black));
    }

    void linkOpensWithABusyPointer() {
        auto dialog = open();
        QVERIFY(dialog->lbl_URL->text().startsWith(QStringLiteral("file://")));
        QVERIFY(dialog->lbl_URL->text().endsWith(QStringLiteral("/README.md")));
        // The address is opened on press; the release comes only after the checks.
        QTest::mousePress(dialog->lbl_URL, Qt::LeftButton);
        QCOMPARE(urls_.opened, QList<QUrl>{QUrl(dialog->lbl_URL->text())});
        // The wait pointer is set while the opener runs and removed afterwards, even though the
        // fake reports failure.
        QCOMPARE(urls_.pointerMeanwhile, std::optional<Qt::CursorShape>(Qt::WaitCursor));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QTest::mouseRelease(dialog->lbl_URL, Qt::LeftButton);
    }

    void acceptingUntouchedRewritesEveryKey() {
        // Set beforehand so the checks below show that accept resets them.
        state_.PageStart = 20;
        state_.ManualView = true;
        const AppState before = state_;
        auto dialog = open();
        QTest::mouseClick(dialog->CMD_OK, Qt::LeftButton);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        // Byte for byte the file built from the state before opening, so every key is rewritten
        // even when nothing changed.
        QCOMPARE(FileBytes(SettingsFilePath()), DialogFileOf(before));
        QVERIFY(state_.SettingsAccepted);
        QVERIFY(!state_.LayoutChanged);
        QCOMPARE(state_.PageStart, 0);
        QVERIFY(!state_.ManualView && !state_.AutoShow);
        // Apart from the reset fields, everything ShownValues reports is unchanged.
        QCOMPARE(ShownValues(state_), ShownValues(before));
    }

    void layoutChangesWithTheMainSizeOrThePaging() {
        auto dialog = open();
        // Changing the second size alone does not mark the layout changed.
        dialog->HS[1]->setValue(200);
        QTest::mouseClick(dialog->CMD_OK, Qt::LeftButton);
        QVERIFY(!state_.LayoutChanged);

        // Replacing the pointer destroys the first dialog; the second is built on the state the
        // first accept left.
        dialog = open();
        dialog->HS[0]->setValue(100);
        QTest::mouseClick(dialog->CMD_OK, Qt::LeftButton);
        QVERIFY(state_.LayoutChanged);
        QCOMPARE(state_.Scale[0], 100);
    }

    void cancelAndCloseBoxChangeNothingButTheOpeningBounds() {
        state_.Scale = {494, 128}; // loaded within (1014 - 25) \ 2, above the bar's 491
        // A strip size above its bar's 204.
        state_.Pre_Size = 500;
        // Runs once through the cancel button and once through the close box.
        for (const bool closeBox : {false, true}) {
            auto dialog = open();
            dialog->show();
            dialog->HS[1]->setValue(300);
            QTest::mouseClick(dialog->lbl_Maisu_limit[2], Qt::LeftButton);
            if (closeBox)
                dialog->close();
            else
                QTest::mouseClick(dialog->CMD_CAN, Qt::LeftButton);
            QCOMPARE(dialog->result(), int(QDialog::Rejected));
            QVERIFY(!dialog->isVisible());
            QVERIFY(!state_.SettingsAccepted);
            // The clamped 491 and 204 stay in state_ without any accept, while the third paging
            // option picked before cancelling is dropped.
            QCOMPARE(state_.Scale, (std::array<int, 2>{491, 128}));
            QCOMPARE(state_.Pre_Size, 204);
            QCOMPARE(state_.Maisu_Limit, 0);
            // No settings file is created.
            QVERIFY(!QFile::exists(SettingsFilePath()));
        }
    }

    // A settings file with values no control can show: the dialog shows the nearest it can and
    // writes back only values it shows.
    void valuesOutsideTheControlsAreShownSensiblyAndWrittenValid() {
        WriteSettingsFile("[Lumora_Rodarez]\r\nInterval=20000\r\nMaisu_Max=0\r\n"
                          "back_Color=-1\r\nMoji_Color=2147483647\r\nDisp=7\r\n"
                          "Maisu_Limit=9\r\nPre_Size=9999\r\nFile_Kind1=5\r\n");
        loadState();
        auto dialog = open();
        // 20000 ms is held at the bar's 10000 and shown as 10 seconds.
        QCOMPARE(dialog->HS_Fast->value(), 10000);
        QCOMPARE(dialog->LBL_TM->text(), QStringLiteral("10"));
        // A page count of 0 rises to the bar's minimum of 2.
        QCOMPARE(dialog->HS_Maisu_Max->value(), 2);
        QCOMPARE(dialog->HS_Pre_Size->value(), 204);
        QCOMPARE(dialog->LBL_Color[0]->palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(dialog->LBL_Color[1]->palette().color(QPalette::Window), QColor(Qt::white));
        // Unknown Disp and Maisu_Limit values fall back to the first option, and File_Kind1=5
        // shows unticked.
        QCOMPARE(OnStates(dialog->Disp), (QList<bool>{true, false, false}));
        QCOMPARE(OnStates(dialog->Maisu_limit), (QList<bool>{true, false, false}));
        QCOMPARE(OnStates(dialog->Chk_F_Kind), (QList<bool>{true, false, true}));
        QTest::mouseClick(dialog->CMD_OK, Qt::LeftButton);
        // After accept, each key holds what the controls showed; the white samples are written as
        // 16777215.
        const QList<std::pair<const char *, const char *>> written{
            {"Interval", "10000"},      {"Maisu_Max", "2"}, {"Back_Color", "16777215"},
            {"Moji_Color", "16777215"}, {"Disp", "0"},      {"Maisu_Limit", "0"},
            {"Pre_Size", "204"},        {"File_Kind1", "0"}};
        for (const auto &[key, value] : written)
            QCOMPARE(ReadIniValue(kSettingsSection, QString::fromLatin1(key), SettingsFilePath()),
                     QString::fromLatin1(value));
    }

    void narrowScreenOpensWithTheSmallestSizes() {
        // On a 150 x 300 screen, each size bar's upper bound falls to its minimum of 64, fixing
        // the value there.
        loadState(QSize(150, 300));
        auto dialog = open();
        for (QScrollBar *bar : {dialog->HS[0], dialog->HS[1], dialog->HS_Pre_Size}) {
            QCOMPARE(bar->minimum(), 64);
            QCOMPARE(bar->maximum(), 64);
            QCOMPARE(bar->value(), 64);
        }
        QCOMPARE(dialog->lbl_Disp[0]->text(), QStringLiteral("1"));    // (140 - 25) \ 64
        QCOMPARE(dialog->lbl_scr_max[0]->text(), QStringLiteral("3")); // (295 - 45 - 5) \ 64
        // With the bar fixed at 64, fitting to the row cannot raise the size.
        QTest::mouseClick(dialog->Cmd_Dis[0], Qt::LeftButton);
        QCOMPARE(dialog->HS[0]->value(), 64);
        QCOMPARE(dialog->pos(), QPoint(0, 0)); // larger than the screen: its caption stays on it
        QTest::mouseClick(dialog->CMD_OK, Qt::LeftButton);
        QVERIFY(FileBytes(SettingsFilePath()).contains("Scale=64\r\nScale1=64\r\n"));
        // Opening already clamped Scale[0] to 64 in state_, as the cancel test shows for its
        // clamps, so accepting 64 counts as no layout change.
        QVERIFY(!state_.LayoutChanged);
    }
};

// QTEST_MAIN creates the QApplication and runs each private slot as a test, calling init before
// each one.
QTEST_MAIN(SettingsDialogTest)
#include "settings_dialog_test.moc"
