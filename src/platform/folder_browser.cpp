#include "platform/folder_browser.h"

#include <QFileDialog>

std::optional<QString> DialogFolderBrowser::ChooseFolder(QWidget *owner) {
    return ChooseFolderTitled(owner, kFolderBrowserTitle);
}

std::optional<QString> DialogFolderBrowser::ChooseFolderTitled(QWidget *owner,
                                                               const QString &title) {
    const QString folder = QFileDialog::getExistingDirectory(owner, title);
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}
