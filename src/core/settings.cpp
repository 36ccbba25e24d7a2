#include "core/settings.h"

#include "core/app_state.h"
#include "core/ini_file.h"
#include "core/number_text.h"
#include "platform/config_paths.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMinEdge = 64;            // smallest cell and strip picture edge taken at load
constexpr int kGridWidthAllowance = 25; // part of the usable width the grid cannot use
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kBlack = 0;
constexpr int kFileKinds = 3; // bmp, gif, jpg

// An empty value gives the default; a number text that fits gives its conversion; any other
// text leaves the variable as it was.
void LoadInteger(const AppState &state, const QString &key, int &variable, int defaultValue,
                 Rounding rounding) {
    const QString text = ReadIniValue(kSettingsSection, key, state.IniFile);
    if (text.isEmpty())
        variable = defaultValue;
    else if (const std::optional<int16_t> value = TextToInteger(text, rounding))
        variable = *value;
}

void LoadColor(const AppState &state, const QString &key, int32_t &variable, int32_t defaultValue) {
    const QString text = ReadIniValue(kSettingsSection, key, state.IniFile);
    if (text.isEmpty())
        variable = defaultValue;
    else if (const std::optional<int32_t> value = TextToLong(text, Rounding::Nearest))
        variable = *value;
}

// At least 64, then at most half the grid's width so that two cells fit side by side.
void BoundCellEdge(int &edge, int usableWidth) {
    const int largest = int(std::floor((usableWidth - kGridWidthAllowance) / 2.0));
    edge = std::max(edge, kMinEdge);
    edge = std::min(edge, largest);
}

} // namespace

void LoadSettings(AppState &state) {
    state.IniFile = SettingsFilePath();
    LoadInteger(state, QStringLiteral("Scale"), state.Scale[0], 96, Rounding::Nearest);
    BoundCellEdge(state.Scale[0], state.UsableWidth);
    LoadInteger(state, QStringLiteral("Scale1"), state.Scale[1], 128, Rounding::Nearest);
    BoundCellEdge(state.Scale[1], state.UsableWidth);
    LoadInteger(state, QStringLiteral("Interval"), state.Interval, 1000, Rounding::Floor);
    LoadInteger(state, QStringLiteral("Saidai"), state.Saidai, 0, Rounding::Floor);
    LoadInteger(state, QStringLiteral("D_Pre"), state.D_Pre, 0, Rounding::Floor);
    LoadInteger(state, QStringLiteral("Hozon_P"), state.Hozon_P, 0, Rounding::Floor);
    LoadInteger(state, QStringLiteral("Drag"), state.Drag, 0, Rounding::Floor);
    LoadInteger(state, QStringLiteral("Disp"), state.Disp, 0, Rounding::Floor);
    LoadColor(state, QStringLiteral("back_Color"), state.Colors[0], kWhite);
    LoadColor(state, QStringLiteral("Moji_Color"), state.Colors[1], kBlack);
    LoadInteger(state, QStringLiteral("Pre_Size"), state.Pre_Size, 128, Rounding::Floor);
    state.Pre_Size = std::max(state.Pre_Size, kMinEdge);
    LoadInteger(state, QStringLiteral("PrePos"), state.PrePos, 1, Rounding::Floor);
    LoadInteger(state, QStringLiteral("Maisu_Max"), state.Maisu_Max, 10, Rounding::Floor);
    LoadInteger(state, QStringLiteral("Maisu_Limit"), state.Maisu_Limit, 0, Rounding::Floor);
    for (int kind = 0; kind < kFileKinds; ++kind) {
        LoadInteger(state, QStringLiteral("File_Kind") + QString::number(kind),
                    state.File_Kind[kind], 1, Rounding::Floor);
    }
    LoadInteger(state, QStringLiteral("Sel_Opt"), state.Sel_Opt, 0, Rounding::Floor);
    state.FileList.clear();
}

void WriteSetting(const AppState &state, const QString &key, int value) {
    WriteIniValue(kSettingsSection, key, QString::number(value), state.IniFile);
}
