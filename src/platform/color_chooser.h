#pragma once

#include <QColor>
#include <optional>

class QWidget;

// The desktop's colour chooser. Tests put their own answer in its place.
class ColorChooser {
public:
    virtual ~ColorChooser() = default;
    // Asks the person for a colour in a chooser owned by owner; nothing when they cancel.
    virtual std::optional<QColor> ChooseColor(QWidget *owner) = 0;
};

// Qt's colour dialog with its custom colour slots preset from the desktop palette's colours
// and no colour chosen beforehand.
class SystemColorChooser : public ColorChooser {
public:
    std::optional<QColor> ChooseColor(QWidget *owner) override;
};
