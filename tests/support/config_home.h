#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// Points an XDG base folder variable at a fresh temporary folder for the object's life, so that a
// test never reads or writes the user's real files. The previous value comes back afterwards.
class ScopedXdgHome {
public:
    explicit ScopedXdgHome(const char *variable);
    ~ScopedXdgHome();
    ScopedXdgHome(const ScopedXdgHome &) = delete;
    ScopedXdgHome &operator=(const ScopedXdgHome &) = delete;

    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    const char *variable_;
    bool hadPrevious_;
    QByteArray previous_;
};

// XDG_CONFIG_HOME: the settings and password files.
class ScopedConfigHome : public ScopedXdgHome {
public:
    ScopedConfigHome() : ScopedXdgHome("XDG_CONFIG_HOME") {}
};

// XDG_CACHE_HOME: the shared thumbnail cache.
class ScopedCacheHome : public ScopedXdgHome {
public:
    ScopedCacheHome() : ScopedXdgHome("XDG_CACHE_HOME") {}
};
