#pragma once

#include "core/effect_dialog.h"
#include "core/window_pictures.h"
#include "rodarez/protect_lists.h"

#include <array>
#include <memory>

class FolderBrowser;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class TreeRoot;
struct AppState;
struct ListMoves;

// The protect manager: lists a folder's (and by default its whole tree's) pictures as read-only,
// normal and protected files, and moves all entries of a list to its neighbour, changing the
// files on disk: read-only attribute cleared / set, pictures protected / unprotected (after the
// password check when a password is registered).
//
//   +-Pic_C(0)---------------------------------------------------------------+
//   | +-Pic_C(1)-----------------------------------------------------------+ |
//   | | [ﾌｫﾙﾀﾞ参照...] [x] ｻﾌﾞﾌｫﾙﾀﾞも探す                                  | |
//   | | [読み取り専用]  +-List_File(2)-------------------------------------+ | |
//   | |   lbl_Cnt(2) 枚 +--------------------------------------------------+ | |
//   | |                [読み取り専用属性の解除 ↓] [読み取り専用属性 ↑]       | |
//   | | [ﾉｰﾏﾙﾌｧｲﾙ]      +-List_File(0)-------------------------------------+ | |
//   | |   lbl_Cnt(0) 枚 +--------------------------------------------------+ | |
//   | |                [ﾌﾟﾛﾃｸﾄ ↓]                [ﾌﾟﾛﾃｸﾄ解除 ↑]             | |
//   | | [ﾌﾟﾛﾃｸﾄﾌｧｲﾙ]    +-List_File(1)-------------------------------------+ | |
//   | |   lbl_Cnt(1) 枚 +--------------------------------------------------+ | |
//   | +--------------------------------------------------------------------+ |
//   |                                          [ﾊﾟｽﾜｰﾄﾞの登録] [    OK    ]  |
//   +------------------------------------------------------------------------+
class Lumora_Pro_M : public EffectDialog {
    Q_OBJECT

public:
    // browser asks the user for the folder to scan.
    Lumora_Pro_M(AppState &state, FolderBrowser &browser, QWidget *parent = nullptr);

    std::array<QFrame *, 2> Pic_C{};
    std::array<QPushButton *, 4> Cmd_Button{}; // 0 choose a folder, 1 OK, 3 password
    QLabel *Img_Folder = nullptr;
    QLabel *lbl_Folder = nullptr;
    std::array<QLabel *, 3> Img_H{};
    std::array<QLabel *, 9> lbl{}; // 0, 1, 3 list headings; 2, 4, 8 "枚"
    std::array<QLabel *, kProtectListCount> lbl_Cnt{};
    std::array<QListWidget *, kProtectListCount> List_File{};
    std::array<QPushButton *, 2> Cmd_Rodarez{};  // 0 protect, 1 unprotect
    std::array<QPushButton *, 2> Cmd_ReadOnly{}; // 0 clear read-only, 1 set read-only

    // 1 (at every opening): the scan takes in every folder below the chosen one.
    int SubFolderSearch = 1;

    // Closing also stops a running scan.
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void buildControls();
    void Cmd_Button_Click(int index);
    void Cmd_Rodarez_Click(int index);
    void Cmd_ReadOnly_Click(int index);
    void toggleSubFolderSearch();
    void BrowseAndScan();
    // True when no password is registered or the user has just typed it.
    bool passwordPasses();
    // Takes a list command's result into the lists, then reports the files left unchanged.
    void applyMoves(ProtectList from, const ListMoves &moves);
    void showLists();
    void RefreshButtons();

    AppState &state_;
    FolderBrowser &browser_;
    WindowPictures pictures_;
    ProtectLists lists_;
    std::shared_ptr<const TreeRoot> root_; // the folder the lists were made from
    // Raised by every new scan and by closing; a running scan stops when it changes.
    int scanGeneration_ = 0;
};
