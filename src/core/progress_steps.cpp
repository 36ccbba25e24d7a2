/*
 * Counts a pass's progress in whole pictures and formats its percentage as text.
 */
#include "core/progress_steps.h"

#include <QtMath>
#include <algorithm>

ProgressStep AdvanceProgress(float fraction, int loadTotal) {
    const int total = std::max(1, loadTotal);
    // Fraction 0.333 of a pass of 3 rounds to 1 picture, so done is 2: fraction 0.667 and 66%.
    const int done = qRound(double(fraction) * total) + 1;
    return {float(double(done) / total), int(qint64(done) * 100 / total)};
}

QString ProgressText(int percent) {
    return QString::number(percent) + u'%';
}
