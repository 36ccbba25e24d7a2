#pragma once

#include <QString>

// Stepping through the active list and the captions that name the picture shown.

// The entry after current, 1 after the last one; the entry before current, the last before 1.
// An index outside 1..count (the list changed) steps from the nearest end.
int NextIndex(int current, int count);
int PreviousIndex(int current, int count);

// "i / N", two blanks, the path: the viewer's caption for the picture shown.
QString ViewerCaption(int index, int count, const QString &path);

// "i / N", three blanks, the path: the caption while the pointer rests on a strip thumbnail.
QString StripHoverCaption(int index, int total, const QString &path);
