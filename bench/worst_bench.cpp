// The cost of one picture decoded the ways the program decodes it, for the worst cases:
//
//   worst_bench thumb FILE     a grid thumbnail of a 96-pixel cell (no thumbnail cache)
//   worst_bench screen FILE    the viewer's first picture: decoded at the size of a 1024 x 768 area
//   worst_bench view FILE      the whole picture, as zoom and actual size use it
//
// Prints the outcome, the size handed back, the wall time and the peak resident memory.

#include "core/picture_loader.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>

namespace {

constexpr int kBoxSide = 86;
constexpr QSize kArea(1024, 768);

long PeakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: worst_bench thumb|screen|view FILE\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    const QString path = QString::fromLocal8Bit(argv[2]);
    DecodeSizeChooser chooser;
    if (std::strcmp(argv[1], "thumb") == 0)
        chooser = [](QSize natural) {
            return natural.scaled(kBoxSide, kBoxSide, Qt::KeepAspectRatio);
        };
    else if (std::strcmp(argv[1], "screen") == 0)
        chooser = [](QSize natural) { return natural.scaled(kArea, Qt::KeepAspectRatio); };
    QElapsedTimer timer;
    timer.start();
    const LoadedPicture picture = LoadPicture(path, chooser);
    const qint64 ms = timer.elapsed();
    std::printf("%s outcome %d size %dx%d ms %lld peak_kib %ld\n", argv[1], int(picture.outcome),
                picture.image.width(), picture.image.height(), static_cast<long long>(ms),
                PeakKiB());
    return 0;
}
