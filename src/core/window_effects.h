#pragma once

#include <QPoint>

class QWidget;

// A dialog grows out of the mouse pointer when it opens and shrinks back into it when it
// closes: an outline moves between the point and the window's rectangle in a few paced frames.
// Callers keep the pointer position of their load (QCursor::pos()) and pass the same point to
// both calls: OpenWindowEffect once the window is laid out, CloseWindowEffect before it leaves
// the screen.
void OpenWindowEffect(QWidget *window, QPoint point);
void CloseWindowEffect(QWidget *window, QPoint point);
