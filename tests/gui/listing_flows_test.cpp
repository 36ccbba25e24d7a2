/*
 * Drives the main window's listing commands (folder open, tree listing, both slide shows, the
 * command-line listing and the picked-folder opening) and checks what they leave in the shared
 * state. A scripted folder browser answers each ask from a queue and cancels once the queue is
 * empty. Every request signal ListingFlows emits is recorded by name and in order. Each test
 * builds a Rig, calls record() before triggering anything, queues the folders it wants chosen,
 * then compares the request sequence and the state fields. FillFolder writes pictures whose scan
 * order differs from their sorted order, and SortedPaths gives the order a listing must produce.
 */
#include "browse/listing_flows.h"
#include "browse/main_window.h"
#include "core/app_state.h"
#include "platform/folder_browser.h"
#include "support/config_home.h"
#include "support/picture_fixtures.h"
#include "support/temp_tree.h"
#include "viewer_closer.h"
#include "window_rig.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHash>
#include <QSignalSpy>
#include <QTest>
#include <deque>
#include <memory>
#include <sys/stat.h>

namespace {

// Answers the folder browser with the folders queued, then with cancel.
class ScriptedBrowser final : public FolderBrowser {
public:
    // Both arguments are references into the Rig, so the rig's queue and counter must outlive the
    // browser.
    ScriptedBrowser(std::deque<std::optional<QString>> &answers, int &asked)
        : answers_(answers), asked_(asked) {}
    // Every call is counted, cancels included. An empty queue and a queued nullopt both mean
    // cancel. For example, with two folders queued, a third ask returns nullopt and leaves asked_
    // at 3.
    std::optional<QString> chooseFolder(QWidget *) override {
        ++asked_;
        if (answers_.empty())
            return std::nullopt;
        std::optional<QString> answer = answers_.front();
        answers_.pop_front();
        return answer;
    }

private:
    std::deque<std::optional<QString>> &answers_;
    int &asked_;
};

// Closes each window of the named class as soon as it is shown, before it does any work.
class CloseWhenShown : public QObject {
public:
    // The filter goes on qApp, so it sees the Show event of every object in the application.
    // inherits() also matches subclasses of the named class. Only the pointer is kept, so the name
    // must outlive the filter; a string literal does.
    explicit CloseWhenShown(const char *className) : className_(className) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        // The close is queued, so it runs from the event loop after the Show event has been
        // handled, and a modal window's own loop still delivers it. Returning false lets the Show
        // event reach the window as usual.
        if (event->type() == QEvent::Show && watched->inherits(className_)) {
            auto *window = static_cast<QWidget *>(watched);
            QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
        }
        return false;
    }

private:
    const char *className_;
};

// The main window over its own state, its folder browser answered from a script, and every
// request of the listings counted.
struct Rig : WindowRig {
    // Drag is set before the window is built, so the window sees it from construction on. The
    // scripted browser is put in place before any command can ask for a folder.
    explicit Rig(const QString &commandLine = {}, int drag = 0) {
        state.Drag = drag;
        window = std::make_unique<Lumora_Pro01>(state, commandLine);
        listing().setFolderBrowser(std::make_unique<ScriptedBrowser>(answers, browserAsked));
    }

    ListingFlows &listing() { return window->listing(); }

    // The signal names in the order they came.
    QStringList requests() const { return requests_; }

    // Every connection uses flows as its context. Signals emitted before this call are not
    // recorded, so it must run before any command is triggered. The reset flag of
    // clearGridRequested is kept by recording it under its own name.
    void record() {
        ListingFlows *flows = &listing();
        QObject::connect(flows, &ListingFlows::clearGridRequested, flows, [this](bool reset) {
            requests_.append(reset ? QStringLiteral("ClearGrid+reset")
                                   : QStringLiteral("ClearGrid"));
        });
        // Each call returns a new slot for one name. The name is a literal, so the captured
        // pointer stays valid.
        const auto note = [this](const char *name) {
            return [this, name] { requests_.append(QString::fromLatin1(name)); };
        };
        QObject::connect(flows, &ListingFlows::drawPageRequested, flows, note("DrawPage"));
        QObject::connect(flows, &ListingFlows::autoSlideShowRequested, flows, note("AutoShow"));
        QObject::connect(flows, &ListingFlows::manualViewerRequested, flows, note("Viewer"));
        QObject::connect(flows, &ListingFlows::subListRequested, flows, note("SubList"));
    }

