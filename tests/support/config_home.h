#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// Points XDG_CONFIG_HOME at a fresh temporary folder for the object's life, so that a test never
// reads or writes the real settings and password files. The previous value comes back afterwards.
class ScopedConfigHome {
public:
    ScopedConfigHome();
    ~ScopedConfigHome();
    ScopedConfigHome(const ScopedConfigHome &) = delete;
    ScopedConfigHome &operator=(const ScopedConfigHome &) = delete;

    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    bool hadPrevious_;
    QByteArray previous_;
};
