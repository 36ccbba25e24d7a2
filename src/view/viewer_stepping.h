#pragma once

#include <QString>
#include <vector>

// Stepping through the active list and the captions that name the picture shown.

// The entry after current, 1 after the last one; the entry before current, the last before 1.
// An index outside 1..count (the list changed) steps from the nearest end.
int NextIndex(int current, int count);
int PreviousIndex(int current, int count);

// The entries worth decoding ahead of a step from current, most wanted first: the next two in
// the direction of the last step (+1 or -1), then the one behind. Never current itself.
std::vector<int> AheadIndexes(int current, int count, int direction);

// "i / N", two blanks, the path: the viewer's caption for the picture shown.
QString ViewerCaption(int index, int count, const QString &path);

// "i / N", three blanks, the path: the caption while the pointer rests on a strip thumbnail.
QString StripHoverCaption(int index, int total, const QString &path);
