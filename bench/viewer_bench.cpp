// Viewer benchmark: the time from a step key to the picture drawn, after a pause of one second
// and without pause, beside djpeg's full decode of the same file; and the preview strip's build
// per thumbnail beside djpeg -scale 1/8. One run, same files, same machine. The machine is
// shared, so every phase gets its own djpeg pass, and CPU times are shown beside wall times.
//
// usage: viewer_bench JPEG_FOLDER   (bench/run_viewer.sh runs it on the photo corpus)
#include "core/app_state.h"
#include "core/settings.h"
#include "core/usable_area.h"
#include "platform/screen_metrics.h"
#include "view/picture_surface.h"
#include "view/preview_strip.h"
#include "view/viewer_window.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <numeric>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr QSize kScreen{1024, 768};
constexpr int kChrome = 42;
constexpr int kPauseMs = 1000;

double Milliseconds(const QElapsedTimer &clock) {
    return clock.nsecsElapsed() / 1e6;
}

// User and system CPU time of this process (every thread) or of its finished children.
double CpuMs(int who) {
    rusage usage{};
    getrusage(who, &usage);
    const auto ms = [](const timeval &t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

double Sum(const std::vector<double> &values) {
    return std::accumulate(values.begin(), values.end(), 0.0);
}

// Per-picture figures of one phase: ours beside djpeg's.
struct Phase {
    double wall = 0;
    double djpegWall = 0;
    double cpu = 0;
    double djpegCpu = 0;
};

// djpeg over every file, output thrown away: wall time per file and CPU time per file.
struct DjpegPass {
    std::vector<double> wall;
    double cpu = 0;
};

DjpegPass RunDjpeg(const QStringList &files, const QStringList &extra) {
    DjpegPass pass;
    const double cpuBefore = CpuMs(RUSAGE_CHILDREN);
    for (const QString &file : files) {
        QProcess djpeg;
        djpeg.setStandardOutputFile(QProcess::nullDevice());
        QElapsedTimer clock;
        clock.start();
        djpeg.start(QStringLiteral("djpeg"), QStringList(extra) << QStringLiteral("-outfile")
                                                                << QProcess::nullDevice() << file);
        djpeg.waitForFinished(-1);
        pass.wall.push_back(Milliseconds(clock));
    }
    pass.cpu = (CpuMs(RUSAGE_CHILDREN) - cpuBefore) / files.size();
    return pass;
}

void RunEventsFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void Prepare(AppState &state, const QStringList &files, int dPre) {
    ApplyScreenMetrics(state, ScreenMetrics{kScreen, kChrome});
    LoadSettings(state);
    state.Saidai = 1;
    state.D_Pre = dPre;
    state.EndProgram = [] {};
    state.FileList.clear();
    for (const QString &file : files)
        state.FileList.append(file);
    state.CurrentIndex = 1;
}

// Time from the Right key to the next picture painted.
double TimedStep(Lumora_Pro07 &viewer) {
    QElapsedTimer clock;
    clock.start();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(viewer.windowHandle(), &press);
    viewer.Pic_F->repaint();
    return Milliseconds(clock);
}

// Steps through every picture, pausing before each step or not, beside a djpeg pass.
Phase StepPhase(Lumora_Pro07 &viewer, const AppState &state, const QStringList &files,
                int pauseMs) {
    const DjpegPass djpeg = RunDjpeg(files, {});
    RunEventsFor(kPauseMs);
    std::vector<double> steps, djpegSteps;
    const double cpuBefore = CpuMs(RUSAGE_SELF);
    for (int i = 0; i < files.size(); ++i) {
        if (pauseMs > 0)
            RunEventsFor(pauseMs);
        steps.push_back(TimedStep(viewer));
        // What the event loop does before the next key arrives.
        QCoreApplication::processEvents();
        djpegSteps.push_back(djpeg.wall[state.CurrentIndex - 1]);
    }
    const double n = double(files.size());
    return {Sum(steps) / n, Sum(djpegSteps) / n, (CpuMs(RUSAGE_SELF) - cpuBefore) / n, djpeg.cpu};
}

// Builds the strip of every picture, between two djpeg -scale 1/8 passes.
Phase StripPhase(AppState &state, const QStringList &files) {
    const QStringList eighth{QStringLiteral("-scale"), QStringLiteral("1/8")};
    const DjpegPass before = RunDjpeg(files, eighth);
    Phase phase;
    {
        Lumora_Pro07 viewer(state, {});
        viewer.resize(kScreen);
        const double cpuBefore = CpuMs(RUSAGE_SELF);
        QElapsedTimer clock;
        clock.start();
        viewer.show();
        viewer.activateWindow();
        while (!viewer.Pic_1 || viewer.Pic_1->boxes().count() < files.size())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        phase.wall = Milliseconds(clock) / files.size();
        phase.cpu = (CpuMs(RUSAGE_SELF) - cpuBefore) / files.size();
    }
    const DjpegPass after = RunDjpeg(files, eighth);
    phase.djpegWall = (Sum(before.wall) + Sum(after.wall)) / (2.0 * files.size());
    phase.djpegCpu = (before.cpu + after.cpu) / 2;
    return phase;
}

void Report(const char *title, const Phase &phase) {
    std::printf("%-27s %7.1f %7.1f %6.2f   %7.1f %7.1f %6.2f\n", title, phase.wall, phase.djpegWall,
                phase.wall / phase.djpegWall, phase.cpu, phase.djpegCpu,
                phase.cpu / phase.djpegCpu);
}

QByteArray LoadAverage() {
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readLine() : QByteArray("unknown\n");
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s JPEG_FOLDER\n", argv[0]);
        return 2;
    }
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QStringList files;
    for (const QString &name : folder.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name))
        files << folder.filePath(name);
    if (files.size() < 2) {
        std::fprintf(stderr, "need at least two JPEG files in %s\n", argv[1]);
        return 2;
    }
    const QByteArray loadBefore = LoadAverage();

    AppState state;
    Prepare(state, files, 1);
    Phase paused, unpaused;
    {
        Lumora_Pro07 viewer(state, {});
        viewer.resize(kScreen);
        viewer.show();
        paused = StepPhase(viewer, state, files, kPauseMs);
        unpaused = StepPhase(viewer, state, files, 0);
    }
    Prepare(state, files, 0);
    const Phase strip = StripPhase(state, files);

    std::printf("viewer on %lld JPEG files, %d cores; milliseconds per picture\n",
                qlonglong(files.size()), QThread::idealThreadCount());
    std::printf("%-27s %7s %7s %6s   %7s %7s %6s\n", "", "wall", "djpeg", "ratio", "cpu", "djpeg",
                "ratio");
    Report("step after a 1 s pause", paused);
    Report("step without pause", unpaused);
    Report("strip build per thumbnail", strip);
    std::printf("djpeg: full decode for the steps, -scale 1/8 for the strip\n");
    std::printf("goals (wall ratio): after a pause <= 0.05, without pause <= 0.5, strip <= 0.2\n");
    std::printf("load average before: %s", loadBefore.constData());
    std::printf("load average after:  %s", LoadAverage().constData());
    return 0;
}
