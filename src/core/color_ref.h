#pragma once

#include <QColor>
#include <cstdint>

// The colours of the settings are Windows colour values 0x00BBGGRR.
inline QColor ColorFromRef(int32_t ref) {
    return QColor(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF);
}
