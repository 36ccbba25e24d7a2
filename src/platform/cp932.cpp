#include "platform/cp932.h"

#include <cerrno>
#include <iconv.h>

namespace {

constexpr char kCp932[] = "CP932";
constexpr char kUtf8[] = "UTF-8";

// One conversion through the C library's converter; nullopt on any byte it cannot convert.
// outputBound must be enough for the whole result (no second round is made).
std::optional<QByteArray> Convert(const char *to, const char *from, const QByteArray &input,
                                  qsizetype outputBound) {
    iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    QByteArray output(outputBound, '\0');
    char *in = const_cast<char *>(input.constData());
    size_t inLeft = size_t(input.size());
    char *out = output.data();
    size_t outLeft = size_t(output.size());
    const bool converted = iconv(converter, &in, &inLeft, &out, &outLeft) != size_t(-1) &&
                           iconv(converter, nullptr, nullptr, &out, &outLeft) != size_t(-1);
    iconv_close(converter);
    if (!converted || inLeft != 0)
        return std::nullopt;
    output.truncate(output.size() - qsizetype(outLeft));
    return output;
}

// A CP932 character is never longer than its UTF-8 form; a UTF-8 character is at most three
// bytes for each CP932 byte.
constexpr qsizetype kSlack = 16;
constexpr qsizetype kUtf8BytesPerCp932Byte = 3;

} // namespace

std::optional<QByteArray> ToCp932(const QString &text) {
    const QByteArray utf8 = text.toUtf8();
    return Convert(kCp932, kUtf8, utf8, utf8.size() + kSlack);
}

std::optional<QString> FromCp932(const QByteArray &bytes) {
    const auto utf8 = Convert(kUtf8, kCp932, bytes, bytes.size() * kUtf8BytesPerCp932Byte + kSlack);
    if (!utf8)
        return std::nullopt;
    return QString::fromUtf8(*utf8);
}
