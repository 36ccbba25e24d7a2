// The folder listing and the tree walk against find(1), side by side in one run.
//
//   listing_bench [--files N] [--folders N] [--runs N] [--keep DIR]
//
// Makes a folder of N small JPEG files and a tree of N folders in a temporary folder (or in DIR,
// reused when it already holds them), then times, best of --runs after one warm-up each:
//   our folder listing (scan, attributes, sort) against
//     find DIR -maxdepth 1 -type f -iname '*.jpg' -printf '%m %p\n' | sort
//   our tree walk against
//     find DIR -type d
// Both sides run from the page cache, with the output of find going to /dev/null.

#include "core/app_state.h"
#include "core/folder_walk.h"
#include "core/picture_listing.h"
#include "core/scan_pacer.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kDefaultFiles = 20000;
constexpr int kDefaultFolders = 5000;
constexpr int kDefaultRuns = 5;
constexpr int kTopFolders = 50;
constexpr int kMiddleFolders = 9;

constexpr int kPictureEdge = 8;

// A small real JPEG: the listing never decodes it, the bytes only make the folder realistic.
QByteArray SmallJpeg() {
    QImage image(kPictureEdge, kPictureEdge, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

bool WriteFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Picture names as cameras give them, some with upper-case extensions.
bool MakePictureFolder(const QString &folder, int files) {
    if (QDir(folder).entryList(QDir::Files).size() == files)
        return true;
    QDir().mkpath(folder);
    const QByteArray jpeg = SmallJpeg();
    for (int i = 0; i < files; ++i) {
        const QString name = QStringLiteral("IMG_%1.%2")
                                 .arg(i, 5, 10, QLatin1Char('0'))
                                 .arg(i % 10 == 0 ? QStringLiteral("JPG") : QStringLiteral("jpg"));
        if (!WriteFile(folder + u'/' + name, jpeg))
            return false;
    }
    return true;
}

// Three levels: kTopFolders, each with kMiddleFolders, each with the rest shared out.
bool MakeFolderTree(const QString &root, int folders) {
    if (QFile::exists(root + QStringLiteral("/.complete")))
        return true;
    const int perMiddle = folders / kTopFolders / kMiddleFolders - 1;
    int made = 0;
    for (int top = 0; top < kTopFolders && made < folders; ++top) {
        const QString topPath = root + QStringLiteral("/album%1").arg(top);
        ++made;
        for (int middle = 0; middle < kMiddleFolders && made < folders; ++middle) {
            const QString middlePath = topPath + QStringLiteral("/day%1").arg(middle);
            ++made;
            for (int leaf = 0; leaf < perMiddle && made < folders; ++leaf, ++made)
                QDir().mkpath(middlePath + QStringLiteral("/set%1").arg(leaf));
            QDir().mkpath(middlePath);
        }
    }
    return WriteFile(root + QStringLiteral("/.complete"), {});
}

// Best wall time in milliseconds of runs calls after one warm-up call.
double BestMs(int runs, const std::function<void()> &run) {
    run();
    double best = 1e18;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

void RunShell(const QString &command) {
    QProcess shell;
    shell.setStandardOutputFile(QProcess::nullDevice());
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
    shell.waitForFinished(-1);
}

QString Quoted(const QString &path) {
    QString quoted = path;
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

// The pacer the program uses: captions dropped, pending events run once a frame.
ScanPacer ProgramPacer() {
    return ScanPacer([](const QString &) {},
                     [] {
                         QCoreApplication::processEvents();
                         return true;
                     });
}

void Report(const char *what, double ours, double find, int count) {
    std::printf("%-16s ours %8.2f ms   find %8.2f ms   ratio %.2f   (%d entries)\n", what, ours,
                find, ours / find, count);
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption filesOption("files", "Files in the folder.", "N",
                                         QString::number(kDefaultFiles));
    const QCommandLineOption foldersOption("folders", "Folders in the tree.", "N",
                                           QString::number(kDefaultFolders));
    const QCommandLineOption runsOption("runs", "Timed runs (best is kept).", "N",
                                        QString::number(kDefaultRuns));
    const QCommandLineOption keepOption("keep", "Make (or reuse) the fixtures in DIR.", "DIR");
    parser.addOptions({filesOption, foldersOption, runsOption, keepOption});
    parser.process(app);
    const int files = parser.value(filesOption).toInt();
    const int folders = parser.value(foldersOption).toInt();
    const int runs = std::max(1, parser.value(runsOption).toInt());

    QTemporaryDir temporary;
    const QString base = parser.isSet(keepOption) ? parser.value(keepOption) : temporary.path();
    const QString pictures = base + QStringLiteral("/pictures");
    const QString tree = base + QStringLiteral("/tree");
    if (!MakePictureFolder(pictures, files) || !MakeFolderTree(tree, folders)) {
        std::fprintf(stderr, "cannot make the fixtures in %s\n", qPrintable(base));
        return 1;
    }

    AppState state;
    state.File_Kind = {1, 1, 1};
    const double oursListing = BestMs(runs, [&] {
        ScanPacer pacer = ProgramPacer();
        ListFolderPictures(state, pictures, pacer);
    });
    const double findListing = BestMs(runs, [&] {
        RunShell(QStringLiteral("find %1 -maxdepth 1 -type f -iname '*.jpg' -printf '%m %p\\n' "
                                "| sort")
                     .arg(Quoted(pictures)));
    });
    QStringList walked;
    const double oursWalk = BestMs(runs, [&] {
        ScanPacer pacer = ProgramPacer();
        walked.clear();
        WalkFolderTree(tree, walked, pacer);
    });
    const double findWalk =
        BestMs(runs, [&] { RunShell(QStringLiteral("find %1 -type d").arg(Quoted(tree))); });

    Report("folder listing", oursListing, findListing, state.FileCount());
    Report("tree walk", oursWalk, findWalk, int(walked.size()));
    return 0;
}
