/*
 * Steps 1-based list indexes forward and back with wrap-around, picks which neighbours to decode
 * ahead, and formats the two captions. All of it is pure.
 */
#include "view/viewer_stepping.h"

#include <algorithm>

int NextIndex(int current, int count) {
    // An empty list has no entry, so 0 is returned.
    if (count < 1)
        return 0;
    return current >= count || current < 1 ? 1 : current + 1;
}

int PreviousIndex(int current, int count) {
    if (count < 1)
        return 0;
    return current <= 1 || current > count ? count : current - 1;
}

std::vector<int> AheadIndexes(int current, int count, int direction) {
    const auto step = [count](int index, int by) {
        return by > 0 ? NextIndex(index, count) : PreviousIndex(index, count);
    };
    const int forward = step(current, direction);
    // Example: count 5, current 5, direction +1 gives forward 1, then 2, and 4 behind. With count
    // 2 and current 1, candidates 2, 1, 2 reduce to just 2.
    const int candidates[] = {forward, step(forward, direction), step(current, -direction)};
    std::vector<int> indexes;
    for (int index : candidates) {
        // Current itself and repeats are dropped, keeping first-come order.
        if (index != current && std::find(indexes.begin(), indexes.end(), index) == indexes.end())
            indexes.push_back(index);
    }
    return indexes;
}

QString ViewerCaption(int index, int count, const QString &path) {
    return QStringLiteral("%1 / %2  %3").arg(index).arg(count).arg(path);
}

QString StripHoverCaption(int index, int total, const QString &path) {
    return QStringLiteral("%1 / %2   %3").arg(index).arg(total).arg(path);
}
