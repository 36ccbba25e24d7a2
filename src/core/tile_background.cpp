#include "core/tile_background.h"

#include <QPalette>
#include <QPixmap>
#include <QWidget>

void TileBackground(QWidget &panel, const QPixmap &texture) {
    // A texture brush repeats the tile from the widget's own origin.
    QPalette palette = panel.palette();
    palette.setBrush(QPalette::Window, QBrush(texture));
    panel.setPalette(palette);
    panel.setAutoFillBackground(true);
}
