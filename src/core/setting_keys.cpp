/*
 * Holds the settings file's keys as one constant table, with one row per Setting value. Each row
 * gives the key's spellings, default, rounding, colour flag and bound, and a function that returns
 * the AppState variable it fills. LoadSettings walks SettingKeys() in table order, reading each
 * key and then bounding it by the usable width; WriteSetting reaches a key's written spelling
 * through KeyOf. A compile-time check keeps the rows in Setting order, so a Setting value indexes
 * the table directly. For example, Scale's default of 96 on a usable width of 1000 stays 96,
 * because the cell bound caps it at floor(975 / 2) = 487.
 */
#include "core/setting_keys.h"

#include "core/app_state.h"

namespace {

// Defaults of the two rows marked as colours, which LoadKey converts as 32-bit values instead of
// 16-bit numbers.
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kBlack = 0;

// clang-format off
constexpr std::array<SettingKey, kSettingCount> kKeys = {{
    {Setting::Scale,       "Scale",       "Scale",       96,     Rounding::Nearest, false, SettingBound::CellEdge, [](AppState &s) -> int32_t & { return s.Scale[0]; }},
    {Setting::Scale1,      "Scale1",      "Scale1",      128,    Rounding::Nearest, false, SettingBound::CellEdge, [](AppState &s) -> int32_t & { return s.Scale[1]; }},
    {Setting::Interval,    "Interval",    "Interval",    1000,   Rounding::Floor,   false, SettingBound::None, [](AppState &s) -> int32_t & { return s.Interval; }},
    {Setting::Saidai,      "Saidai",      "Saidai",      0,      Rounding::Floor,   false, SettingBound::None, [](AppState &s) -> int32_t & { return s.Saidai; }},
    {Setting::D_Pre,       "D_Pre",       "D_Pre",       0,      Rounding::Floor,   false, SettingBound::None, [](AppState &s) -> int32_t & { return s.D_Pre; }},
    {Setting::Hozon_P,     "Hozon_P",     "Hozon_P",     0,      Rounding::Floor,   false, SettingBound::None, [](AppState &s) -> int32_t & { return s.Hozon_P; }},
    {Setting::Drag,        "Drag",        "Drag",        0,      Rounding::Floor,   false, SettingBound::None, [](AppState &s) -> int32_t & { return s.Drag; }},
    {Setting::Disp,        "Disp",        "Disp",        0,      Rounding::Floor,   false, SettingBound::None, [](AppState &s) -> int32_t & { return s.Disp; }},
    // Read as "back_Color" and written as "Back_Color", as the Windows program does; the file's
    // keys match in any case, so both spellings name one key.
    {Setting::BackColor,   "back_Color",  "Back_Color",  kWhite, Rounding::Nearest, true,  SettingBound::None, [](AppState &s) -> int32_t & { return s.Colors[0]; }},
    {Setting::MojiColor,   "Moji_Color",  "Moji_Color",  kBlack, Rounding::Nearest, true,  SettingBound::None, [](AppState &s) -> int32_t & { return s.Colors[1]; }},
    {Setting::Pre_Size,    "Pre_Size",    "Pre_Size",    128,    Rounding::Floor,   false, SettingBound::StripEdge, [](AppState &s) -> int32_t & { return s.Pre_Size; }},
    {Setting::PrePos,      "PrePos",      "PrePos",      1,      Rounding::Floor,   false, SettingBound::None, [](AppState &s) -> int32_t & { return s.PrePos; }},
    {Setting::Maisu_Max,   "Maisu_Max",   "Maisu_Max",   10,     Rounding::Floor,   false, SettingBound::None, [](AppState &s) -> int32_t & { return s.Maisu_Max; }},
    {Setting::Maisu_Limit, "Maisu_Limit", "Maisu_Limit", 0,      Rounding::Floor,   false, SettingBound::None, [](AppState &s) -> int32_t & { return s.Maisu_Limit; }},
    {Setting::File_Kind0,  "File_Kind0",  "File_Kind0",  1,      Rounding::Floor,   false, SettingBound::None, [](AppState &s) -> int32_t & { return s.File_Kind[0]; }},
    {Setting::File_Kind1,  "File_Kind1",  "File_Kind1",  1,      Rounding::Floor,   false, SettingBound::None, [](AppState &s) -> int32_t & { return s.File_Kind[1]; }},
    {Setting::File_Kind2,  "File_Kind2",  "File_Kind2",  1,      Rounding::Floor,   false, SettingBound::None, [](AppState &s) -> int32_t & { return s.File_Kind[2]; }},
    {Setting::Sel_Opt,     "Sel_Opt",     "Sel_Opt",     0,      Rounding::Floor,   false, SettingBound::None, [](AppState &s) -> int32_t & { return s.Sel_Opt; }},
}};
// clang-format on

constexpr bool IndexedBySetting() {
    // KeyOf indexes kKeys by the enum's value, so a row out of place would hand back another key's
    // spellings, default and variable.
    for (int i = 0; i < kSettingCount; ++i)
        if (int(kKeys[i].setting) != i)
            return false;
    return true;
}
static_assert(IndexedBySetting(), "the settings table must list every key in Setting order");

} // namespace

const std::array<SettingKey, kSettingCount> &SettingKeys() {
    return kKeys;
}

// No range check: setting must be one of the Setting values, which the table covers one to one.
const SettingKey &KeyOf(Setting setting) {
    return kKeys[int(setting)];
}

QString SettingName(Setting setting) {
    return QString::fromLatin1(KeyOf(setting).name);
}

// Differs from SettingName only for BackColor, whose written spelling starts with a capital
// letter.
QString WrittenSettingName(Setting setting) {
    return QString::fromLatin1(KeyOf(setting).writtenName);
}
