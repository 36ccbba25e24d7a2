#pragma once

class QApplication;

// The program-wide look: the Japanese UI font, and a style that leaves a lone Alt to the
// windows' key handlers instead of handing the keyboard to the menu bar.
void ApplyApplicationLook(QApplication &app);
