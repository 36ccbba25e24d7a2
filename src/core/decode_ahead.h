#pragma once

#include "core/picture_loader.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QThreadPool>
#include <functional>
#include <memory>
#include <optional>

// A picture decoded ahead: as loaded, and for a viewer also stretched to the size it is shown at.
struct AheadPicture {
    LoadedPicture loaded;
    QImage prescaled;
};

// How much may wait decoded ahead: at most `entries` pictures held or decoding, holding at most
// `bytes` together.
struct AheadBudget {
    int entries = 0;
    qint64 bytes = 0;
};

// The one rule of every decode ahead: one more picture, expected to hold `bytes`, may start beside
// `held` pictures (held or decoding) that hold `heldBytes` together.
bool FitsAheadBudget(const AheadBudget &budget, int held, qint64 heldBytes, qint64 bytes);

// A drawing pass keeps a few thumbnails ahead per worker beyond the one it draws.
AheadBudget ThumbnailAheadBudget(int workers);
// A viewer keeps its neighbours and the picture shown, within half a gigabyte.
AheadBudget ViewerAheadBudget();

// Decodes pictures ahead of their use on worker threads, one a core, within a budget. The owner
// says which pictures it wants next (wanted()); every other one is forgotten, and a decode still
// running for it finishes unseen. A picture is handed out only while its file is unchanged since
// it was decoded. Workers touch only images; decoded() is delivered on the owner's thread.
//
//   DecodeAhead ahead(ThumbnailAheadBudget(DecodeAhead::cores()));
//   ahead.setDecoder([](const QString &p) { return AheadPicture{LoadPicture(p, box), {}}; });
//   ahead.want({a, b, c});
//   if (auto picture = ahead.ready(a)) draw(*picture); else wait for decoded(a)
//
// Queued decodes are dropped, and running ones waited for, by cancel() and by the destructor.
class DecodeAhead : public QObject {
    Q_OBJECT

public:
    using Decoder = std::function<AheadPicture(const QString &path)>;
    // The bytes a picture will hold once decoded, estimated on the worker before it decodes it.
    using Estimator = std::function<qint64(const QString &path)>;

    explicit DecodeAhead(AheadBudget budget, QObject *parent = nullptr);
    ~DecodeAhead() override;

    static int cores();
    AheadBudget budget() const;

    // How the pictures queued from now on are decoded; without an estimator they count as empty.
    void setDecoder(Decoder decoder, Estimator estimate = {});
    // The pictures wanted next, the most wanted first: those neither held nor decoding are queued
    // as far as the budget lets. Every other picture but keep is forgotten.
    void want(const QStringList &paths, const QString &keep = {});
    // The picture at path when it is decoded from its file as the file still is.
    std::optional<AheadPicture> ready(const QString &path);
    // Waits while the picture at path is being decoded; one queued but not begun is taken off the
    // queue instead (the caller decodes it). True when it is then ready.
    bool waitFor(const QString &path);
    // True while the picture at path is queued or being decoded: decoded() follows.
    bool decoding(const QString &path);
    // Decodes the picture at path now, on the caller's thread, and holds it as if decoded ahead.
    AheadPicture decodeNow(const QString &path);
    // Forgets everything: drops what is queued and waits for the decodes that are running.
    void cancel();

Q_SIGNALS:
    // The picture at path is ready.
    void decoded(const QString &path);

private:
    struct Entry;
    struct Shared;
    void queue(const QString &path);
    void notifyDecoded(const QString &path, const std::shared_ptr<Entry> &entry);

    QThreadPool pool_;
    std::shared_ptr<Shared> shared_;
    Decoder decoder_;
    Estimator estimate_;
};