    // Closes the viewer windows the slide-show commands now open.
    ViewerCloser closer;
    // Consumed front first, one entry per browser ask.
    std::deque<std::optional<QString>> answers;
    int browserAsked = 0;
    // Declared after answers and browserAsked, so the window and the browser its listing owns are
    // destroyed before the queue and counter they refer to.
    std::unique_ptr<Lumora_Pro01> window;

private:
    QStringList requests_;
};

// A folder of pictures whose sorted order differs from the scan order.
void FillFolder(const TempTree &tree, const QString &folder = {}) {
    // An empty folder writes into the tree's root. Every file holds the same JPEG bytes whatever
    // its extension, and the tests count all four as pictures.
    const QString prefix = folder.isEmpty() ? QString() : folder + u'/';
    const QByteArray jpeg = MakeQtJpeg(QSize(4, 4), Qt::green);
    for (const char *name : {"b.jpg", "a.bmp", "Z.gif", "10.jpg"})
        tree.write(prefix + QString::fromLatin1(name), jpeg);
}

// The listed order is a plain code-point order: digits, then uppercase, then lowercase. So
// "10.jpg" comes before "Z.gif", and "Z.gif" before "a.bmp".
QStringList SortedPaths(const TempTree &tree, const QString &folder = {}) {
    const QString base = folder.isEmpty() ? tree.path() : tree.file(folder);
    QStringList paths;
    for (const char *name : {"/10.jpg", "/Z.gif", "/a.bmp", "/b.jpg"})
        paths.append(base + QString::fromLatin1(name));
    return paths;
}

} // namespace

class ListingFlowsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each test function gets a new ScopedConfigHome, and cleanup releases it.
    void init() { config_ = std::make_unique<ScopedConfigHome>(); }
    void cleanup() { config_.reset(); }

    // The row value indexes the action array built in the test: 0 folder open, 1 tree listing, 2
    // automatic show, 3 manual show.
    void cancelChangesNothing_data() {
        QTest::addColumn<int>("command");
        QTest::newRow("m_folda_open") << 0;
        QTest::newRow("m_folda_ichiran") << 1;
        QTest::newRow("m_J") << 2;
        QTest::newRow("m_S") << 3;
    }

    // Every field is seeded away from its default, so any write by a cancelled command would show.
    // No answer is queued, so the browser cancels at once.
    void cancelChangesNothing() {
        QFETCH(int, command);
        Rig rig;
        rig.record();
        rig.state.FileList.append(QStringLiteral("/old/a.jpg"));
        rig.state.FolderPictureCount.append(4);
        rig.state.TopImageMode = true;
        rig.state.DrawState = 2;
        rig.state.PageStart = 10;
        rig.state.CurrentIndex = 3;
        rig.listing().FolderPaths = QStringList{QStringLiteral("/old")};
        rig.window->setWindowTitle(QStringLiteral("before"));
        const std::array<QAction *, 4> actions = {rig.window->m_folda_open,
                                                  rig.window->m_folda_ichiran, rig.window->m_J,
                                                  rig.window->m_S};
        // The column is an int, so it is cast to size_t to index the std::array.
        actions[size_t(command)]->trigger();
        QCOMPARE(rig.requests(), QStringList());
        QCOMPARE(rig.state.FileList.items(), QStringList{QStringLiteral("/old/a.jpg")});
        QCOMPARE(rig.state.FolderPictureCount.items(), QList<int>{4});
        QCOMPARE(rig.state.TopImageMode, true);
        QCOMPARE(rig.state.DrawState, 2);
        QCOMPARE(rig.state.PageStart, 10);
        QCOMPARE(rig.state.CurrentIndex, 3);
        QCOMPARE(rig.listing().FolderPaths, QStringList{QStringLiteral("/old")});
        QCOMPARE(rig.window->windowTitle(), QStringLiteral("before"));
    }

    // DrawState, TopImageMode and PageStart start non-zero or true, so their reset by the folder
    // listing can be seen.
    void folderOpenListsSortedAndDraws() {
        TempTree tree;
        FillFolder(tree);
        Rig rig;
        rig.record();
        rig.state.DrawState = 2;
        rig.state.TopImageMode = true;
        rig.state.PageStart = 20;
        rig.answers.push_back(tree.path());
        rig.window->m_folda_open->trigger();
        QCOMPARE(rig.requests(), (QStringList{"ClearGrid+reset", "DrawPage"}));
        QCOMPARE(rig.state.FileList.items(), SortedPaths(tree));
        QCOMPARE(rig.state.TopImageMode, false);
        QCOMPARE(rig.state.DrawState, 0);
        QCOMPARE(rig.state.PageStart, 0);
        // The caption counts the four fixture files.
        QCOMPARE(rig.window->windowTitle(), QStringLiteral("Reading File = 4"));
    }

    // Both folder listings request a clear with reset; both slide-show commands request a plain
    // clear.
    void emptyFolderClearsTheGridAndOpensNothing_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<QStringList>("requests");
        QTest::newRow("m_folda_open") << 0 << QStringList{"ClearGrid+reset"};
        QTest::newRow("m_folda_ichiran") << 1 << QStringList{"ClearGrid+reset"};
        QTest::newRow("m_J") << 2 << QStringList{"ClearGrid"};
        QTest::newRow("m_S") << 3 << QStringList{"ClearGrid"};
    }

    // The chosen folder holds only a text file. The old entry must be gone after the command, and
    // nothing may be drawn or opened after the clear.
    void emptyFolderClearsTheGridAndOpensNothing() {
        QFETCH(int, command);
        QFETCH(QStringList, requests);
        TempTree tree;
        tree.write("notes.txt", "x");
        Rig rig;
        rig.record();
        rig.state.FileList.append(QStringLiteral("/old/a.jpg"));
        rig.answers.push_back(tree.path());
        const std::array<QAction *, 4> actions = {rig.window->m_folda_open,
                                                  rig.window->m_folda_ichiran, rig.window->m_J,
                                                  rig.window->m_S};
        actions[size_t(command)]->trigger();
        QCOMPARE(rig.requests(), requests);
        QCOMPARE(rig.state.FileCount(), 0);
    }

    // The tree has five folders: root, x, x/deep, y and the empty one. Only x/deep and y hold
    // pictures, so two top pictures are listed.
    void treeListingDrawsTopPictures() {
        TempTree tree;
        FillFolder(tree, QStringLiteral("x/deep"));
        tree.write("y/only.jpg", MakeQtJpeg(QSize(2, 2), Qt::red));
        tree.makeFolder("empty");
        Rig rig;
        rig.record();
        rig.state.DrawState = 2;
        rig.answers.push_back(tree.path());
        rig.window->m_folda_ichiran->trigger();
        QCOMPARE(rig.requests(), (QStringList{"ClearGrid+reset", "DrawPage"}));
        QCOMPARE(rig.state.TopImageMode, true);
        QCOMPARE(rig.state.DrawState, 0);
        QCOMPARE(rig.state.PageStart, 0);
        QCOMPARE(rig.listing().FolderCount(), 5);
        // The chosen root is counted first.
        QCOMPARE(rig.listing().FolderPaths.first(), tree.path());
        QCOMPARE(rig.state.FileCount(), 2);
        // A folder's top picture is its first in sorted order.
        QVERIFY(rig.state.FileList.items().contains(SortedPaths(tree, "x/deep").first()));
        QVERIFY(rig.state.FileList.items().contains(tree.file("y/only.jpg")));
        // The two folders may come in either order. The counts sit one place after their picture's
        // index: with x/deep at 0, index 1 holds 4 and index 2 holds 1; with x/deep at 1, index 2
        // holds 4 and index 1 holds 1.
        const int deep = int(rig.state.FileList.items().indexOf(SortedPaths(tree, "x/deep")[0]));
        QCOMPARE(rig.state.FolderPictureCount.at(deep + 1), 4);
        QCOMPARE(rig.state.FolderPictureCount.at(2 - deep), 1);
    }

    void slideShowsSetTheViewerFlags_data() {
        QTest::addColumn<bool>("manual");
        QTest::newRow("m_J automatic") << false;
        QTest::newRow("m_S manual") << true;
    }

    void slideShowsSetTheViewerFlags() {
        QFETCH(bool, manual);
        TempTree tree;
        FillFolder(tree);
        Rig rig;
        rig.record();
        // The flags are seeded opposite to the expected result and CurrentIndex is set to 9, so
        // the command's own writes show, including the index going to 1.
        rig.state.TopImageMode = true;
        rig.state.CurrentIndex = 9;
        rig.state.ManualView = !manual;
        rig.state.AutoShow = manual;
        rig.answers.push_back(tree.path());
        (manual ? rig.window->m_S : rig.window->m_J)->trigger();
        QCOMPARE(rig.requests(),
                 (QStringList{"ClearGrid", manual ? QStringLiteral("Viewer") : "AutoShow"}));
        QCOMPARE(rig.state.FileList.items(), SortedPaths(tree));
        QCOMPARE(rig.state.TopImageMode, false);
        QCOMPARE(rig.state.ManualView, manual);
        QCOMPARE(rig.state.AutoShow, !manual);
        QCOMPARE(rig.state.CurrentIndex, 1);
    }

    // F11 and F12 are the slide-show commands.
    void functionKeysStartTheSlideShows() {
        // The window must be shown and exposed so the key clicks reach its key handler. A folder
        // is queued before each key because each one asks the browser again.
        TempTree tree;
        FillFolder(tree);
        Rig rig;
        rig.record();
        rig.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
        rig.answers.push_back(tree.path());
        QTest::keyClick(rig.window->windowHandle(), Qt::Key_F11);
        rig.answers.push_back(tree.path());
        QTest::keyClick(rig.window->windowHandle(), Qt::Key_F12);
        QCOMPARE(rig.browserAsked, 2);
        QCOMPARE(rig.requests(), (QStringList{"ClearGrid", "AutoShow", "ClearGrid", "Viewer"}));
        // One automatic (full-screen) window and one manual viewer window were shown; the closer
        // shuts both.
        QCOMPARE(rig.closer.fullScreenShown, 1);
        QVERIFY(rig.closer.lastAutoShow);
        QCOMPARE(rig.closer.viewerShown, 1);
    }

    void commandLineListsAtFirstActivation_data() {
        QTest::addColumn<int>("drag");
        // The two picture rows use different files, so any picture in the folder stands for its
        // folder.
        QTest::addColumn<QString>("given"); // within the temporary tree
        QTest::newRow("Drag 0: folder listing") << 0 << "sub";
        QTest::newRow("Drag 1: tree listing") << 1 << "sub";
        // A picture file (as a desktop's %f gives it) opens its folder as the folder would.
        QTest::newRow("Drag 0: a picture's folder") << 0 << "sub/Z.gif";
        QTest::newRow("Drag 1: a picture's folder") << 1 << "sub/b.jpg";
    }

    void commandLineListsAtFirstActivation() {
        QFETCH(int, drag);
        QFETCH(QString, given);
        TempTree tree;
        FillFolder(tree, QStringLiteral("sub"));
        // Blanks are added around the path, so it only lists if they are trimmed.
        Rig rig(QStringLiteral("  ") + tree.file(given) + QStringLiteral(" "), drag);
        // record() can still come after construction because the listing waits for the first
        // activation.
        rig.record();
        // The grid draws the page afterwards, so the listing's captions are kept as they come.
        QStringList captions;
        connect(rig.window.get(), &QWidget::windowTitleChanged, this,
                [&captions](const QString &title) { captions << title; });
        rig.window->show();
        rig.window->activateWindow();
        // The listing starts from the activation event, so the requests are polled until they
        // arrive.
        QTRY_COMPARE(rig.requests(), (QStringList{"ClearGrid", "DrawPage"}));
        QCOMPARE(rig.state.TopImageMode, drag != 0);
        QCOMPARE(rig.state.PageStart, 0);
        const QStringList sorted = SortedPaths(tree, QStringLiteral("sub"));
        if (drag == 0) {
            QCOMPARE(rig.state.FileList.items(), sorted);
            QVERIFY(captions.contains(QStringLiteral("Reading File = 4")));
        } else {
            // A tree listing of the given folder yields one top picture and a single count of 4.
            QCOMPARE(rig.state.FileList.items(), QStringList{sorted.first()});
            QCOMPARE(rig.state.FolderPictureCount.items(), QList<int>{4});
            QVERIFY(captions.contains(sorted.first())); // the top picture's path
        }
        // Only the first activation lists.
        rig.window->activateWindow();
        // This gives a second listing, if one were started, time to emit before the count is
        // checked.
        QTest::qWait(20);
        QCOMPARE(rig.requests().size(), 2);
    }

    // A path that is neither a folder nor a picture lists nothing, at once and without a word.
    void commandLineNeitherFolderNorPictureListsNothing_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << "missing";
        QTest::newRow("text file") << "text";
        QTest::newRow("FIFO named like a picture") << "fifo";
        QTest::newRow("device") << "device";
    }

    void commandLineNeitherFolderNorPictureListsNothing() {
        QFETCH(QString, kind);
        TempTree tree;
        FillFolder(tree);
        // The text file sits next to real pictures, so a listing of its folder would be visible.
        tree.write("notes.txt", "x");
        const QString fifo = tree.file("pipe.jpg");
        // A FIFO has a picture's name but is not a regular file. The test needs mkfifo to succeed.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QHash<QString, QString> given = {{"missing", tree.file("gone")},
                                               {"text", tree.file("notes.txt")},
                                               {"fifo", fifo},
                                               {"device", "/dev/zero"}};
        Rig rig(given.value(kind));
        rig.record();
        rig.window->show();
        rig.window->activateWindow();
        // Only the clear is ever requested. The wait and the second compare show that no draw
        // follows later.
        QTRY_COMPARE(rig.requests(), QStringList{"ClearGrid"});
        QTest::qWait(20);
        QCOMPARE(rig.requests(), QStringList{"ClearGrid"});
        QCOMPARE(rig.state.FileCount(), 0);
    }

    // A command chosen while a listing runs (here: from the running listing's progress caption)
    // stops that listing: only the newest command's list is drawn.
    void newestListingCommandWins() {
        TempTree tree;
        // 200 subfolders, each with one file, make the tree listing long enough to update its
        // caption before it ends.
        for (int i = 0; i < 200; ++i)
            tree.write(QStringLiteral("big/f%1/p.jpg").arg(i), "x");
        FillFolder(tree, QStringLiteral("small"));
        Rig rig;
        rig.record();
        // The first answer goes to the tree listing, the second to the folder open triggered from
        // inside it.
        rig.answers.push_back(tree.file("big"));
        rig.answers.push_back(tree.file("small"));
        bool replaced = false;
        QStringList captions;
        QObject::connect(rig.window.get(), &QWidget::windowTitleChanged, rig.window.get(),
                         [&](const QString &caption) {
                             captions << caption;
                             // Only the first caption change triggers the folder open; without the
                             // flag, every later caption would start another one.
                             if (replaced)
                                 return;
                             replaced = true;
                             QCOMPARE(rig.requests(),
                                      QStringList{"ClearGrid+reset"}); // the tree listing runs
                             rig.window->m_folda_open->trigger();
                         });
        rig.window->m_folda_ichiran->trigger();
        QVERIFY(replaced);
        // Each command requested its own reset clear, but only the newest one drew.
        QCOMPARE(rig.requests(), (QStringList{"ClearGrid+reset", "ClearGrid+reset", "DrawPage"}));
        QCOMPARE(rig.state.TopImageMode, false);
        QCOMPARE(rig.state.FileList.items(), SortedPaths(tree, QStringLiteral("small")));
        // The stopped tree listing's folder counts are gone.
        QCOMPARE(rig.state.FolderPictureCount.count(), 0);
        // The stopped listing wrote no count after the newest one's (the page may have begun).
        QCOMPARE(captions.filter(QStringLiteral("Reading File")).last(),
                 QStringLiteral("Reading File = 4"));
    }

    void pickedFolderOpensTheWindowDispNames_data() {
        // Disp 0 requests the sub-list, 1 the automatic show, 2 the manual viewer. Both flags are
        // seeded true, so the columns show which of them each Disp changes.
        QTest::addColumn<int>("disp");
        QTest::addColumn<QString>("request");
        QTest::addColumn<bool>("manualView");
        QTest::addColumn<bool>("autoShow");
        // Disp 0 leaves the viewer flags as they were (here: both true).
        QTest::newRow("0 sub-list") << 0 << "SubList" << true << true;
        QTest::newRow("1 automatic") << 1 << "AutoShow" << false << true;
        QTest::newRow("2 manual") << 2 << "Viewer" << true << true;
    }

    void pickedFolderOpensTheWindowDispNames() {
        QFETCH(int, disp);
        QFETCH(QString, request);
        QFETCH(bool, manualView);
        QFETCH(bool, autoShow);
        TempTree tree;
        FillFolder(tree, QStringLiteral("picked"));
        Rig rig;
        rig.record();
        rig.state.Disp = disp;
        rig.state.TopImageMode = true;
        rig.state.ManualView = true;
        rig.state.AutoShow = true;
        rig.state.CurrentIndex = 5;
        // CurrentPath names a picture inside the folder to open; the listing works on that
        // picture's folder.
        rig.state.CurrentPath = tree.file("picked/10.jpg");
        // The sub-list window opens modally over the main window: close it as it shows.
        CloseWhenShown closer("Lumora_Pro06");
        // Without the filter, the modal sub-list window would keep this call from returning.
        rig.listing().openPickedFolder();
        QCOMPARE(rig.requests(), QStringList{request});
        QCOMPARE(rig.closer.fullScreenShown, disp == 1 ? 1 : 0);
        QCOMPARE(rig.closer.viewerShown, disp == 2 ? 1 : 0);
        // The picked folder is listed into SubFileList in sorted order, and FileList is not used.
        // CurrentIndex becomes 1 and TopImageMode is left as it was.
        QCOMPARE(rig.state.SubFileList.items(), SortedPaths(tree, QStringLiteral("picked")));
        QCOMPARE(rig.state.CurrentIndex, 1);
        QCOMPARE(rig.state.ManualView, manualView);
        QCOMPARE(rig.state.AutoShow, autoShow);
        QCOMPARE(rig.state.TopImageMode, true);
    }

    // The folder exists but is empty, and CurrentPath names a file that is not there. Unlike the
    // empty-folder commands, not even a clear is requested.
    void pickedFolderEmptiedSinceOpensNothing() {
        TempTree tree;
        tree.makeFolder("gone");
        Rig rig;
        rig.record();
        rig.state.Disp = 2;
        rig.state.CurrentPath = tree.file("gone/a.jpg");
        rig.listing().openPickedFolder();
        QCOMPARE(rig.requests(), QStringList());
        QCOMPARE(rig.state.SubFileCount(), 0);
    }

private:
    std::unique_ptr<ScopedConfigHome> config_;
};

QTEST_MAIN(ListingFlowsTest)
#include "listing_flows_test.moc"
