/*
 * Runs the protect manager window: it builds the controls from fixed geometry tables, scans a
 * chosen folder into three lists under a TreeRoot, and runs list commands that change files on
 * disk. BrowseAndScan empties the lists and drops the root first, so the commands stay disabled
 * until a scan finishes. A finished scan stores the lists together with the root that later
 * commands act below. Every command's ListMoves passes through applyMoves, which updates the
 * lists, redraws them and re-enables the buttons. scanGeneration_ is shared by scans and done, so
 * the results of a superseded or closed scan are dropped.
 */
#include "rodarez/protect_manager.h"

#include "core/app_state.h"
#include "core/dialog_parts.h"
#include "core/scan_pacer.h"
#include "platform/folder_browser.h"
#include "platform/tree_root.h"
#include "rodarez/password_change_dialog.h"
#include "rodarez/password_dialog.h"
#include "rodarez/password_state.h"
#include "rodarez/protect_commands.h"
#include "rodarez/protect_scan.h"
#include "rodarez/rodarez_message.h"

#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

namespace {

const QString kCaption = QStringLiteral("画像ﾌｧｲﾙのﾌﾟﾛﾃｸﾄ");
const QString kBrowsePrompt =
    QStringLiteral("ﾌｫﾙﾀﾞをｸﾘｯｸして選択状態にしてから ＯＫ を押してください");

// Also the window's fixed client size.
constexpr QRect kOuterPanel(0, 0, 640, 480);
constexpr QRect kInnerPanel(12, 12, 613, 421);
// The window as the user sees it, title bar and frame included, for centring.
constexpr QSize kFramedSize(640 + 6, 480 + 25);

constexpr QRect kBrowse(12, 8, 97, 25);
constexpr QRect kSubFolderTick(120, 16, 13, 13);
constexpr QRect kSubFolderCaption(136, 16, 86, 13);
constexpr QRect kPassword(404, 440, 109, 25);
constexpr QRect kOk(516, 440, 109, 25);

// One list's row of controls: heading plate and caption, count and its unit, the list.
struct ListRow {
    // listIndex picks the entries of Img_H, lbl_Cnt and List_File; headingLabel and unitLabel pick
    // the entries of lbl.
    int listIndex;
    int headingLabel;
    QString heading;
    QRect plate;
    QRect headingCaption;
    QRect count;
    int unitLabel;
    QRect unit;
    QRect list;
};

// Rows are in screen order from top to bottom, not in list-index order.
const ListRow kListRows[] = {
    {kReadOnlyList,
     3,
     QStringLiteral("読み取り専用"),
     {12, 44, 95, 22},
     {12, 48, 95, 17},
     {40, 72, 53, 17},
     4,
     {96, 76, 17, 13},
     {116, 44, 481, 95}},
    {kNormalList,
     0,
     QStringLiteral("ﾉｰﾏﾙﾌｧｲﾙ"),
     {12, 172, 95, 22},
     {12, 176, 95, 17},
     {40, 200, 53, 17},
     8,
     {96, 204, 17, 13},
     {116, 172, 481, 95}},
    {kProtectedList,
     1,
     QStringLiteral("ﾌﾟﾛﾃｸﾄﾌｧｲﾙ"),
     {12, 300, 95, 22},
     {12, 304, 95, 17},
     {36, 328, 53, 17},
     2,
     {92, 332, 17, 13},
     {116, 300, 481, 95}},
};

constexpr QRect kClearReadOnly(116, 144, 241, 25);
constexpr QRect kSetReadOnly(360, 144, 237, 25);
constexpr QRect kProtect(116, 272, 241, 25);
constexpr QRect kUnprotect(360, 272, 237, 25);

// The hourglass pointer for as long as it lives.
class BusyPointer {
public:
    // Override cursors stack, and the destructor restores this one on every way out of the scope.
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;
};

} // namespace

// The hints leave only a title bar and a close button. The pictures are drawn once here and shared
// by the controls and the password dialogs.
Lumora_Pro_M::Lumora_Pro_M(AppState &state, FolderBrowser &browser, QWidget *parent)
    : EffectDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowCloseButtonHint),
      state_(state), browser_(browser), pictures_(DrawWindowPictures()) {
    Form_Load();
}

void Lumora_Pro_M::Form_Load() {
    setWindowTitle(kCaption);
    setFixedSize(kOuterPanel.size());
    CentreOnScreen(*this, state_, kFramedSize);
    buildControls();
    // Searching subfolders is switched on at every opening. tickBox is indexed by this value, 0 or
    // 1.
    SubFolderSearch = 1;
    Img_Folder->setPixmap(pictures_.tickBox[SubFolderSearch]);
    // This must follow buildControls, since it needs the button. It replaces the unregistered
    // caption the button was built with.
    RefreshPasswordState(state_, Cmd_Button[3]);
    // With all lists empty, this disables all four list commands.
    RefreshButtons();
}

