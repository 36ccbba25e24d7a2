#pragma once

// What the window system can do for the program's windows.

// False on the offscreen platform of the widget tests, which neither stacks nor shapes windows.
bool WindowSystemStacksWindows();
