#pragma once

class QApplication;

// On X11 Qt shows the program's name in a title bar whose caption is empty. The windows use the
// empty caption as a status of its own (nothing to report), so this makes every top-level window
// whose caption is empty show an empty title bar, whenever it is shown or its caption changes.
// Does nothing on other platforms.
void KeepEmptyCaptionsEmpty(QApplication &app);
