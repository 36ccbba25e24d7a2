#pragma once

#include "core/app_state.h"
#include "view/picture_ahead.h"

#include <QImage>
#include <QString>

class PictureSurface;

// The picture area of a viewer: from left, width x height, at the top of its window's canvas,
// on a screen of the given device pixel ratio.
struct PictureArea {
    int left = 0;
    int width = 0;
    int height = 0;
    qreal deviceRatio = 1.0;
};

// The size a picture of natural size is shown at in area by the size mode saidai.
PictureAhead::ShownSizeFn ShownSizeIn(const PictureArea &area, int saidai);
// The same in device pixels: the size a picture is stretched to ahead of showing it.
PictureAhead::ShownSizeFn DeviceSizeIn(const PictureArea &area, int saidai);

// Loads the picture at path the way every viewer does and shows it on surface: a protected
// picture empties Pic_A, a plain one replaces it, a file not recognised or not decodable leaves
// it as it was (the picture before is drawn again). The surface is sized by saidai and centred.
// While a picture's whole decode still runs, Pic_A is null and the surface waits for it when asked.
void DrawPictureInArea(PictureAhead &pictures, const QString &path, int saidai,
                       const PictureArea &area, QImage &Pic_A, PictureSurface *surface);

// Starts decoding ahead what a step from entry current of list would show next (the last step
// went in direction +1 or -1), sized for area by saidai.
void PrefetchAround(PictureAhead &pictures, const PictureList &list, int current, int direction,
                    const PictureArea &area, int saidai);
