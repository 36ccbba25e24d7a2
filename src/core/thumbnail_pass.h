#pragma once

#include "core/decode_ahead.h"
#include "core/progress_bar_drawing.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class Lumora_Pro09;
class QWidget;
struct AppState;

// The skeleton of a pass that draws the thumbnails of a list one at a time in list order, one
// per turn of the event loop, so the window stays live between them. The pictures are decoded
// ahead on worker threads; a picture not decoded yet is waited for without blocking. A pass
// fills in step(); stopPass() drops the decoding and the progress bar, and no step runs after
// it. A new start and the pass's deletion stop it too, so it never outlives its window.
class ThumbnailPass : public QObject {
    Q_OBJECT

public:
    ~ThumbnailPass() override;
    bool running() const { return running_; }

protected:
    explicit ThumbnailPass(QObject *parent = nullptr);

    using Decoder = std::function<LoadedPicture(const QString &path)>;

    // Decodes the entries of paths (indexes 0..n-1) with decoder and queues the first step.
    void startPass(const QStringList &paths, Decoder decoder);
    void stopPass();
    // Runs step() at the next turn of the event loop (once, however often it is asked).
    void queueStep();
    // Entry index when it is decoded; otherwise empty, and step() runs again once it is.
    std::optional<LoadedPicture> takePicture(int index);
    // Grows whenever the pass starts or stops: a step that called out to others compares it
    // before going on, since they may have started or stopped the pass meanwhile.
    quint64 generation() const { return generation_; }

    // The progress bar of the pass, shown over owner where anchor says, stepped once a picture.
    void showBar(AppState &state, QWidget *owner, const ProgressBarAnchor &anchor);
    void stepBar();
    Lumora_Pro09 *bar() const { return bar_.get(); }

    virtual void step() = 0;

private:
    void wantFrom(int index);
    void pictureDecoded(const QString &path);

    DecodeAhead ahead_;
    QStringList paths_;
    std::unique_ptr<Lumora_Pro09> bar_;
    QString awaited_; // the picture a step waits for, or empty
    bool running_ = false;
    bool stepQueued_ = false;
    quint64 generation_ = 0;
};
