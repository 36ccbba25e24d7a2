#include "view/open_viewers.h"

#include "view/fullscreen_show.h"

void OpenFullScreen(AppState &state, QWidget *opener) {
    Lumora_Pro10::Run(state, opener ? opener->window() : nullptr);
}

// The viewer window arrives next; until then nothing opens.
void OpenManualViewer(AppState &, QWidget *) {}
