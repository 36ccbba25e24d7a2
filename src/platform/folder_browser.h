#pragma once

#include <QString>
#include <optional>

class QWidget;

// The title the folder browser shows.
inline const QString kFolderBrowserTitle =
    QStringLiteral("フォルダーをクリックして選択状態にしてから ＯＫ を押してください");

// Asks the user for a folder. Tests substitute their own answer.
class FolderBrowser {
public:
    virtual ~FolderBrowser() = default;
    // The chosen folder's path, or std::nullopt when the user cancelled.
    virtual std::optional<QString> ChooseFolder(QWidget *owner) = 0;
};

// Qt's folder dialog, modal to owner.
class DialogFolderBrowser final : public FolderBrowser {
public:
    std::optional<QString> ChooseFolder(QWidget *owner) override;
};
