#pragma once

#include <QDialog>
#include <QPoint>
#include <optional>

// A modal dialog that grows out of the mouse pointer when it opens and shrinks back into it when
// it closes. The point is where the pointer stood when the dialog was loaded.
class EffectDialog : public QDialog {
public:
    explicit EffectDialog(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

    QPoint openingPoint() const { return openingPoint_; }

    void setVisible(bool visible) override;
    void done(int result) override;

private:
    QPoint openingPoint_;
    bool opening_ = false;
    bool closing_ = false;
    // A close asked for while the dialog was still growing: answered once it is shown.
    std::optional<int> closedWhileOpening_;
};
