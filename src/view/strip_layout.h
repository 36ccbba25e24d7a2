#pragma once

#include <QSize>

// Geometry of the viewer's preview strip: thumbnail sizes and places, the overflow that makes the
// strip scroll while it is built, and the scroll steps. Tops are in strip content pixels; the
// strip's scroll value v shows content from v on (content top at -v).

// Space above the first thumbnail, between thumbnails, left of the column.
inline constexpr int kStripGap = 4;

// Thumbnail size: Pre_Size along the longer side (the width when strictly wider than tall), the
// other side in proportion, at least one pixel. A blank picture gets a square.
QSize StripThumbSize(QSize natural, int preSize);

// Left edge of a thumbnail of the given width, centred in its column.
int StripThumbLeft(int thumbWidth, int preSize);

// Lays thumbnails one under the other while the strip is built.
class StripBuildLayout {
public:
    explicit StripBuildLayout(int viewHeight) : limit_(viewHeight - 2 * kStripGap) {}

    struct Placement {
        int top = 0;
        bool overflows = false; // this thumbnail no longer fits the visible height
        int followValue = 0;    // scroll value that shows this thumbnail at the bottom
    };

    // Places the next thumbnail, th pixels tall.
    Placement place(int thumbHeight);

    int NextThumbTop() const { return nextThumbTop_; }
    bool scrolls() const { return scrolls_; }
    // How far the thumbnails placed so far overrun the visible height; 0 before any overflow.
    int scrollMaximum() const;

private:
    int limit_;
    int nextThumbTop_ = kStripGap;
    bool scrolls_ = false;
};

// Up and Down move the strip by half a thumbnail, kept within 0..maximum.
int StripHalfStep(int value, int preSize, int maximum, bool up);

// Scroll value that shows the thumbnail at top thumbTop 4 pixels below the strip's top edge, or
// the end of the strip when that lies beyond.
int StripTargetFor(int thumbTop, int maximum);
