/*
 * Parses and edits settings text as raw bytes. IniScanner splits the text into lines and sorts
 * each into a section header, a key or other. Locate walks those lines once to find the first
 * matching section, the key in it, and the place where a new key would go. FindIniValue and
 * SetIniValue both go through Locate with names trimmed of spaces: the first unquotes the value
 * span, the second splices bytes into a copy. Spans index into the caller's text, which must
 * outlive the scanner.
 */
#include "core/ini_text.h"

namespace {

// Line breaks are not blanks, so trimming never crosses a line.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

bool IsLineBreak(char c) {
    return c == '\n' || c == '\r';
}

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Only ASCII letters fold, so bytes above 127 must match exactly; "Main" and "MAIN" match.
bool SameName(QByteArrayView a, QByteArrayView b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    }
    return true;
}

QByteArrayView TrimSpaces(QByteArrayView name) {
    while (!name.isEmpty() && name.front() == ' ')
        name = name.sliced(1);
    while (!name.isEmpty() && name.back() == ' ')
        name.chop(1);
    return name;
}

// Byte positions [begin, end) in the text.
struct Span {
    qsizetype begin = 0;
    qsizetype end = 0;
};

struct Line {
    qsizetype begin; // first byte
    qsizetype end;   // end of the content, before the line break
    qsizetype next;  // first byte of the following line
};

enum class LineKind { Other, Section, Key };

struct Entry {
    LineKind kind = LineKind::Other;
    Span name;
    Span value;
};

class IniScanner {
public:
    explicit IniScanner(QByteArrayView text) : text_(text) {}

    // For "a\r\nb" at 0 this gives end 1 and next 3. At the end of the text next equals end, which
    // Locate takes to mean that the last line has no break.
    Line lineAt(qsizetype begin) const {
        qsizetype end = begin;
        while (end < text_.size() && !IsLineBreak(text_[end]))
            ++end;
        qsizetype next = end;
        if (next < text_.size())
            next += text_.sliced(next).startsWith("\r\n") ? 2 : 1;
        return {begin, end, next};
    }

    // Blank lines give Other. Blanks are trimmed before the first byte is checked, so "  ;x=1" is
    // a comment and "  [S]" is a header. "[ Main ] x" names Main; with no ']', find returns the
    // line end and the name runs to it.
    Entry parse(const Line &line) const {
        const Span content = trimmed({line.begin, line.end});
        if (content.begin == content.end)
            return {};
        const char first = text_[content.begin];
        if (first == '[') {
            const qsizetype close = find(']', content.begin + 1, content.end);
            return {LineKind::Section, trimmed({content.begin + 1, close}), {}};
        }
        const qsizetype equals = find('=', content.begin, content.end);
        if (first == ';' || equals == content.end)
            return {};
        return {LineKind::Key, trimmed({content.begin, equals}),
                trimmed({equals + 1, content.end})};
    }

    QByteArrayView view(Span span) const { return text_.sliced(span.begin, span.end - span.begin); }

private:
    Span trimmed(Span span) const {
        while (span.begin < span.end && IsBlank(text_[span.begin]))
            ++span.begin;
        while (span.end > span.begin && IsBlank(text_[span.end - 1]))
            --span.end;
        return span;
    }

    // Returns end when the byte is absent; callers treat end as not found.
    qsizetype find(char wanted, qsizetype from, qsizetype end) const {
        while (from < end && text_[from] != wanted)
            ++from;
        return from;
    }

    QByteArrayView text_;
};

// Where the first section of a name lies in a text and where a key stands in it.
struct Location {
    bool sectionFound = false;
    qsizetype insertAt = 0;        // after the section's last key line, or after its header
    bool insertNeedsBreak = false; // that line ends the text without a line break
    bool keyFound = false;
    Span value;
};

// inSection starts false, so key lines before any section or in other sections are never matched.
// insertAt moves past the header and each key line of the section, but not past blank or comment
// lines. For "[A]\nx=1\n\n[B]" and a new key, it ends at 8, just after "x=1\n".
Location Locate(QByteArrayView text, QByteArrayView section, QByteArrayView key) {
    const IniScanner scanner(text);
    Location found;
    bool inSection = false;
    const auto markInsertion = [&found](const Line &line) {
        found.insertAt = line.next;
        found.insertNeedsBreak = line.next == line.end;
    };
    for (qsizetype pos = 0; pos < text.size();) {
        const Line line = scanner.lineAt(pos);
        const Entry entry = scanner.parse(line);
        if (entry.kind == LineKind::Section) {
            if (inSection)
                break; // a later section of the same name is ignored
            inSection = SameName(scanner.view(entry.name), section);
            if (inSection) {
                found.sectionFound = true;
                markInsertion(line);
            }
        } else if (inSection && entry.kind == LineKind::Key) {
            if (SameName(scanner.view(entry.name), key)) {
                found.keyFound = true;
                found.value = entry.value;
                // Returning here leaves insertAt unused, since the value is replaced in place.
                return found;
            }
            markInsertion(line);
        }
        pos = line.next;
    }
    return found;
}

// Only a matching pair counts: "a" gives a, "a' stays as it is, and a lone quote is kept because
// the size is under 2.
QByteArrayView Unquoted(QByteArrayView value) {
    const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                        value.back() == value.front();
    return quoted ? value.sliced(1, value.size() - 2) : value;
}

// The first break in the text decides, so a CR followed by LF counts as CR LF.
QByteArray LineBreakOf(QByteArrayView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\n')
            return "\n";
        if (text[i] == '\r')
            return text.sliced(i).startsWith("\r\n") ? "\r\n" : "\r";
    }
    return "\r\n";
}

} // namespace

std::optional<QByteArray> FindIniValue(QByteArrayView text, QByteArrayView section,
                                       QByteArrayView key) {
    const Location found = Locate(text, TrimSpaces(section), TrimSpaces(key));
    if (!found.keyFound)
        return std::nullopt;
    return Unquoted(IniScanner(text).view(found.value)).toByteArray();
}

QByteArray SetIniValue(QByteArrayView text, QByteArrayView section, QByteArrayView key,
                       QByteArrayView value) {
    section = TrimSpaces(section);
    key = TrimSpaces(key);
    const Location found = Locate(text, section, key);
    QByteArray result = text.toByteArray();
    // Only the value bytes change; the key's spelling, the blanks around the value and the line
    // break stay.
    if (found.keyFound)
        return result.replace(found.value.begin, found.value.end - found.value.begin, value);

    const QByteArray lineBreak = LineBreakOf(text);
    const QByteArray keyLine = key.toByteArray() + '=' + value.toByteArray() + lineBreak;
    if (found.sectionFound) {
        // For "[A]" with no break, setting k to v gives "[A]\r\nk=v\r\n".
        const QByteArray before = found.insertNeedsBreak ? lineBreak : QByteArray();
        return result.insert(found.insertAt, before + keyLine);
    }
    // An empty text becomes "[S]" followed by the key line, each ending in CR LF.
    if (!text.isEmpty() && !IsLineBreak(text.back()))
        result += lineBreak;
    return result + '[' + section.toByteArray() + ']' + lineBreak + keyLine;
}
