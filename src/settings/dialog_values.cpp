/*
 * Moves values between AppState and the settings dialog. ShownValues clamps and normalises stored
 * values for display without touching state. ApplyOpeningBounds, by contrast, changes state itself
 * before the dialog opens. AcceptDialogValues writes every key through WriteSetting and then
 * copies the values into memory.
 */
#include "settings/dialog_values.h"

#include "core/app_state.h"
#include "core/settings.h"
#include "core/state_values.h"
#include "platform/config_paths.h"
#include "settings/dialog_rules.h"

namespace {

// Colours keep only their low 24 bits; any higher bits are dropped both on show and on write.
constexpr int32_t kColorBits = 0xFFFFFF;
constexpr int kPagingChoices = 3;
constexpr int kActionChoices = 3;

// Options the program reads as "0 or anything else".
int TwoWayChoice(int value) {
    return value == 0 ? 0 : 1;
}

// Options the program reads as 0, 1 or 2; another value shows and is written as 0.
int ChoiceOf(int value, int choices) {
    return value >= 0 && value < choices ? value : 0;
}

// Scans include a kind only when its entry is exactly 1.
int KindTicked(int value) {
    return value == 1 ? 1 : 0;
}

} // namespace

void ApplyOpeningBounds(AppState &state) {
    const BarRange cellBar = CellSizeBar(state.UsableWidth);
    // Only the two cell sizes and the strip size are clamped in state; every other value is
    // normalised only in the shown copy.
    for (int &scale : state.Scale)
        scale = ValueOnBar(scale, cellBar);
    state.Pre_Size = ValueOnBar(state.Pre_Size, StripSizeBar(state.ScreenWidth));
}

DialogValues ShownValues(const AppState &state) {
    DialogValues values;
    const BarRange cellBar = CellSizeBar(state.UsableWidth);
    for (int r = 0; r < 2; ++r) {
        values.Scale[r] = ValueOnBar(state.Scale[r], cellBar);
        // Colours are masked, not range-checked.
        values.Colors[r] = state.Colors[r] & kColorBits;
    }
    values.Pre_Size = ValueOnBar(state.Pre_Size, StripSizeBar(state.ScreenWidth));
    values.PrePos = TwoWayChoice(state.PrePos);
    values.Interval = ValueOnBar(state.Interval, IntervalBar());
    values.D_Pre = TwoWayChoice(state.D_Pre);
    values.Drag = TwoWayChoice(state.Drag);
    values.Disp = ChoiceOf(state.Disp, kActionChoices);
    values.Maisu_Limit = ChoiceOf(state.Maisu_Limit, kPagingChoices);
    values.Maisu_Max = ValueOnBar(state.Maisu_Max, PageCountBar());
    for (int kind = 0; kind < 3; ++kind)
        values.File_Kind[kind] = KindTicked(state.File_Kind[kind]);
    return values;
}

bool IsLayoutChange(const AppState &state, const DialogValues &values) {
    // Compares against state as it stands, so it must run before AcceptDialogValues copies the
    // values in. The sub-list cell size is not counted.
    return values.Scale[0] != state.Scale[0] || values.Maisu_Limit != state.Maisu_Limit ||
           values.Maisu_Max != state.Maisu_Max;
}

ViewerFlags ViewerFlagsForAction(int disp) {
    switch (disp) {
    case kOpenAutoShow:
        return {false, true};
    case kOpenViewer:
        return {true, true};
    default:
        // Choice 0 and any value outside the known choices clear both flags.
        return {false, false};
    }
}

// Hozon_P and Sel_Opt are always written as 0, whatever the dialog held.
std::vector<std::pair<Setting, int>> DialogKeys(const DialogValues &v) {
    return {
        {Setting::Scale, v.Scale[0]},
        {Setting::Scale1, v.Scale[1]},
        {Setting::BackColor, v.Colors[0]},
        {Setting::MojiColor, v.Colors[1]},
        {Setting::Pre_Size, v.Pre_Size},
        {Setting::PrePos, v.PrePos},
        {Setting::Interval, v.Interval},
        {Setting::D_Pre, v.D_Pre},
        {Setting::Hozon_P, 0},
        {Setting::Drag, v.Drag},
        {Setting::Disp, v.Disp},
        {Setting::Maisu_Limit, v.Maisu_Limit},
        {Setting::Maisu_Max, v.Maisu_Max},
        {Setting::File_Kind0, v.File_Kind[0]},
        {Setting::File_Kind1, v.File_Kind[1]},
        {Setting::File_Kind2, v.File_Kind[2]},
        {Setting::Sel_Opt, 0},
    };
}

void AcceptDialogValues(AppState &state, const DialogValues &values) {
    // IniFile is set before any WriteSetting call below.
    state.IniFile = SettingsFilePath();
    state.SettingsAccepted = true;
    if (IsLayoutChange(state, values))
        state.LayoutChanged = true;
    for (const auto &[key, value] : DialogKeys(values))
        WriteSetting(state, key, value);

    state.Scale = values.Scale;
    state.Colors = values.Colors;
    state.Pre_Size = values.Pre_Size;
    state.PrePos = values.PrePos;
    state.Interval = values.Interval;
    state.D_Pre = values.D_Pre;
    state.Hozon_P = 0;
    state.Drag = values.Drag;
    state.Disp = values.Disp;
    state.Maisu_Limit = values.Maisu_Limit;
    state.Maisu_Max = values.Maisu_Max;
    const ViewerFlags flags = ViewerFlagsForAction(values.Disp);
    state.ManualView = flags.ManualView;
    state.AutoShow = flags.AutoShow;
    state.File_Kind = values.File_Kind;
    state.Sel_Opt = 0;
    // Every OK sends the main grid back to its first page.
    state.PageStart = 0;
}
