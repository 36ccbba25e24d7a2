#pragma once

#include <QPoint>
#include <QRect>

class QCursor;
class QFrame;
class QLabel;
class QLineEdit;
class QPixmap;
class QPushButton;
class QString;
class QWidget;
struct AppState;

// Building blocks of the textured dialogs (protect manager, password dialogs, settings); geometry
// is in pixels relative to the parent.

// A panel covered with the texture; sunken when it is an inner panel.
QFrame *MakeTexturedPanel(QWidget *parent, const QRect &geometry, const QPixmap &texture,
                          bool sunken);

// A heading: the plate picture with its caption centred over it.
QLabel *MakePlate(QWidget *parent, const QRect &geometry, const QPixmap &plate);
QLabel *MakeLabel(QWidget *parent, const QRect &geometry, const QString &caption);

// A one-line entry that shows "*" for every character typed.
QLineEdit *MakePasswordEntry(QWidget *parent, const QRect &geometry);

QPushButton *MakeButton(QWidget *parent, const QRect &geometry, const QString &caption,
                        const QCursor &pointer);

// Places window of outer size outer in the middle of the screen measured at start-up.
void CentreOnScreen(QWidget &window, const AppState &state, const QSize &outer);
