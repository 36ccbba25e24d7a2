// Measures the thumbnail grid with the program's own code on the offscreen platform.
//
//   grid_bench page FOLDER       draws one page of FOLDER's *.jpg (all on one page) and prints
//                                the wall time per picture
//   grid_bench make FOLDER N     writes N small JPEG photographs-to-be into FOLDER
//   grid_bench memory FOLDER     draws every picture of FOLDER on one page and prints the peak
//                                resident memory
//   grid_bench empty             shows the main window only and prints the peak resident memory

#include "browse/main_window.h"
#include "browse/thumbnail_canvas.h"
#include "browse/thumbnail_grid.h"
#include "core/app_state.h"
#include "core/settings.h"
#include "core/usable_area.h"
#include "platform/app_look.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>
#include <memory>
#include <sys/resource.h>

namespace {

constexpr QSize kScreen(1024, 768);
constexpr int kChromeHeight = 50;
constexpr QSize kSmallPicture(160, 120);

QTextStream &Out() {
    static QTextStream out(stdout);
    return out;
}

// CPU time of this process so far (every thread, user and system), in milliseconds.
double CpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The peak resident set of this process in KiB.
long PeakResidentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

struct Program {
    Program() {
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        ApplyScreenMetrics(state, ScreenMetrics{kScreen, kChromeHeight});
        LoadSettings(state);
        window = std::make_unique<Lumora_Pro01>(state, QString());
        window->resize(kScreen);
        window->show();
        QCoreApplication::processEvents();
    }

    // Draws every .jpg of folder on one page; returns the wall time in milliseconds and leaves
    // the CPU time in cpuMs.
    double drawAll(const QString &folder) {
        state.FileList.clear();
        const QDir dir(folder);
        for (const QString &name :
             dir.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name))
            state.FileList.append(dir.filePath(name));
        state.PageStart = 0;
        QEventLoop loop;
        QObject::connect(window->Pic_b1, &ThumbnailGrid::pageFinished, &loop, &QEventLoop::quit);
        QElapsedTimer clock;
        const double cpuBefore = CpuMs();
        clock.start();
        window->drawPage();
        loop.exec();
        const double wall = double(clock.nsecsElapsed()) / 1e6;
        cpuMs = CpuMs() - cpuBefore;
        return wall;
    }

    QTemporaryDir config;
    double cpuMs = 0;
    AppState state;
    std::unique_ptr<Lumora_Pro01> window;
};

int Page(const QString &folder) {
    Program program;
    const double ms = program.drawAll(folder);
    const int count = program.state.FileCount();
    Out() << "pictures " << count << " wall_ms " << Qt::fixed << qSetRealNumberPrecision(1) << ms
          << " per_picture_ms " << qSetRealNumberPrecision(2) << ms / std::max(1, count)
          << " cpu_per_picture_ms " << program.cpuMs / std::max(1, count) << '\n';
    return count > 0 && program.window->Pic_b1->Pic_b2->boxes().count() == count ? 0 : 1;
}

int Make(const QString &folder, int count) {
    QDir().mkpath(folder);
    QImage picture(kSmallPicture, QImage::Format_RGB32);
    for (int i = 0; i < count; ++i) {
        picture.fill(QColor::fromHsv(i % 360, 160, 200));
        QPainter(&picture).drawText(picture.rect(), Qt::AlignCenter, QString::number(i));
        picture.save(QDir(folder).filePath(QStringLiteral("%1.jpg").arg(i, 5, 10, QChar(u'0'))),
                     "JPG", 80);
    }
    return 0;
}

int Memory(const QString &folder) {
    Program program;
    const double ms = program.drawAll(folder);
    const int count = program.state.FileCount();
    Out() << "pictures " << count << " peak_kib " << PeakResidentKiB() << " wall_ms " << Qt::fixed
          << qSetRealNumberPrecision(0) << ms << '\n';
    return count > 0 && program.window->Pic_b1->Pic_b2->boxes().count() == count ? 0 : 1;
}

int Empty() {
    Program program;
    Out() << "peak_kib " << PeakResidentKiB() << '\n';
    return 0;
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    ApplyApplicationLook(app);
    const QStringList args = app.arguments().mid(1);
    const QString mode = args.value(0);
    if (mode == QStringLiteral("page") && args.size() == 2)
        return Page(args.at(1));
    if (mode == QStringLiteral("make") && args.size() == 3)
        return Make(args.at(1), args.at(2).toInt());
    if (mode == QStringLiteral("memory") && args.size() == 2)
        return Memory(args.at(1));
    if (mode == QStringLiteral("empty"))
        return Empty();
    std::fprintf(stderr, "usage: grid_bench page DIR | make DIR N | memory DIR | empty\n");
    return 2;
}
