#pragma once

class QUrl;

// The desktop's "open" for an address. Tests put their own in its place.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Hands url to the desktop; false when nothing could open it.
    virtual bool openUrl(const QUrl &url) = 0;
};

// QDesktopServices::openUrl: the person's browser or file viewer.
class SystemUrlOpener : public UrlOpener {
public:
    bool openUrl(const QUrl &url) override;
};
