#pragma once

#include "core/setting_keys.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

struct AppState;

// What the settings dialog shows and what its OK writes: one value per control.
struct DialogValues {
    std::array<int, 2> Scale{};      // cell edges of the main and the sub-list grid
    std::array<int32_t, 2> Colors{}; // background and text colour, 0x00BBGGRR
    int Pre_Size = 0;
    int PrePos = 0; // strip side
    int Interval = 0;
    int D_Pre = 0;       // strip choice
    int Drag = 0;        // drop choice
    int Disp = 0;        // action choice
    int Maisu_Limit = 0; // paging choice
    int Maisu_Max = 0;
    std::array<int, 3> File_Kind{}; // picture kinds

    bool operator==(const DialogValues &) const = default;
};

// Opening bounds: a cell size or strip thumbnail size that its bar cannot show is set, in
// memory, to the bar's nearest end. They hold even when the dialog is cancelled.
void ApplyOpeningBounds(AppState &state);

// The values the dialog opens with. A stored value no control can show is shown as the one the
// program acts on: bars take their nearest end, colours their low 24 bits, a two-way option
// other than 0 its second choice, a three-way option outside 0..2 its first, a picture kind
// other than 1 an empty box.
DialogValues ShownValues(const AppState &state);

// True when accepting values changes the main grid's layout: its cell size or its paging.
bool IsLayoutChange(const AppState &state, const DialogValues &values);

struct ViewerFlags {
    bool ManualView = false;
    bool AutoShow = false;
};
// The viewer flags that follow the action choice: 0 none, 1 automatic show, 2 manual show.
ViewerFlags ViewerFlagsForAction(int disp);

// The settings keys OK writes, in the order it writes them, with their values.
std::vector<std::pair<Setting, int>> DialogKeys(const DialogValues &values);

// OK: marks the settings accepted (and the layout changed when it does), writes every key,
// takes the values into memory, sets the viewer flags and goes back to the first page.
void AcceptDialogValues(AppState &state, const DialogValues &values);
