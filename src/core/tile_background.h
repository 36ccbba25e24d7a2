#pragma once

class QPixmap;
class QWidget;

// Covers panel's background with copies of texture, column by column from its top-left corner;
// the children (labels, pictures) stay drawn over it. The panel keeps the tiling when resized.
void TileBackground(QWidget &panel, const QPixmap &texture);
