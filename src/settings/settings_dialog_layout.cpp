// Building and placing the settings dialog's panels and controls (the sketch is in the header).
#include "core/dialog_parts.h"
#include "core/tile_background.h"
#include "core/window_pictures.h"
#include "lumora_version.h"
#include "settings/click_label.h"
#include "settings/settings_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace {

// The gap also sets the margin round the panel area.
constexpr int kGap = 6;           // between panels and around them
constexpr int kColumnWidth = 276; // a half-width panel
// 2 × 276 + 6 = 558: two columns and the gap between them.
constexpr int kFullWidth = 2 * kColumnWidth + kGap;
// 6 + 276 + 6 = 288: the right column starts one gap after the left one.
constexpr int kRightColumn = kGap + kColumnWidth + kGap;
constexpr int kIndent = 12; // controls' left edge inside a panel
constexpr int kHeadingX = 8;
constexpr int kHeadingY = 6;
// The three text lines are 24 pixels apart.
constexpr int kLine1 = 30; // text lines inside a half-width panel
constexpr int kLine2 = 54;
constexpr int kLine3 = 78;
constexpr int kBarHeight = 17;
constexpr int kCaptionGap = 4; // between an option picture and its caption

// A panel's place relative to Pic_A.
struct PanelPlace {
    int x, y, width, height;
};

// The ten panels: sizes; paging, action; interval, strip; colours, drop; kinds, buttons; credit.
constexpr std::array<PanelPlace, 10> kPanels{{
    {kGap, 6, kFullWidth, 146},
    {kGap, 158, kColumnWidth, 80},
    {kRightColumn, 158, kColumnWidth, 80},
    {kGap, 244, kColumnWidth, 100},
    {kRightColumn, 244, kColumnWidth, 100},
    {kGap, 350, kColumnWidth, 62},
    {kRightColumn, 350, kColumnWidth, 62},
    {kGap, 418, kColumnWidth, 62},
    {kRightColumn, 418, kColumnWidth, 62},
    {kGap, 486, kFullWidth, 44},
}};
// 558 + 2 × 6 = 570, a gap on each side of the full-width panels.
constexpr int kPanelAreaWidth = kFullWidth + 2 * kGap;
// The credit panel ends at 486 + 44 = 530, plus one gap.
constexpr int kPanelAreaHeight = 536;

QLabel *Text(QWidget *panel, const QString &text, int x, int y) {
    auto *label = new QLabel(text, panel);
    // The label is sized to its text before it is placed.
    label->adjustSize();
    label->move(x, y);
    return label;
}

// A number label whose right edge stays put as its digits change.
QLabel *Number(QWidget *panel, int x, int y, int width) {
    auto *label = new QLabel(panel);
    // Fixed width and bar height, so the number lines up with its bar.
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(x, y, width, kBarHeight);
    return label;
}

QScrollBar *Bar(QWidget *panel, int x, int y, int width) {
    auto *bar = new QScrollBar(Qt::Horizontal, panel);
    bar->setGeometry(x, y, width, kBarHeight);
    return bar;
}

QPushButton *Button(QWidget *panel, const QString &text, QRect place) {
    auto *button = new QPushButton(text, panel);
    // Without auto-default, a focused button does not become the dialog's default for Enter.
    button->setAutoDefault(false);
    button->setGeometry(place);
    return button;
}

// An option or tick picture at (x, y) with its clickable caption after it.
template <size_t N>
void Choice(QWidget *panel, const std::array<QPixmap, 2> &pictures, int index, int x, int y,
            const QString &caption, std::array<ChoicePicture *, N> &choices,
            std::array<ClickLabel *, N> &captions) {
    auto *choice = new ChoicePicture(pictures, panel);
    auto *label = new ClickLabel(caption, panel);
    label->adjustSize();
    // The shorter of picture and caption is moved down by half the height difference. For example,
    // a 13-pixel picture beside a 17-pixel caption moves down (17 - 13) / 2 = 2.
    const int rowHeight = std::max(choice->height(), label->height());
    choice->move(x, y + (rowHeight - choice->height()) / 2);
    label->move(x + choice->width() + kCaptionGap, y + (rowHeight - label->height()) / 2);
    // Each group fills every index slot here, because connectControls and the handlers use every
    // slot without checking.
    choices[index] = choice;
    captions[index] = label;
}

} // namespace

