/*
 * Builds caption and hover strings by joining an "n/count" position with fixed text pieces;
 * nothing is kept between calls.
 */
#include "core/grid_captions.h"

#include "core/grid_layout.h"
#include "core/state_values.h"

namespace {

const QString kHoverGap = QStringLiteral("   ");
const QString kStopHint = QStringLiteral("   Esc－中止");
const QString kPictureCountLabel = QStringLiteral("　 含画像数 (");
const QString kSubListHoverLead = QStringLiteral("  ");

QString Position(int n, int count) {
    return QString::number(n) + u'/' + QString::number(count);
}

} // namespace

QString ProgressCaption(int n, int count, int loadTotal, int limitMode, int drawState) {
    QString caption = Position(n, count);
    // Appended unless limitMode is kPageAll: entry 3 of 120 with loadTotal 40 gives "3/120
    // Max(40)".
    if (limitMode != kPageAll)
        caption += QStringLiteral("  Max(") + QString::number(loadTotal) + u')';
    // Added only when drawState equals kDrawingOvergrown, after any Max part.
    if (drawState == kDrawingOvergrown)
        caption += kStopHint;
    return caption;
}

QString FolderHoverText(int n, int count, const QString &path) {
    return Position(n, count) + kHoverGap + path;
}

QString TopImageHoverText(int n, int count, const QString &folder, int pictureCount) {
    return Position(n, count) + kHoverGap + folder + kPictureCountLabel +
           QString::number(pictureCount) + u')';
}

QString SubListHoverText(int n, int count, const QString &path) {
    // Starts with the sub-list caption itself, then the position and path.
    return kSubListCaption + kSubListHoverLead + Position(n, count) + kHoverGap + path;
}
