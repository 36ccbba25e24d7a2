#include "core/settings.h"

#include "core/app_state.h"
#include "core/ini_file.h"
#include "core/number_text.h"
#include "core/setting_keys.h"
#include "platform/config_paths.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMinEdge = 64;            // smallest cell and strip picture edge taken at load
constexpr int kGridWidthAllowance = 25; // part of the usable width the grid cannot use

// An empty value gives the default; a number text that fits gives its conversion; any other
// text leaves the variable as it was.
void LoadKey(AppState &state, const SettingKey &key) {
    int32_t &variable = key.variable(state);
    const QString text = ReadIniValue(kSettingsSection, SettingName(key.setting), state.IniFile);
    if (text.isEmpty()) {
        variable = key.defaultValue;
    } else if (key.colour) {
        if (const std::optional<int32_t> value = TextToLong(text, key.rounding))
            variable = *value;
    } else if (const std::optional<int16_t> value = TextToInteger(text, key.rounding)) {
        variable = *value;
    }
}

void ApplyBound(int32_t &value, SettingBound bound, int usableWidth) {
    switch (bound) {
    case SettingBound::None:
        break;
    case SettingBound::CellEdge:
        // At least 64, then at most half the grid's width so that two cells fit side by side.
        value = std::max(value, kMinEdge);
        value = std::min(value, int(std::floor((usableWidth - kGridWidthAllowance) / 2.0)));
        break;
    case SettingBound::StripEdge:
        value = std::max(value, kMinEdge);
        break;
    }
}

} // namespace

void LoadSettings(AppState &state) {
    state.IniFile = SettingsFilePath();
    for (const SettingKey &key : SettingKeys()) {
        LoadKey(state, key);
        ApplyBound(key.variable(state), key.bound, state.UsableWidth);
    }
    state.FileList.clear();
}

void WriteSetting(const AppState &state, Setting setting, int value) {
    WriteIniValue(kSettingsSection, WrittenSettingName(setting), QString::number(value),
                  state.IniFile);
}
