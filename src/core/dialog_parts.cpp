/*
 * Small factories that create a child widget of parent at a fixed geometry and return it for
 * further setup; the parent's object tree owns each one. CentreOnScreen places a window using the
 * screen size held in AppState.
 */
#include "core/dialog_parts.h"

#include "core/app_state.h"
#include "core/tile_background.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Kept as an int so that arg() writes the character's code number, which is the form the
// lineedit-password-character property takes.
constexpr int kAsterisk = '*';

} // namespace

QFrame *MakeTexturedPanel(QWidget *parent, const QRect &geometry, const QPixmap &texture,
                          bool sunken) {
    auto *panel = new QFrame(parent);
    panel->setGeometry(geometry);
    panel->setFrameStyle(QFrame::Panel | (sunken ? QFrame::Sunken : QFrame::Raised));
    TileBackground(*panel, texture);
    return panel;
}

QLabel *MakePlate(QWidget *parent, const QRect &geometry, const QPixmap &plate) {
    auto *picture = new QLabel(parent);
    picture->setGeometry(geometry);
    picture->setPixmap(plate);
    // Stretches the plate pixmap to fill the geometry given, whatever its own size.
    picture->setScaledContents(true);
    return picture;
}

QLabel *MakeLabel(QWidget *parent, const QRect &geometry, const QString &caption) {
    auto *label = new QLabel(caption, parent);
    label->setGeometry(geometry);
    return label;
}

QLineEdit *MakePasswordEntry(QWidget *parent, const QRect &geometry) {
    auto *entry = new QLineEdit(parent);
    entry->setGeometry(geometry);
    entry->setEchoMode(QLineEdit::Password);
    // Gives "lineedit-password-character: 42;", overriding the platform's default echo character.
    entry->setStyleSheet(QStringLiteral("lineedit-password-character: %1;").arg(kAsterisk));
    return entry;
}

QPushButton *MakeButton(QWidget *parent, const QRect &geometry, const QString &caption,
                        const QCursor &pointer) {
    auto *button = new QPushButton(caption, parent);
    button->setGeometry(geometry);
    button->setCursor(pointer);
    return button;
}

void CentreOnScreen(QWidget &window, const AppState &state, const QSize &outer) {
    // Integer halving: a 1920 x 1080 screen and a 400 x 300 window give (760, 390). A window
    // larger than the screen gets negative coordinates.
    window.move((state.ScreenWidth - outer.width()) / 2, (state.ScreenHeight - outer.height()) / 2);
}
