/*
 * Turns a picture's natural size into the size it is shown at in a viewer's area, loads the
 * current picture onto a surface, and starts decoding its neighbours ahead. DrawPictureInArea asks
 * PictureAhead for a picture prescaled to device pixels, updates Pic_A and the surface by the load
 * outcome, then sizes and centres the surface.
 */
#include "view/current_picture.h"

#include "core/device_pixels.h"
#include "view/picture_fit.h"
#include "view/picture_surface.h"
#include "view/viewer_stepping.h"

PictureAhead::ShownSizeFn ShownSizeIn(const PictureArea &area, int saidai) {
    return [area, saidai](QSize natural) {
        return ShownPixels(
            FitShownSize(natural, saidai, area.width, area.height, area.deviceRatio));
    };
}

PictureAhead::ShownSizeFn DeviceSizeIn(const PictureArea &area, int saidai) {
    // ShownSizeIn's result is converted to physical pixels by the area's ratio, so images
    // prescaled ahead match what the screen draws.
    return [shown = ShownSizeIn(area, saidai), ratio = area.deviceRatio](QSize natural) {
        return DevicePixels(shown(natural), ratio);
    };
}

void DrawPictureInArea(PictureAhead &pictures, const QString &path, int saidai,
                       const PictureArea &area, QImage &Pic_A, PictureSurface *surface) {
    const PictureAhead::ShownSizeFn shownSize = ShownSizeIn(area, saidai);
    const PictureAhead::Picture picture = pictures.load(path, DeviceSizeIn(area, saidai));
    switch (picture.loaded.outcome) {
    case PictureOutcome::Decoded:
        Pic_A = picture.loaded.image;
        // While full is set the loaded image is null, so the surface gets only the natural size
        // and the waiter.
        if (picture.full)
            surface->setPendingPicture(picture.loaded.naturalSize, picture.prescaled, picture.full);
        else
            surface->setPicture(Pic_A, picture.prescaled);
        break;
    case PictureOutcome::Protected:
        Pic_A = QImage();
        surface->setPicture(Pic_A);
        break;
    case PictureOutcome::NotRecognised:
    case PictureOutcome::Failed:
        // The picture before stays, sized anew.
        break;
    }
    // Sizing goes by the surface's natural size, not the new picture's, so after a failed load the
    // earlier picture is refitted to the current area.
    const QSize shown = shownSize(surface->naturalSize());
    surface->setGeometry(QRect(CentredTopLeft(shown, area.left, area.width, area.height), shown));
    surface->show();
}

void PrefetchAround(PictureAhead &pictures, const PictureList &list, int current, int direction,
                    const PictureArea &area, int saidai) {
    // current counts from 1, so an empty list or an index out of range starts nothing.
    if (current < 1 || current > list.count())
        return;
    QStringList ahead;
    for (int index : AheadIndexes(current, list.count(), direction))
        ahead.append(list.at(index));
    // The current path is passed as keep, so prefetching never forgets the picture now shown.
    pictures.prefetch(ahead, list.at(current), DeviceSizeIn(area, saidai));
}
