#pragma once

#include <QObject>
#include <QStringList>
#include <memory>

class FolderBrowser;
class QWidget;
class ScanPacer;
struct AppState;

// The commands that fill the picture lists: the four folder commands of the main window's menu,
// the command-line folder at the first activation, and the sub-listing of a picked top picture.
// Each sets the shared state, runs its scan or walk with the interface kept live (the caption
// shows the progress), then asks for the grid or a window through its signals.
//
// The newest command wins: one that starts while another runs stops it first, and a stopped
// command changes no list and asks for nothing afterwards. Cancelling the folder browser changes
// nothing at all.
class ListingFlows : public QObject {
    Q_OBJECT

public:
    // window owns the folder browser and carries the progress caption.
    ListingFlows(AppState &state, QWidget &window);
    ~ListingFlows() override;

    void setFolderBrowser(std::unique_ptr<FolderBrowser> browser);
    // The folder browser, which the protect manager asks too.
    FolderBrowser &browser() { return *browser_; }

    // "ﾌｫﾙﾀﾞ(&B)...": a folder's pictures in the grid.
    void m_folda_open_Click();
    // "ﾌｫﾙﾀﾞ(ﾄｯﾌﾟ画像)(&C)...": the top picture of every folder of a tree in the grid.
    void m_folda_ichiran_Click();
    // "自動(&K)...": a folder's pictures in the automatic slide show.
    void m_J_Click();
    // "手動(&O)...": a folder's pictures in the viewer.
    void m_S_Click();
    // The command-line folder (CurrentPath; a picture file stands for its folder): its pictures
    // when Drag is 0, else its tree's top pictures.
    void openCommandLineFolder();
    // A click on a top picture (CurrentPath is that picture): lists its folder into SubFileList
    // and opens the window that Disp names.
    void openPickedFolder();
    // Stops the running command, if any (the window is closing).
    void stopListing();

    // Folders found by the last tree walk, in walk order.
    QStringList FolderPaths;
    int FolderCount() const { return int(FolderPaths.size()); }

Q_SIGNALS:
    // A listing is replacing the list: remove the thumbnails and cells of the grid, and stop a
    // page that is being drawn. With resetCanvas also move the canvas back to the top, give it the
    // viewport's height and disable the scroll bar.
    void clearGridRequested(bool resetCanvas);
    // FileList is ready and PageStart is 0: draw the first page.
    void drawPageRequested();
    // The active list is ready, CurrentIndex is 1 and AutoShow true: the automatic slide show
    // (Lumora_Pro10), modal.
    void autoSlideShowRequested();
    // The active list is ready, CurrentIndex is 1 and ManualView true: the viewer (Lumora_Pro07),
    // modal.
    void manualViewerRequested();
    // SubFileList is ready and CurrentIndex is 1: the sub-list window (Lumora_Pro06), modal.
    void subListRequested();

private:
    class Run;

    bool chooseFolder(QString &folder);
    void listFolder(const QString &folder, bool resetCanvas);
    void listTree(const QString &root, bool resetCanvas, bool captionTopPictures);
    bool listForSlideShow();

    AppState &state_;
    QWidget &window_;
    std::unique_ptr<FolderBrowser> browser_;
    quint64 generation_ = 0;
};
