#pragma once

#include <QImage>
#include <QSize>

// A picture that shows at a glance which one it is: a diagonal gradient of the hue, a few
// shapes, and the number in large seven-segment digits. Needs no fonts and no display.
QImage DrawSamplePicture(QSize size, int number, int hue);
