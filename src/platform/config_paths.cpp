/*
 * Builds the paths of the program's folder and files under the XDG config base, and creates that
 * folder with owner-only access.
 */
#include "platform/config_paths.h"

#include <QDir>
#include <sys/stat.h>

QString ConfigFolderPath() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules require.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/Lumora_Rodarez");
}

QString SettingsFilePath() {
    return ConfigFolderPath() + QStringLiteral("/Lumora_Rodarez.ini");
}

QString PasswordFilePath() {
    return ConfigFolderPath() + QStringLiteral("/Lumora_Rodarez.dat");
}

bool EnsureConfigFolder() {
    const QString folder = ConfigFolderPath();
    if (QFileInfo(folder).isDir())
        return true;
    const QString parent = QFileInfo(folder).path();
    // The parents are made with the default mode; only the last folder gets 0700 through mkdir.
    if (!QDir().mkpath(parent))
        return false;
    // When mkdir fails, the isDir check still succeeds if another process made the folder
    // meanwhile.
    return ::mkdir(QFile::encodeName(folder).constData(), 0700) == 0 || QFileInfo(folder).isDir();
}
