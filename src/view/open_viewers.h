#pragma once

class QWidget;
struct AppState;

// Where the browsing windows open the viewers. The opener sets CurrentPath, CurrentIndex,
// ManualView and AutoShow first; each call returns when the viewer has closed.

// The full-screen window Lumora_Pro10: one picture (AutoShow false) or the automatic show.
void OpenFullScreen(AppState &state, QWidget *opener);
// The viewer window Lumora_Pro07 (the manual show).
void OpenManualViewer(AppState &state, QWidget *opener);
