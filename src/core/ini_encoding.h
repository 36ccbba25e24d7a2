#pragma once

#include <QByteArray>

// How a settings file's bytes are stored. Windows Notepad saves "Unicode" files as UTF-16 with a
// byte-order mark, and the Windows profile functions read those as text; every other file is
// taken as bytes (a UTF-8 byte-order mark is then part of the first line, as on Windows).
enum class IniEncoding { Bytes, Utf16LittleEndian, Utf16BigEndian };

// The file's encoding, by its byte-order mark.
IniEncoding IniEncodingOf(const QByteArray &raw);

// The text of a file as the byte rules of the profile functions take it: UTF-16 (its mark
// dropped) becomes UTF-8; bytes stay as they are.
QByteArray DecodeIniText(const QByteArray &raw, IniEncoding encoding);

// The bytes that store text (UTF-8) in encoding, with its byte-order mark.
QByteArray EncodeIniText(const QByteArray &text, IniEncoding encoding);
