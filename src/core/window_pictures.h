#pragma once

#include <QCursor>
#include <QPixmap>
#include <array>

// The pictures the protect manager, the password dialogs and the settings dialog decorate
// themselves with, drawn by the program itself. Needs a QGuiApplication.
struct WindowPictures {
    QPixmap texture;                // tile covering the panels (TileBackground)
    QPixmap headingPlate;           // plate behind a heading label
    std::array<QPixmap, 2> option;  // option picture: 0 not selected, 1 selected
    std::array<QPixmap, 2> tickBox; // tick-box picture: 0 not ticked, 1 ticked
    QCursor handPointer;            // mouse pointer over the clickable controls
};

WindowPictures DrawWindowPictures();