void Lumora_Pro_M::buildControls() {
    Pic_C[0] = MakeTexturedPanel(this, kOuterPanel, pictures_.texture, false);
    Pic_C[1] = MakeTexturedPanel(Pic_C[0], kInnerPanel, pictures_.texture, true);
    QWidget *inner = Pic_C[1];
    const QCursor &hand = pictures_.handPointer;

    Cmd_Button[0] = MakeButton(inner, kBrowse, QStringLiteral("ﾌｫﾙﾀﾞ参照..."), hand);
    Img_Folder = new QLabel(inner);
    Img_Folder->setGeometry(kSubFolderTick);
    lbl_Folder = MakeLabel(inner, kSubFolderCaption, QStringLiteral("ｻﾌﾞﾌｫﾙﾀﾞも探す"));
    // The filter makes a press on either the tick or its caption toggle the setting.
    for (QLabel *tick : {Img_Folder, lbl_Folder}) {
        tick->setCursor(hand);
        tick->installEventFilter(this);
    }

    for (const ListRow &row : kListRows) {
        Img_H[row.listIndex] = MakePlate(inner, row.plate, pictures_.headingPlate);
        lbl[row.headingLabel] = MakeLabel(inner, row.headingCaption, row.heading);
        lbl[row.headingLabel]->setAlignment(Qt::AlignCenter);
        lbl_Cnt[row.listIndex] = MakeLabel(inner, row.count, QString());
        lbl_Cnt[row.listIndex]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lbl[row.unitLabel] = MakeLabel(inner, row.unit, QStringLiteral("枚"));
        List_File[row.listIndex] = new QListWidget(inner);
        List_File[row.listIndex]->setGeometry(row.list);
        List_File[row.listIndex]->setUniformItemSizes(true);
    }

    Cmd_ReadOnly[0] =
        MakeButton(inner, kClearReadOnly, QStringLiteral("読み取り専用属性の解除 ↓"), hand);
    Cmd_ReadOnly[1] = MakeButton(inner, kSetReadOnly, QStringLiteral("読み取り専用属性 ↑"), hand);
    Cmd_Rodarez[0] = MakeButton(inner, kProtect, QStringLiteral("ﾌﾟﾛﾃｸﾄ ↓"), hand);
    Cmd_Rodarez[1] = MakeButton(inner, kUnprotect, QStringLiteral("ﾌﾟﾛﾃｸﾄ解除 ↑"), hand);
    // The password and OK buttons sit on the outer panel, below the inner one.
    Cmd_Button[3] = MakeButton(Pic_C[0], kPassword, PasswordButtonCaption(false), hand);
    Cmd_Button[1] = MakeButton(Pic_C[0], kOk, QStringLiteral("OK"), hand);

    // Cmd_Button[2] is never created, so only these three are connected.
    for (const int index : {0, 1, 3})
        connect(Cmd_Button[index], &QPushButton::clicked, this,
                [this, index] { Cmd_Button_Click(index); });
    for (const int index : {0, 1}) {
        connect(Cmd_Rodarez[index], &QPushButton::clicked, this,
                [this, index] { Cmd_Rodarez_Click(index); });
        connect(Cmd_ReadOnly[index], &QPushButton::clicked, this,
                [this, index] { Cmd_ReadOnly_Click(index); });
    }
}