void Lumora_Pro11::buildControls() {
    // The pictures are needed only while building, since each ChoicePicture keeps its own copy of
    // its pair.
    const WindowPictures pictures = DrawWindowPictures();
    Pic_A = new QWidget(this);
    Pic_A->setGeometry(0, 0, kPanelAreaWidth, kPanelAreaHeight);
    TileBackground(*Pic_A, pictures.texture);
    for (int k = 0; k < int(kPanels.size()); ++k) {
        const PanelPlace &p = kPanels[k];
        // Panels are indexed as in kPanels: Pic_B[8] holds the OK and Cancel buttons, and Pic_B[9]
        // the credit.
        Pic_B[k] =
            MakeTexturedPanel(Pic_A, QRect(p.x, p.y, p.width, p.height), pictures.texture, false);
    }
    buildSizePanel(Pic_B[0]);
    buildPagingPanel(Pic_B[1], pictures);
    buildShowPanels(Pic_B[2], Pic_B[3], Pic_B[4], pictures);
    buildColourPanel(Pic_B[5]);
    buildFilePanels(Pic_B[6], Pic_B[7], pictures);
    CMD_OK = Button(Pic_B[8], QStringLiteral("設定"), QRect(60, 18, 88, 26));
    CMD_CAN = Button(Pic_B[8], QStringLiteral("ｷｬﾝｾﾙ"), QRect(156, 18, 88, 26));
    buildCredit(Pic_B[9]);

    // Everything that can be clicked shows the hand pointer.
    for (QPushButton *button : Pic_A->findChildren<QPushButton *>())
        button->setCursor(pictures.handPointer);
    for (ClickLabel *label : Pic_A->findChildren<ClickLabel *>())
        label->setCursor(pictures.handPointer);
}

void Lumora_Pro11::buildSizePanel(QWidget *sizes) {
    Text(sizes, QStringLiteral("画像のｻｲｽﾞと表示可能枚数（行・画面）"), kHeadingX, kHeadingY);
    Text(sizes, QStringLiteral("ｻｲｽﾞ"), 222, 26);
    Text(sizes, QStringLiteral("表示枚数"), 306, 26);
    Text(sizes, QStringLiteral("Max"), 420, 26);
    const std::array<QString, 2> rowNames{QStringLiteral("［ 一覧表 ］"),
                                          QStringLiteral("［ ﾄｯﾌﾟ画像からの一覧表 ］")};
    for (int r = 0; r < 2; ++r) {
        // Rows are 48 apart. Row 0 has its name at 44 and bar at 64, and row 1 at 92 and 112; the
        // lower bar ends at 129, inside the 146-high panel.
        const int nameY = 44 + 48 * r;
        const int y = nameY + 20;
        Text(sizes, rowNames[r], kIndent, nameY);
        HS[r] = Bar(sizes, kIndent, y, 200);
        LBL_Size[r] = Number(sizes, 214, y, 40);
        // 3 pixels above the bar and 23 high, so the button is centred on the 17-high bar.
        Cmd_Dis[r] = Button(sizes, QStringLiteral("←"), QRect(262, y - 3, 28, 23));
        lbl_Disp[r] = Number(sizes, 300, y, 30);
        Text(sizes, QStringLiteral("(行)"), 334, y);
        lbl_scr_max[r] = Number(sizes, 396, y, 40);
        Text(sizes, QStringLiteral("（画面）"), 440, y);
    }
}

void Lumora_Pro11::buildPagingPanel(QWidget *paging, const WindowPictures &pictures) {
    Text(paging, QStringLiteral("一覧表の表示枚数"), kHeadingX, kHeadingY);
    const std::array<QString, 3> pagingNames{QStringLiteral("全部"), QStringLiteral("画面内"),
                                             QStringLiteral("任意")};
    for (int i = 0; i < 3; ++i)
        Choice(paging, pictures.option, i, kIndent + 72 * i, kLine1, pagingNames[i], Maisu_limit,
               lbl_Maisu_limit);
    HS_Maisu_Max = Bar(paging, kIndent, kLine2, 170);
    lbl_Maisu_Max = Number(paging, 186, kLine2, 30);
    Text(paging, QStringLiteral("枚"), 220, kLine2);
}

