#include "view/viewer_stepping.h"

int NextIndex(int current, int count) {
    if (count < 1)
        return 0;
    return current >= count || current < 1 ? 1 : current + 1;
}

int PreviousIndex(int current, int count) {
    if (count < 1)
        return 0;
    return current <= 1 || current > count ? count : current - 1;
}

QString ViewerCaption(int index, int count, const QString &path) {
    return QStringLiteral("%1 / %2  %3").arg(index).arg(count).arg(path);
}

QString StripHoverCaption(int index, int total, const QString &path) {
    return QStringLiteral("%1 / %2   %3").arg(index).arg(total).arg(path);
}