bool Lumora_Pro_M::eventFilter(QObject *watched, QEvent *event) {
    if ((watched == Img_Folder || watched == lbl_Folder) &&
        event->type() == QEvent::MouseButtonPress) {
        toggleSubFolderSearch();
        // Returning true consumes the press.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Lumora_Pro_M::toggleSubFolderSearch() {
    // XOR flips the value between 0 and 1.
    SubFolderSearch ^= 1;
    Img_Folder->setPixmap(pictures_.tickBox[SubFolderSearch]);
}

void Lumora_Pro_M::Cmd_Button_Click(int index) {
    switch (index) {
    case 0: {
        // The folder browser and the scan's processEvents run nested event loops, and the window
        // may be destroyed during them. The title, left showing the last scanned folder, is
        // restored only if the window still exists.
        QPointer<Lumora_Pro_M> self(this);
        BrowseAndScan();
        if (self)
            setWindowTitle(kCaption);
        break;
    }
    case 1:
        accept();
        break;
    case 3:
        if (state_.PasswordRegistered) {
            Lumora_Pro_H dialog(state_, pictures_, Cmd_Button[3], this);
            dialog.exec();
        } else {
            // False makes Lumora_Pro_P register a first password instead of checking one.
            state_.PasswordCheckMode = false;
            Lumora_Pro_P dialog(state_, pictures_, Cmd_Button[3], this);
            dialog.exec();
        }
        break;
    default:
        break;
    }
}

void Lumora_Pro_M::BrowseAndScan() {
    // The lists are cleared before browsing, so cancelling leaves an empty window with every
    // command disabled.
    for (QStringList &list : lists_)
        list.clear();
    root_.reset();
    showLists();
    RefreshButtons();

    const std::optional<QString> chosen = browser_.chooseFolderTitled(this, kBrowsePrompt);
    // A cancelled or empty choice ends here, with the lists already cleared.
    if (!chosen || chosen->isEmpty())
        return;
    const QString folder = *chosen;

    BusyPointer busy;
    // A newer scan and done() both raise the counter, and this scan compares against its own copy.
    const int generation = ++scanGeneration_;
    const QPointer<Lumora_Pro_M> self(this);
    // The caption shows each folder of the walk; pending events run between files, and a newer
    // scan or closing the window stops this one.
    ScanPacer pacer([self](const QString &folder) { self->setWindowTitle(folder); },
                    [self, generation] {
                        // Pending events run here, so the user can close the window or start
                        // another scan during the walk; returning false then stops this one.
                        QCoreApplication::processEvents();
                        return self && self->scanGeneration_ == generation;
                    });
    // The chosen folder stays open while its lists are shown: every command acts below it.
    const auto root = std::make_shared<const TreeRoot>(folder);
    const auto lists = ScanForProtection(*root, SubFolderSearch == 1, pacer);
    // Results are dropped when the window is gone, a newer scan has started, or the scan returned
    // nothing.
    if (!self || scanGeneration_ != generation || !lists)
        return;
    lists_ = *lists;
    // The root is stored only together with its lists, so commands always act below the folder the
    // lists came from.
    root_ = root;
    showLists();
    RefreshButtons();
}

bool Lumora_Pro_M::passwordPasses() {
    if (!state_.PasswordRegistered)
        return true;
    // Resetting the flag first means that cancelling the dialog counts as a failed check.
    state_.PasswordAccepted = false;
    state_.PasswordCheckMode = true;
    Lumora_Pro_P dialog(state_, pictures_, Cmd_Button[3], this);
    dialog.exec();
    return state_.PasswordAccepted;
}

void Lumora_Pro_M::Cmd_Rodarez_Click(int index) {
    if (!passwordPasses())
        return;
    // The local copy keeps the TreeRoot alive for the whole command.
    const auto root = root_;
    if (!root)
        return;
    const ProtectList from = index == 0 ? kNormalList : kProtectedList;
    ListMoves moves;
    {
        BusyPointer busy;
        moves = SwitchRodarezion(*root, lists_[from], from);
    }
    applyMoves(from, moves);
}

void Lumora_Pro_M::Cmd_ReadOnly_Click(int index) {
    // The read-only commands need no password. Index 0 clears the read-only list, and index 1 sets
    // read-only on the normal list.
    if (!root_)
        return;
    const ProtectList from = index == 0 ? kReadOnlyList : kNormalList;
    ListMoves moves;
    {
        BusyPointer busy;
        moves = index == 0 ? ClearReadOnlyFiles(*root_, lists_[from])
                           : SetReadOnlyFiles(*root_, lists_[from]);
    }
    applyMoves(from, moves);
}

void Lumora_Pro_M::applyMoves(ProtectList from, const ListMoves &moves) {
    // Files that are neither kept nor arrived leave the lists. For example, protecting five normal
    // files with three changed, one kept and one no picture leaves one normal file, adds three
    // protected ones and reports "1 件".
    lists_[from] = moves.kept;
    for (int to = 0; to < kProtectListCount; ++to) {
        // arrived[from] is ignored, since the source list has just been replaced.
        if (to != from)
            lists_[to].append(moves.arrived[to]);
    }
    showLists();
    RefreshButtons();
    if (!moves.kept.isEmpty())
        ShowRodarezMessage(this, UnchangedFilesMessage(moves.kept.size()));
}

void Lumora_Pro_M::showLists() {
    for (int i = 0; i < kProtectListCount; ++i) {
        List_File[i]->clear();
        List_File[i]->addItems(lists_[i]);
        // The label is empty when the count is 0.
        lbl_Cnt[i]->setText(FormatCount(lists_[i].size()));
    }
}

void Lumora_Pro_M::RefreshButtons() {
    // Protect and set-read-only both act on the normal list, so both follow its emptiness.
    Cmd_Rodarez[0]->setEnabled(!lists_[kNormalList].isEmpty());
    Cmd_Rodarez[1]->setEnabled(!lists_[kProtectedList].isEmpty());
    Cmd_ReadOnly[0]->setEnabled(!lists_[kReadOnlyList].isEmpty());
    Cmd_ReadOnly[1]->setEnabled(!lists_[kNormalList].isEmpty());
}

void Lumora_Pro_M::done(int result) {
    // Raising the counter makes a running scan stop at its next check.
    ++scanGeneration_;
    EffectDialog::done(result);
}
