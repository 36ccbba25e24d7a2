#include "platform/folder_browser.h"

#include <QFileDialog>

std::optional<QString> DialogFolderBrowser::ChooseFolder(QWidget *owner) {
    const QString folder = QFileDialog::getExistingDirectory(owner, kFolderBrowserTitle);
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}
