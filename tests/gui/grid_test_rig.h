#pragma once

#include "browse/main_window.h"
#include "browse/thumbnail_canvas.h"
#include "browse/thumbnail_grid.h"
#include "platform/folder_browser.h"
#include "window_rig.h"

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <memory>

// What the grid tests share: the rig's screen with a 50-pixel chrome.
inline constexpr int kChromeHeight = 50;
inline constexpr int kViewportHeight = 763 - kChromeHeight;
// Long enough for any page of the tests to be drawn; only a hang reaches it.
inline constexpr int kPageWait = 60000;

// Waits until a drawing state reaches 2 (the page is drawn or stopped).
#define WAIT_FOR_PAGE(drawState) QTRY_COMPARE_WITH_TIMEOUT(drawState, 2, kPageWait)

// The grid tests' state: a 50-pixel chrome.
struct GridState : WindowRig {
    GridState() : WindowRig(kChromeHeight) {}
};

// The main window over GridState, shown at the size of the screen the grid is laid out for.
struct MainRig : GridState {
    MainRig() { window = std::make_unique<Lumora_Pro01>(state, QString()); }

    void show() {
        window->resize(1024, 768);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    // Lists paths in FileList and draws the first page.
    void draw(const QStringList &paths) {
        fill(state.FileList, paths);
        state.PageStart = 0;
        window->drawPage();
    }

    void key(Qt::Key key) { QTest::keyClick(window->windowHandle(), key); }

    ThumbnailGrid &grid() { return *window->Pic_b1; }
    ThumbnailCanvas &canvas() { return *window->Pic_b1->Pic_b2; }

    std::unique_ptr<Lumora_Pro01> window;
};

// Answers every folder question with one folder (cancel when it is empty) and counts them.
class FixedBrowser final : public FolderBrowser {
public:
    explicit FixedBrowser(QString folder, int *asked = nullptr)
        : folder_(std::move(folder)), asked_(asked) {}
    std::optional<QString> chooseFolder(QWidget *) override {
        if (asked_)
            ++*asked_;
        if (folder_.isEmpty())
            return std::nullopt;
        return folder_;
    }

private:
    QString folder_;
    int *asked_;
};

// Every caption a window shows, in order.
class CaptionLog : public QObject {
public:
    explicit CaptionLog(QWidget *window) {
        connect(window, &QWidget::windowTitleChanged, this,
                [this](const QString &title) { captions << title; });
    }
    QStringList captions;
};

// The progress bar window while it is shown, or null.
inline QWidget *ProgressBarWindow() {
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("Lumora_Pro09") && widget->isVisible())
            return widget;
    }
    return nullptr;
}

// The centre of box k on the canvas, in canvas widget coordinates.
inline QPoint BoxCentre(const ThumbnailGrid &grid, int k) {
    return grid.Pic_b2->boxes().at(k).rect.center() + QPoint(0, grid.Pic_b2->canvasTop());
}
