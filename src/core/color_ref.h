#pragma once

#include <QColor>
#include <cstdint>

// The colours of the settings are Windows colour values 0x00BBGGRR.
inline QColor ColorFromRef(int32_t ref) {
    return QColor(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF);
}

// The Windows colour value of a colour (its alpha is dropped).
inline int32_t RefFromColor(const QColor &color) {
    return int32_t(color.red()) | int32_t(color.green()) << 8 | int32_t(color.blue()) << 16;
}
