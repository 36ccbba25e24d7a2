#pragma once

#include <QString>

// The folder that a path given at start-up opens: a folder opens itself, a picture file (a regular
// file named .bmp, .gif or .jpg) opens the folder it stands in, and anything else (missing, a
// FIFO, a device, another file) is returned unchanged, so it lists nothing. Only looks at the
// file's type, so it never waits on a FIFO or a device.
QString StartFolder(const QString &path);
