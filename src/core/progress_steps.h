#pragma once

#include <QString>

// How the progress bar advances: one step per picture of a pass of loadTotal pictures.
struct ProgressStep {
    float fraction = 0; // the new LoadFraction
    int percent = 0;    // the whole percent shown for it
};

// The step after `fraction` (0 at the start of a pass). Counted in whole pictures, so the
// percentages do not drift however long the pass.
ProgressStep AdvanceProgress(float fraction, int loadTotal);

// The text drawn on the bar: "N%".
QString ProgressText(int percent);
