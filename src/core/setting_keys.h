#pragma once

#include "core/number_text.h"

#include <QString>
#include <array>
#include <cstdint>

struct AppState;

// Every key of the settings file, in the order LoadSettings reads them.
enum class Setting {
    Scale,
    Scale1,
    Interval,
    Saidai,
    D_Pre,
    Hozon_P,
    Drag,
    Disp,
    BackColor,
    MojiColor,
    Pre_Size,
    PrePos,
    Maisu_Max,
    Maisu_Limit,
    File_Kind0,
    File_Kind1,
    File_Kind2,
    Sel_Opt,
};
inline constexpr int kSettingCount = int(Setting::Sel_Opt) + 1;

// How a stored value is held to what the windows can use once it is read.
enum class SettingBound {
    None,
    CellEdge,  // at least 64, at most half the grid's width so that two cells fit a row
    StripEdge, // at least 64
};

// One key: its spelling, its default, how its text is converted and bounded, and the variable
// of the program's state that holds it.
struct SettingKey {
    Setting setting;
    const char *name;        // as read (any case matches)
    const char *writtenName; // as the settings dialog writes it
    int32_t defaultValue;
    Rounding rounding;
    bool colour; // a 32-bit colour value, not a 16-bit number
    SettingBound bound;
    int32_t &(*variable)(AppState &state);
};

// The whole table, indexed by Setting.
const std::array<SettingKey, kSettingCount> &SettingKeys();
const SettingKey &KeyOf(Setting setting);
QString SettingName(Setting setting);
QString WrittenSettingName(Setting setting);
