#pragma once

#include "core/picture_loader.h"

#include <QObject>
#include <QStringList>
#include <QThreadPool>
#include <functional>
#include <memory>
#include <optional>

// Decodes the pictures of a list a few entries ahead of the one the owner is showing, on worker
// threads (about one a core). The owner still takes them one at a time in list order; it waits
// only for the picture it asks for, and is told by decoded() when that one is ready.
//
//   DecodeAhead ahead;
//   connect(&ahead, &DecodeAhead::decoded, this, &Pass::pictureReady);
//   ahead.start(paths, [](const QString &p) { return LoadPicture(p, chooser); });
//   if (auto picture = ahead.take(i)) draw(*picture); else wait for decoded(i)
//
// Workers touch only QImage. Everything queued is dropped, and running decodes are waited for,
// by cancel(), by start() with a new list, and by the destructor.
class DecodeAhead : public QObject {
    Q_OBJECT

public:
    using Decoder = std::function<LoadedPicture(const QString &path)>;

    explicit DecodeAhead(QObject *parent = nullptr);
    ~DecodeAhead() override;

    // Replaces the work with the entries of paths (indexes 0..n-1), decoded by decoder.
    void start(const QStringList &paths, Decoder decoder);
    // The decoded entry i when it is ready; it then leaves the service. Queues the entries after
    // it. Empty while entry i is still being decoded (decoded(i) follows) or after cancel().
    std::optional<LoadedPicture> take(int index);
    // Stops: drops what is queued and waits for the decodes that are running.
    void cancel();

    int workerCount() const { return pool_.maxThreadCount(); }

Q_SIGNALS:
    // Entry index is ready to be taken. Delivered on the owner's thread.
    void decoded(int index);

private:
    struct Shared;
    void queueUpTo(int index);
    void notifyDecoded(int index, quint64 generation);

    QThreadPool pool_;
    std::shared_ptr<Shared> shared_;
    QStringList paths_;
    Decoder decoder_;
    int queuedEnd_ = 0; // entries below this were queued
    quint64 generation_ = 0;
};
