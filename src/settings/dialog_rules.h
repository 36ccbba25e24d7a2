#pragma once

// The arithmetic of the settings dialog: the ranges of its scroll bars and the numbers its
// labels show. Everything is in pixels, milliseconds or counts; "\" below is integer division.

// A scroll bar's range and steps. The maximum is never below the minimum, so a screen too
// narrow for the usual range leaves the bar with its minimum as the only value.
struct BarRange {
    int minimum = 0;
    int maximum = 0;
    int smallStep = 1;
    int largeStep = 1;
};

// The two cell-size bars: 64 up to UsableWidth / 2 - 16 (nearest, ties to even).
BarRange CellSizeBar(int usableWidth);
// The page-count bar: 2..60.
BarRange PageCountBar();
// The slide-show interval bar: 1000..10000 ms in steps of 1000.
BarRange IntervalBar();
// The strip thumbnail-size bar: 64 up to the screen width \ 5.
BarRange StripSizeBar(int screenWidth);

// The value the bar takes for a stored value: the nearest end of the range for one outside it.
int ValueOnBar(int value, const BarRange &bar);

// "←": the largest cell size from value up to maximum that keeps value's cells per row of the
// main grid (CellsPerRow).
int FitCellSizeToRow(int value, int maximum, int usableWidth);

// The whole seconds shown for an interval in milliseconds.
int IntervalSeconds(int intervalMs);
