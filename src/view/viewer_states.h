#pragma once

// ViewerDrawState: the preview strip's build.
inline constexpr int kStripNotBuilt = 0;
inline constexpr int kStripBuilding = 1; // outgrew the strip: it can be stopped now
inline constexpr int kStripBuilt = 2;    // built or stopped

// ShowSource: what a viewer draws.
inline constexpr int kShowCurrentPath = 1;
inline constexpr int kShowListEntry = 2;
