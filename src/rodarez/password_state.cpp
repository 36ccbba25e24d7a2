/*
 * Connects the password store to the application state and the manager's password button. Every
 * check and save goes through the one password file path. A save attempt refreshes the registered
 * flag and the caption whether or not the write succeeds.
 */
#include "rodarez/password_state.h"

#include "core/app_state.h"
#include "platform/config_paths.h"
#include "rodarez/password_store.h"
#include "rodarez/rodarez_message.h"

#include <QPushButton>

QString PasswordButtonCaption(bool registered) {
    return registered ? QStringLiteral("ﾊﾟｽﾜｰﾄﾞの変更") : QStringLiteral("ﾊﾟｽﾜｰﾄﾞの登録");
}

void RefreshPasswordState(AppState &state, QPushButton *button) {
    state.PasswordRegistered = IsPasswordRegistered(PasswordFilePath());
    if (button)
        button->setText(PasswordButtonCaption(state.PasswordRegistered));
}

bool MatchesStoredPassword(const QString &typed) {
    return StoredPasswordIs(PasswordFilePath(), typed);
}

bool StorePassword(const QString &password) {
    // The folder is made first, and a failure there stops the write from being tried at all.
    return EnsureConfigFolder() && WriteStoredPassword(PasswordFilePath(), password);
}

QString UnusablePasswordMessage() {
    return QStringLiteral("このﾊﾟｽﾜｰﾄﾞには使えない文字が含まれています。");
}

QString PasswordFileFailedMessage() {
    return QStringLiteral("ﾊﾟｽﾜｰﾄﾞﾌｧｲﾙを変更できませんでした。");
}

bool SaveTypedPassword(QWidget *dialog, AppState &state, QPushButton *button,
                       const QString &password) {
    if (!IsStorablePassword(password)) {
        ShowRodarezMessage(dialog, UnusablePasswordMessage());
        return false;
    }
    const bool stored = StorePassword(password);
    // This refresh runs even after a failed write, so the flag and caption still match the file on
    // disk: a kept old file leaves the password registered.
    RefreshPasswordState(state, button);
    if (!stored)
        ShowRodarezMessage(dialog, PasswordFileFailedMessage());
    return stored;
}
