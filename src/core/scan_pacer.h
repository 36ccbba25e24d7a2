#pragma once

#include <QElapsedTimer>
#include <QString>
#include <functional>

// Paces a long scan or walk: its progress goes into a caption at most once per frame, pending
// window events run at most once per frame, and the scan learns when it has been replaced.
// The scans call it per item; it costs a clock read unless a frame has passed.
class ScanPacer {
public:
    using CaptionSink = std::function<void(const QString &caption)>;
    // Runs pending events; false when the scan must stop (a newer command replaced it).
    using EventPump = std::function<bool()>;

    // About 60 frames a second.
    static constexpr int kFrameMs = 16;

    explicit ScanPacer(CaptionSink caption = {}, EventPump pump = {}, int frameMs = kFrameMs);

    // The list being filled holds count entries: "Reading File = count".
    void showCount(int count);
    // Any other progress text: the folder being entered, a folder's top picture.
    void showText(const QString &text);
    // Between items: true to go on. Once it has said false it keeps saying false.
    bool keepGoing();
    bool stopped() const { return stopped_; }
    // Shows the newest progress text now, so the final count is never held back.
    void finish();

    static QString countCaption(int count);

private:
    void showPending();

    CaptionSink caption_;
    EventPump pump_;
    QElapsedTimer sinceFrame_;
    int frameMs_;
    QString pendingText_;
    int pendingCount_ = -1;
    bool pending_ = false;
    bool stopped_ = false;
};
