#pragma once

#include <QString>

// The address of the README installed with the program: share/doc/lumora beside the program's
// bin folder, or the copy next to the program in a build tree. When neither exists, the
// installed place. programFolder is the folder the executable runs from.
QString ReadmeAddress(const QString &programFolder);
