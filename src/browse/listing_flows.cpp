#include "browse/listing_flows.h"

#include "core/app_state.h"
#include "core/folder_walk.h"
#include "core/picture_listing.h"
#include "core/scan_pacer.h"
#include "core/start_folder.h"
#include "core/state_values.h"
#include "platform/folder_browser.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

namespace {

// What a click on a top picture opens ("Disp").

} // namespace

// One command while it runs: its pacer, and whether a newer command has replaced it. The pacer
// lets window events run; a command chosen there starts a newer run, and this one then stops.
class ListingFlows::Run {
public:
    explicit Run(ListingFlows &flows)
        : flows_(&flows), generation_(++flows.generation_),
          pacer_(
              [window = QPointer<QWidget>(&flows.window_)](const QString &caption) {
                  if (window)
                      window->setWindowTitle(caption);
              },
              [this] {
                  QCoreApplication::processEvents();
                  return current();
              }) {}
    Run(const Run &) = delete;
    Run &operator=(const Run &) = delete;

    bool current() const { return flows_ && flows_->generation_ == generation_; }
    // Shows the final caption; true when no newer command started meanwhile.
    bool finish() {
        pacer_.finish();
        return current();
    }
    ScanPacer &pacer() { return pacer_; }

private:
    QPointer<ListingFlows> flows_;
    quint64 generation_;
    ScanPacer pacer_; // last: its pump reads the two above
};

ListingFlows::ListingFlows(AppState &state, QWidget &window)
    : QObject(&window), state_(state), window_(window),
      browser_(std::make_unique<DialogFolderBrowser>()) {}

ListingFlows::~ListingFlows() = default;

void ListingFlows::setFolderBrowser(std::unique_ptr<FolderBrowser> browser) {
    browser_ = std::move(browser);
}

void ListingFlows::stopListing() {
    ++generation_;
}

bool ListingFlows::chooseFolder(QString &folder) {
    const std::optional<QString> chosen = browser_->chooseFolder(&window_);
    if (!chosen)
        return false;
    folder = *chosen;
    return true;
}

void ListingFlows::m_folda_open_Click() {
    QString folder;
    if (!chooseFolder(folder))
        return;
    state_.DrawState = kDrawing;
    listFolder(folder, true);
}

void ListingFlows::m_folda_ichiran_Click() {
    QString folder;
    if (!chooseFolder(folder))
        return;
    state_.DrawState = kDrawing;
    listTree(folder, true, false);
}

void ListingFlows::m_J_Click() {
    if (!listForSlideShow())
        return;
    state_.ManualView = false;
    state_.AutoShow = true;
    state_.CurrentIndex = 1;
    Q_EMIT autoSlideShowRequested();
}

void ListingFlows::m_S_Click() {
    if (!listForSlideShow())
        return;
    state_.ManualView = true;
    state_.AutoShow = false;
    state_.CurrentIndex = 1;
    Q_EMIT manualViewerRequested();
}

void ListingFlows::openCommandLineFolder() {
    if (state_.CurrentPath.isEmpty())
        return;
    // A picture file given instead of its folder opens just as its folder would.
    state_.CurrentPath = StartFolder(state_.CurrentPath);
    if (state_.Drag == kListPictures)
        listFolder(state_.CurrentPath, false);
    else
        listTree(state_.CurrentPath, false, true);
}

void ListingFlows::openPickedFolder() {
    Run run(*this);
    if (ListPickedFolder(state_, run.pacer()) == ScanOutcome::Stopped || !run.finish())
        return;
    // A folder emptied since it was listed opens nothing: no window is given an empty list.
    if (state_.SubFileCount() == 0)
        return;
    switch (state_.Disp) {
    case kOpenAutoShow:
        state_.ManualView = false;
        state_.AutoShow = true;
        Q_EMIT autoSlideShowRequested();
        break;
    case kOpenViewer:
        state_.ManualView = true;
        state_.AutoShow = true;
        Q_EMIT manualViewerRequested();
        break;
    default:
        Q_EMIT subListRequested();
        break;
    }
}

void ListingFlows::listFolder(const QString &folder, bool resetCanvas) {
    Run run(*this);
    state_.TopImageMode = false;
    Q_EMIT clearGridRequested(resetCanvas);
    if (!run.current())
        return;
    if (ListFolderPictures(state_, folder, run.pacer()) == ScanOutcome::Stopped || !run.finish())
        return;
    if (state_.FileCount() > 0) {
        state_.PageStart = 0;
        Q_EMIT drawPageRequested();
    }
}

void ListingFlows::listTree(const QString &root, bool resetCanvas, bool captionTopPictures) {
    Run run(*this);
    state_.FileList.clear();
    state_.FolderPictureCount.clear();
    state_.TopImageMode = true;
    FolderPaths.clear();
    Q_EMIT clearGridRequested(resetCanvas);
    if (!run.current())
        return;
    QStringList folders;
    if (WalkFolderTree(root, folders, run.pacer()) == ScanOutcome::Stopped)
        return;
    FolderPaths = folders;
    if (ListTopPictures(state_, folders, captionTopPictures, run.pacer()) == ScanOutcome::Stopped ||
        !run.finish())
        return;
    if (state_.FileCount() > 0) {
        state_.PageStart = 0;
        Q_EMIT drawPageRequested();
    }
}

bool ListingFlows::listForSlideShow() {
    QString folder;
    if (!chooseFolder(folder))
        return false;
    Run run(*this);
    state_.TopImageMode = false;
    Q_EMIT clearGridRequested(false);
    if (!run.current())
        return false;
    // A new list pages from its start, not from where the old list's page stood.
    state_.PageStart = 0;
    return ListFolderPictures(state_, folder, run.pacer()) == ScanOutcome::Done && run.finish() &&
           state_.FileCount() > 0;
}
