// The password file reader on any file, and the CP932 conversions on any bytes and text: CP932
// text decoded and encoded again decodes to the same text, and every password the program
// accepts is stored, read back equal and matches itself.
//
// Input: the bytes of a password file; the same bytes as CP932 text and as UTF-8 text are also
// tried as passwords.

#include "fuzz_support.h"
#include "platform/cp932.h"
#include "rodarez/password_store.h"

namespace {

void CheckCp932RoundTrip(const QByteArray &bytes) {
    const std::optional<QString> text = FromCp932(bytes);
    if (!text)
        return;
    const std::optional<QByteArray> again = ToCp932(*text);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(FromCp932(*again) == text);
}

void CheckStoredPassword(const QString &password) {
    const QString file = FuzzPath(QStringLiteral("password.dat"));
    if (!IsStorablePassword(password)) {
        FUZZ_CHECK(WriteStoredPassword(file, QStringLiteral("old")));
        FUZZ_CHECK(!WriteStoredPassword(file, password));
        FUZZ_CHECK(ReadStoredPassword(file) == QStringLiteral("old")); // the old one stays
        return;
    }
    FUZZ_CHECK(WriteStoredPassword(file, password));
    FUZZ_CHECK(ReadStoredPassword(file) == password);
    FUZZ_CHECK(StoredPasswordIs(file, password));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes = FuzzBytes(data, size);
    const QString file = WriteFuzzFile(QStringLiteral("password.dat"), bytes);
    if (const std::optional<QString> stored = ReadStoredPassword(file))
        FUZZ_CHECK(ToCp932(*stored).has_value());
    CheckCp932RoundTrip(bytes);
    if (const std::optional<QString> text = FromCp932(bytes))
        CheckStoredPassword(*text);
    CheckStoredPassword(QString::fromUtf8(bytes));
    return 0;
}
