#include "view/open_viewers.h"

// The viewer windows arrive with the viewing subsystem; until then nothing opens.
void OpenFullScreen(AppState &, QWidget *) {}

void OpenManualViewer(AppState &, QWidget *) {}
