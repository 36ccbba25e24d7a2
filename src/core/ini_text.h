#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

// The rules by which the Windows profile functions read and change the bytes of an
// initialisation file, so that files written on Windows or edited by hand carry over:
// - Lines end with CR LF, LF or a lone CR.
// - A line whose first non-blank byte is '[' starts a section; its name runs to the first ']'
//   (or the line end) and is trimmed; the rest of the line is ignored.
// - A line holding '=' is a key: the name before the first '=' and the value after it are
//   trimmed of blanks (space, tab, vertical tab, form feed). Lines starting with ';' are comments;
//   lines without '=' and lines before the first section belong to no key.
// - Names match without regard to ASCII case; only the first section of a name counts, and in
//   it only the first key of a name. Names asked for are trimmed of spaces.

// The value of key in section, with one pair of enclosing matching quotes (" or ') removed;
// nullopt when the section or the key is missing.
std::optional<QByteArray> FindIniValue(QByteArrayView text, QByteArrayView section,
                                       QByteArrayView key);

// The text with key set to value. An existing value is replaced in place; a new key goes on a
// line of its own after the last key of its section (after the section line when it has none), so
// blank lines and comments before the next section stay there; a new section goes at the end.
// New lines end like the text's first line (CR LF when it has no line end). All else stays.
QByteArray SetIniValue(QByteArrayView text, QByteArrayView section, QByteArrayView key,
                       QByteArrayView value);
