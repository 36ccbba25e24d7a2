#include "platform/color_chooser.h"

#include <QApplication>
#include <QColorDialog>
#include <QPalette>
#include <array>
#include <utility>

namespace {

// The custom slots hold the desktop's own colours, in the order of the system colour indexes
// 0..15: scroll bar, desktop, active and inactive caption, menu, window, window frame, menu text,
// window text, caption text, active and inactive border, workspace, highlight, highlighted text,
// button face.
constexpr std::array<std::pair<QPalette::ColorGroup, QPalette::ColorRole>, 16> kCustomSlots{{
    {QPalette::Active, QPalette::Button},
    {QPalette::Active, QPalette::Dark},
    {QPalette::Active, QPalette::Highlight},
    {QPalette::Inactive, QPalette::Highlight},
    {QPalette::Active, QPalette::Window},
    {QPalette::Active, QPalette::Base},
    {QPalette::Active, QPalette::Shadow},
    {QPalette::Active, QPalette::WindowText},
    {QPalette::Active, QPalette::Text},
    {QPalette::Active, QPalette::HighlightedText},
    {QPalette::Active, QPalette::Mid},
    {QPalette::Active, QPalette::Midlight},
    {QPalette::Active, QPalette::AlternateBase},
    {QPalette::Active, QPalette::Highlight},
    {QPalette::Inactive, QPalette::HighlightedText},
    {QPalette::Active, QPalette::Button},
}};

void PresetCustomColors() {
    const QPalette palette = QApplication::palette();
    const int slots = std::min<int>(QColorDialog::customCount(), int(kCustomSlots.size()));
    for (int i = 0; i < slots; ++i)
        QColorDialog::setCustomColor(i,
                                     palette.color(kCustomSlots[i].first, kCustomSlots[i].second));
}

} // namespace

std::optional<QColor> SystemColorChooser::ChooseColor(QWidget *owner) {
    PresetCustomColors();
    QColorDialog dialog(owner);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedColor();
}
