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
    virtual std::optional<QString> chooseFolder(QWidget *owner) = 0;
    // The same under another title (the protect manager asks in words of its own). An answer a
    // test makes up need not look at the title.
    virtual std::optional<QString> chooseFolderTitled(QWidget *owner, const QString &title) {
        Q_UNUSED(title);
        return chooseFolder(owner);
    }
};

// Qt's folder dialog, modal to owner. It opens at the folder chosen last through this browser,
// or at the home folder the first time or when that folder is gone.
class DialogFolderBrowser final : public FolderBrowser {
public:
    std::optional<QString> chooseFolder(QWidget *owner) override;
    std::optional<QString> chooseFolderTitled(QWidget *owner, const QString &title) override;

private:
    QString startFolder() const;

    QString lastChosen_;
};