void Lumora_Pro11::buildShowPanels(QWidget *action, QWidget *automatic, QWidget *manual,
                                   const WindowPictures &pictures) {
    Text(action, QStringLiteral("ﾄｯﾌﾟ画像表示後のｱｸｼｮﾝ （画像のｸﾘｯｸ）"), kHeadingX, kHeadingY);
    // Option 0 sits on the first line and options 1 and 2 on the second, keeping their indices as
    // Disp values.
    Choice(action, pictures.option, 0, kIndent, kLine1, QStringLiteral("一覧表"), Disp, lbl_DispA);
    Text(action, QStringLiteral("（ｽﾗｲﾄﾞｼｮｰ） ==>"), kIndent, kLine2);
    Choice(action, pictures.option, 1, 140, kLine2, QStringLiteral("自動"), Disp, lbl_DispA);
    Choice(action, pictures.option, 2, 200, kLine2, QStringLiteral("手動"), Disp, lbl_DispA);

    Text(automatic, QStringLiteral("ｽﾗｲﾄﾞｼｮｰ自動"), kHeadingX, kHeadingY);
    Text(automatic, QStringLiteral("画像のｲﾝﾀｰﾊﾞﾙ"), kIndent, kLine1);
    HS_Fast = Bar(automatic, kIndent, kLine2, 170);
    LBL_TM = Number(automatic, 186, kLine2, 30);
    Text(automatic, QStringLiteral("秒"), 220, kLine2);

    Text(manual, QStringLiteral("ｽﾗｲﾄﾞｼｮｰ手動"), kHeadingX, kHeadingY);
    Text(manual, QStringLiteral("ｻﾑﾈｲﾙ表示を"), kIndent, kLine1);
    // Index 0 is the choice that D_Pre_Click treats as showing the strip.
    Choice(manual, pictures.option, 0, 100, kLine1, QStringLiteral("する"), D_Pre, lbl_D_Pre);
    Choice(manual, pictures.option, 1, 160, kLine1, QStringLiteral("しない"), D_Pre, lbl_D_Pre);
    Text(manual, QStringLiteral("画像のｻｲｽﾞ"), kIndent, kLine2);
    HS_Pre_Size = Bar(manual, 100, kLine2, 120);
    LBL_Pre_Size = Number(manual, 224, kLine2, 36);
    Text(manual, QStringLiteral("表示位置"), kIndent, kLine3);
    Choice(manual, pictures.option, 0, 100, kLine3, QStringLiteral("左"), pre, lbl_pre);
    Choice(manual, pictures.option, 1, 160, kLine3, QStringLiteral("右"), pre, lbl_pre);
}

void Lumora_Pro11::buildColourPanel(QWidget *colors) {
    Text(colors, QStringLiteral("色の指定"), kHeadingX, kHeadingY);
    const std::array<QString, 2> colorNames{QStringLiteral("背景..."), QStringLiteral("文字...")};
    for (int i = 0; i < 2; ++i) {
        // Pairs are 128 apart, with each sample 4 pixels after its 64-wide button.
        const int x = kIndent + 128 * i;
        CMD_Color[i] = Button(colors, colorNames[i], QRect(x, 28, 64, 24));
        LBL_Color[i] = new QLabel(colors);
        LBL_Color[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        LBL_Color[i]->setAutoFillBackground(true);
        LBL_Color[i]->setGeometry(x + 68, 30, 48, 20);
    }
}

void Lumora_Pro11::buildFilePanels(QWidget *drop, QWidget *kinds, const WindowPictures &pictures) {
    Text(drop, QStringLiteral("ﾌｫﾙﾀﾞのﾄﾞﾗｯｸﾞ＆ﾄﾞﾛｯﾌﾟ"), kHeadingX, kHeadingY);
    Choice(drop, pictures.option, 0, kIndent, 32, QStringLiteral("一覧表"), drag, lbl_drag);
    Choice(drop, pictures.option, 1, 100, 32, QStringLiteral("ﾄｯﾌﾟ画像"), drag, lbl_drag);

    Text(kinds, QStringLiteral("ﾌｧｲﾙの種類（拡張子）"), kHeadingX, kHeadingY);
    const std::array<QString, 3> kindNames{QStringLiteral("bmp"), QStringLiteral("gif"),
                                           QStringLiteral("jpg")};
    for (int i = 0; i < 3; ++i)
        Choice(kinds, pictures.tickBox, i, kIndent + 68 * i, 32, kindNames[i], Chk_F_Kind,
               lbl_Chk_F_Kind);
}

void Lumora_Pro11::buildCredit(QWidget *credit) {
    lbl_Credit = Text(
        credit, QStringLiteral("Lumora_Pro  Ver.%1  （Lumora 開発チーム）").arg(kLumoraVersion),
        kIndent, 5);
    // The label starts empty; Form_Load sets its text and size.
    lbl_URL = new ClickLabel(QString(), credit);
    lbl_URL->move(kIndent, 23);
    QPalette link = lbl_URL->palette();
    // Blue, underlined text marks the label as an address; its pressed signal opens it.
    link.setColor(QPalette::WindowText, Qt::blue);
    lbl_URL->setPalette(link);
    QFont underlined = lbl_URL->font();
    underlined.setUnderline(true);
    lbl_URL->setFont(underlined);
}
