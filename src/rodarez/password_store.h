#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The one user password that guards protecting and unprotecting. It is kept in the password
// file as one line: a double quote, the scrambled password in CP932 bytes, a double quote, CR LF.
// A password is registered exactly when that file exists.

// The fixed key of the scrambling.
inline constexpr char kScrambleKey[] = "KQXRT73958";

// The digit mixed into the character at position (1-based; the key repeats every 10 characters):
// the leading decimal digit of the key character's code.
int ScrambleDigit(qsizetype position);

// Mixes the key into CP932 text: each character's code is XORed with its position's digit; a
// double-byte character changes only its low (second) byte. Applying it twice gives the input back.
QByteArray ScramblePassword(const QByteArray &cp932);

// True when password can be stored and read back unchanged: its CP932 form reads back as exactly
// the text typed (no character is stored as a look-alike) and the scrambled form holds no double
// quote (the file has no escape for one).
bool IsStorablePassword(const QString &password);

// The password stored in file (the first double-quoted field, unscrambled); std::nullopt when the
// file is missing, unreadable, has no complete field, or the field is not CP932 text.
std::optional<QString> ReadStoredPassword(const QString &file);

// True when typed, in CP932 bytes, is exactly the password stored in file. Bytes are compared, not
// text, so that a password stored with a look-alike character (by an older build or the Windows
// program) still matches what its owner types. False when file cannot be read.
bool StoredPasswordIs(const QString &file, const QString &typed);

// Stores password in file (mode 0600), replacing it as a whole. False, with the old file kept,
// when the password is not storable or the file cannot be written.
bool WriteStoredPassword(const QString &file, const QString &password);

// Removes the password file. True when no password file is left.
bool DeleteStoredPassword(const QString &file);

// A password is registered exactly when its file exists.
bool IsPasswordRegistered(const QString &file);
