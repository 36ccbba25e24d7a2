/*
 * Shows Qt's folder dialog and remembers the last folder the user chose, so that the next dialog
 * opens there.
 */
#include "platform/folder_browser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

std::optional<QString> DialogFolderBrowser::chooseFolder(QWidget *owner) {
    return chooseFolderTitled(owner, kFolderBrowserTitle);
}

std::optional<QString> DialogFolderBrowser::chooseFolderTitled(QWidget *owner,
                                                               const QString &title) {
    const QString folder = QFileDialog::getExistingDirectory(owner, title, startFolder());
    // An empty answer means the user cancelled, and lastChosen_ keeps the earlier folder.
    if (folder.isEmpty())
        return std::nullopt;
    lastChosen_ = folder;
    return folder;
}

QString DialogFolderBrowser::startFolder() const {
    if (!lastChosen_.isEmpty() && QFileInfo(lastChosen_).isDir())
        return lastChosen_;
    return QDir::homePath();
}
