#pragma once

#include <QString>

class QPushButton;
class QWidget;
struct AppState;

// The caption of the protect manager's password button: "ﾊﾟｽﾜｰﾄﾞの変更" while a password is
// registered, "ﾊﾟｽﾜｰﾄﾞの登録" otherwise.
QString PasswordButtonCaption(bool registered);

// Sets PasswordRegistered from the password file's existence and gives button (when there is
// one) the caption that goes with it.
void RefreshPasswordState(AppState &state, QPushButton *button);

// True when the password file holds typed (case-sensitive, compared as the CP932 bytes that are
// stored); false when it cannot be read.
bool MatchesStoredPassword(const QString &typed);

// Stores password in the password file, making the config folder when needed. False when the
// password or the file could not be written (the old file is then kept).
bool StorePassword(const QString &password);

// Stores password for a registration or change typed into dialog: refuses a password the file
// cannot hold, refreshes the registered state and button, and tells the user when the file could
// not be written. True when the password was stored and the dialog may close.
bool SaveTypedPassword(QWidget *dialog, AppState &state, QPushButton *button,
                       const QString &password);

// Registering or changing to a password the password file cannot hold faithfully is refused
// with this message.
QString UnusablePasswordMessage();

// Shown when the password file could not be written or removed; the dialog stays open.
QString PasswordFileFailedMessage();
