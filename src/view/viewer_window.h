#pragma once

#include <QDialog>
#include <QImage>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>

class PictureAhead;
class PictureSurface;
class PreviewStrip;
class QAction;
class QKeyEvent;
class QMenu;
class QMenuBar;
class StripBuildPass;
struct AppState;
struct PictureArea;
enum class ZoomDirection;

// The manual slide show (Lumora_Pro07): one picture of the active list at a time, stepped with
// wrap-around, shown at screen or actual size and zoomed in steps of 1.1, beside a preview strip
// of the whole list. Modal and maximized; its layout comes from the screen, not its client area.
//
//   +--------------------------------------------------------------+
//   | 戻る(&B) 拡大(＋) 縮小(－) 表示(&G) 移動(&M) 中止(Esc) (←)前へ 次へ(→) |
//   +--------+-----------------------------------------------------+
//   | Pic_1  |                                                     |
//   | strip  |        Pic_F (the picture, centred in the area      |
//   |        |        from ViewLeft, ViewWidth x ViewHeight)       |
//   +--------+-----------------------------------------------------+
class Lumora_Pro07 : public QDialog {
    Q_OBJECT

public:
    // showSizeInMainWindow moves the main window's size check marks to a mode.
    Lumora_Pro07(AppState &state, std::function<void(int saidai)> showSizeInMainWindow,
                 QWidget *parent = nullptr);
    ~Lumora_Pro07() override;

    // Opens the viewer modally on the active list from CurrentIndex; returns when it closed.
    static void run(AppState &state, std::function<void(int saidai)> showSizeInMainWindow,
                    QWidget *parent);

    QMenuBar *menuBar = nullptr;
    QAction *m_back = nullptr;
    QAction *m_large = nullptr;
    QAction *m_small = nullptr;
    QMenu *m_hyoji = nullptr;
    std::array<QAction *, 2> m_size{};
    QMenu *m_idou = nullptr;
    std::array<QAction *, 2> m_move{};
    QAction *m_stop = nullptr;
    QAction *m_before = nullptr;
    QAction *m_after = nullptr;

    QWidget *Canvas = nullptr; // the client area under the menu bar
    PictureSurface *Pic_F = nullptr;
    PreviewStrip *Pic_1 = nullptr;

    void DrawCurrentPicture();
    void nextPicture();
    void previousPicture();
    void EnlargePicture();
    void ShrinkPicture();
    // fromMenu: the viewer's own 表示 menu (moves both windows' check marks); otherwise F1/F2.
    void SetSizeMode(int mode, bool fromMenu);
    void MoveStripToSide(int side);
    void stopStrip();
    // Scrolls the strip to the current thumbnail, at once or gliding.
    void ScrollStripToCurrent(bool glide);

    // The picture as loaded: every zoom stretches from it. Waits for it while it still decodes.
    const QImage &loadedPicture() const;

protected:
    bool event(QEvent *event) override;

private:
    void buildMenus();
    void Form_Load();
    void Form_Activate();
    bool Form_KeyDown(QKeyEvent *event);
    void showMenuStates();
    void stripBuilt();
    void prefetchNeighbours();
    // Where the picture is shown now, on this window's screen.
    PictureArea shownArea() const;
    void scrollStripTo(int value);
    void stripHalfStepKey(bool up);
    void zoom(ZoomDirection direction);
    void Display_Hover(int index);
    void Display_Release(int index);
    // Plays the click effect on a thumbnail; false when a newer click or closing cut it short.
    bool StripClickEffect(int index);
    bool stripShown() const;

    AppState &state_;
    std::function<void(int)> showSizeInMainWindow_;
    std::unique_ptr<PictureAhead> pictures_;
    StripBuildPass *buildPass_ = nullptr;
    QImage Pic_A; // the picture as loaded, at its natural size
    bool FirstActivation = true;
    int lastStep_ = 1; // +1 after a step forward, -1 after a step back
    bool sideMoving_ = false;
    QPointer<QObject> effectRun_; // the running click effect; deleting it ends it
    QPointer<QObject> glideRun_;  // the running glide; deleting it ends it
};
