/*
 * Checks the main window on its own: the menu tree and its captions, the size-menu checks that
 * follow Saidai, the grid layout under the rig's screen metrics, the trimming of the command line
 * into CurrentPath, the handling of function keys and Alt, and the routes that end the program.
 * Rig sets Saidai before building the window over the WindowRig state; the tests read its settings
 * file and endCalls counter. Each test runs under a new ScopedConfigHome created in init. main
 * applies the application look before any test builds a window.
 */
#include "browse/main_window.h"
#include "browse/thumbnail_grid.h"
#include "core/app_state.h"
#include "platform/app_look.h"
#include "platform/screen_measure.h"
#include "support/config_home.h"
#include "window_rig.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

constexpr int kChromeHeight = kRigChrome;

// Separators become "-" and captions are joined with '|', so one string comparison checks
// captions, their order and where the separators fall.
QString Captions(const QList<QAction *> &actions) {
    QStringList captions;
    for (const QAction *action : actions)
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return captions.join(u'|');
}

// The main window over its own state, with the program's end replaced by a counter.
struct Rig : WindowRig {
    // Saidai is set before construction, so the size menu's checks are read from it as the window
    // is built.
    explicit Rig(int saidai = 0, const QString &commandLine = {}) {
        state.Saidai = saidai;
        window = std::make_unique<Lumora_Pro01>(state, commandLine);
    }

    // Waiting for exposure lets key clicks sent to the window handle reach a mapped window.
    void show() {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    std::unique_ptr<Lumora_Pro01> window;
};

// Focus targets for the key tests: the window itself, or a child that eats keys itself.
enum class Focus { Window, TextField, ScrollBar };

// The window is activated first. The text field is a new QLineEdit parented to the grid, so it
// lives until the window does. The scroll bar starts disabled, so it is enabled and given
// StrongFocus before it can take focus. In the Window case the check passes without waiting for
// focus.
void GiveFocus(Lumora_Pro01 &window, Focus focus) {
    window.activateWindow();
    QWidget *target = &window;
    if (focus == Focus::TextField) {
        target = new QLineEdit(window.Pic_b1);
        target->show();
    } else if (focus == Focus::ScrollBar) {
        window.VScroll->setEnabled(true);
        window.VScroll->setFocusPolicy(Qt::StrongFocus);
        target = window.VScroll;
    }
    target->setFocus();
    QTRY_VERIFY(target->hasFocus() || focus == Focus::Window);
}

// The tests use this to prove that no other top-level window, such as a dialog, became visible.
QList<QWidget *> VisibleWindows() {
    QList<QWidget *> visible;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            visible << widget;
    return visible;
}

} // namespace

// Registers Focus with the meta-type system so QTest data columns and QFETCH can carry it.
Q_DECLARE_METATYPE(Focus)

class MainWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { config_ = std::make_unique<ScopedConfigHome>(); }
    void cleanup() { config_.reset(); }

    void menuTree() {
        Rig rig;
        Lumora_Pro01 &w = *rig.window;
        // Both the captions and the identity of each action are compared, so a same-named action
        // built elsewhere fails.
        QCOMPARE(Captions(w.menuBar()->actions()), QStringLiteral("ﾌｧｲﾙ(&F)|設定(&A)"));
        QCOMPARE(w.menuBar()->actions().at(0), w.m_Open->menuAction());
        QCOMPARE(w.menuBar()->actions().at(1), w.m_Setting);
        QCOMPARE(Captions(w.m_Open->actions()),
                 QStringLiteral("ﾌｫﾙﾀﾞ(&B)...|ﾌｫﾙﾀﾞ(ﾄｯﾌﾟ画像)(&C)...|-|表示(&G)|-|ｽﾗｲﾄﾞｼｮｰ(&J)|-|"
                                "画像ﾌﾟﾛﾃｸﾄ(&P)...|-|終了(&X)"));
        const QList<QAction *> fileItems{w.m_folda_open, w.m_folda_ichiran,
                                         w.m_haihon1,    w.m_max->menuAction(),
                                         w.m_haihon4,    w.m_Slideshow->menuAction(),
                                         w.m_haihon3,    w.m_Rodarez,
                                         w.m_haihon5,    w.m_End};
        QCOMPARE(w.m_Open->actions(), fileItems);
        QCOMPARE(Captions(w.m_max->actions()), QStringLiteral("実画像のｻｲｽﾞ(&H)|ｽｸﾘｰﾝｻｲｽﾞ(&I)"));
        QCOMPARE(w.m_max->actions(), (QList<QAction *>{w.m_max_m[0], w.m_max_m[1]}));
        QCOMPARE(Captions(w.m_Slideshow->actions()), QStringLiteral("自動(&K)...|手動(&O)..."));
        QCOMPARE(w.m_Slideshow->actions(), (QList<QAction *>{w.m_J, w.m_S}));
        // The function keys belong to the key handler, not to menu shortcuts.
        for (const QAction *action : w.findChildren<QAction *>())
            QVERIFY2(action->shortcut().isEmpty(), qPrintable(action->text()));
    }

    // Values outside 0 and 1 show actual size checked, and the stored value itself stays
    // unchanged.
    void sizeMenuCheckFollowsSaidai_data() {
        QTest::addColumn<int>("saidai");
        QTest::addColumn<bool>("actualChecked");
        QTest::newRow("actual size") << 0 << true;
        QTest::newRow("screen size") << 1 << false;
        // A value written by hand shows as actual size rather than failing.
        QTest::newRow("out of range") << 7 << true;
        QTest::newRow("negative") << -1 << true;
    }

    void sizeMenuCheckFollowsSaidai() {
        QFETCH(int, saidai);
        QFETCH(bool, actualChecked);
        Rig rig(saidai);
        QVERIFY(rig.window->m_max_m[0]->isCheckable() && rig.window->m_max_m[1]->isCheckable());
        QCOMPARE(rig.window->m_max_m[0]->isChecked(), actualChecked);
        QCOMPARE(rig.window->m_max_m[1]->isChecked(), !actualChecked);
        QCOMPARE(rig.state.Saidai, saidai);
    }

    void layoutFollowsScreenMetrics() {
        Rig rig;
        // With the rig's screen metrics, the grid's viewport is 763 less the rig's chrome height.
        const int viewportHeight = 763 - kChromeHeight;
        QCOMPARE(rig.window->Pic_b1->geometry(), QRect(5, 0, 1014, viewportHeight));
        QCOMPARE(rig.window->VScroll->parentWidget(), rig.window->Pic_b1);
        // The scroll bar sits at the grid's right edge: 1014 - 21 = 993.
        QCOMPARE(rig.window->VScroll->pos(), QPoint(1014 - 21, 0));
        QCOMPARE(rig.window->VScroll->height(), viewportHeight - 4);
        QVERIFY(!rig.window->VScroll->isEnabled());
        QVERIFY(rig.window->windowTitle().isEmpty());
        QCOMPARE(rig.state.DrawState, 0);
    }

    // Laid out with the measured screen, the grid's viewport fits inside the main window below
    // its menu bar when the window covers the screen: the chrome holds the menu bar as the window
    // shows it (an empty bar would measure nothing and push the grid's bottom off the screen).
    void measuredChromeKeepsTheGridInsideTheWindow() {
        ScopedConfigHome home;
        AppState state;
        // The metrics are applied before the settings are loaded and before the window is built,
        // so the layout uses the measured screen.
        ApplyScreenMetrics(state, MeasureScreen());
        LoadSettings(state);
        Lumora_Pro01 window(state, QString());
        window.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QWidget *central = window.centralWidget();
        // Maximizing resizes the window asynchronously, so the test waits until the central widget
        // has a height.
        QTRY_VERIFY(central->height() > 0);
        const ThumbnailGrid *grid = window.Pic_b1;
        QVERIFY(window.menuBar()->height() > 0);
        QVERIFY(grid->height() > 0);
        QVERIFY(grid->geometry().bottom() <= central->height());
        // The rest is the caption and frame a window manager adds (none offscreen), and 5 pixels.
        QVERIFY(central->height() - grid->height() < 5 + 2 * window.menuBar()->height());
    }

    // Blanks are trimmed at both ends, while inner blanks and non-ASCII characters are kept. A
    // missing folder is stored as given, with no existence check at construction.
    void commandLineIsTrimmed_data() {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<QString>("currentPath");
        QTest::newRow("none") << QString() << QString();
        QTest::newRow("blanks only") << QStringLiteral("   ") << QString();
        QTest::newRow("plain") << QStringLiteral("/pics") << QStringLiteral("/pics");
        QTest::newRow("blanks around, kept inside")
            << QStringLiteral("  /my pics/旅行  ") << QStringLiteral("/my pics/旅行");
        QTest::newRow("missing folder kept")
            << QStringLiteral(" /no/such/folder") << QStringLiteral("/no/such/folder");
    }

    void commandLineIsTrimmed() {
        QFETCH(QString, commandLine);
        QFETCH(QString, currentPath);
        Rig rig(0, commandLine);
        QCOMPARE(rig.state.CurrentPath, currentPath);
        rig.show();
        // Showing the window with any of these paths does not end the program.
        QCOMPARE(rig.endCalls, 0);
    }

    void functionKeysChooseSize_data() {
        QTest::addColumn<Focus>("focus");
        QTest::newRow("window") << Focus::Window;
        QTest::newRow("text field") << Focus::TextField;
        QTest::newRow("scroll bar") << Focus::ScrollBar;
    }

    // F2 chooses screen size (Saidai 1) and F1 actual size (0). Each key writes the settings file
    // at once. This must hold whichever child has focus, even a text field or a scroll bar that
    // would otherwise take the keys.
    void functionKeysChooseSize() {
        QFETCH(Focus, focus);
        Rig rig(0);
        rig.show();
        GiveFocus(*rig.window, focus);
        QWindow *handle = rig.window->windowHandle();

        QTest::keyClick(handle, Qt::Key_F2);
        QCOMPARE(rig.state.Saidai, 1);
        QVERIFY(!rig.window->m_max_m[0]->isChecked());
        QVERIFY(rig.window->m_max_m[1]->isChecked());
        QVERIFY2(rig.settingsFile().contains("Saidai=1"), rig.settingsFile().constData());

        QTest::keyClick(handle, Qt::Key_F1);
        QCOMPARE(rig.state.Saidai, 0);
        QVERIFY(rig.window->m_max_m[0]->isChecked());
        QVERIFY(!rig.window->m_max_m[1]->isChecked());
        QVERIFY2(rig.settingsFile().contains("Saidai=0"), rig.settingsFile().constData());
        QCOMPARE(rig.endCalls, 0);
    }

    void otherFunctionKeysDoNothing() {
        // The test starts at Saidai 1, so a stray F1 would show. F3 through F10 are consecutive
        // key codes.
        Rig rig(1);
        rig.show();
        for (int key = Qt::Key_F3; key <= Qt::Key_F10; ++key)
            QTest::keyClick(rig.window->windowHandle(), Qt::Key(key));
        QCOMPARE(rig.state.Saidai, 1);
        QVERIFY(rig.window->m_max_m[1]->isChecked());
        // No settings file is written and no other window opens.
        QVERIFY(!QFile::exists(rig.state.IniFile));
        QCOMPARE(VisibleWindows(), QList<QWidget *>{rig.window.get()});
    }

    void sizeMenuWritesSetting() {
        Rig rig(0);
        // Triggering the action directly needs no shown window.
        rig.window->m_max_m[1]->trigger();
        QCOMPARE(rig.state.Saidai, 1);
        QVERIFY(rig.window->m_max_m[1]->isChecked());
        QVERIFY(!rig.window->m_max_m[0]->isChecked());
        // Choosing the checked entry again keeps it checked.
        rig.window->m_max_m[1]->trigger();
        QVERIFY(rig.window->m_max_m[1]->isChecked());
        QVERIFY2(rig.settingsFile().contains("Saidai=1"), rig.settingsFile().constData());
    }

    // Uses the same focus rows as the function-key test.
    void altEndsProgram_data() { functionKeysChooseSize_data(); }

    void altEndsProgram() {
        QFETCH(Focus, focus);
        Rig rig(0);
        rig.show();
        GiveFocus(*rig.window, focus);
        // A lone Alt press goes through the counted end call and writes no settings.
        QTest::keyClick(rig.window->windowHandle(), Qt::Key_Alt);
        QCOMPARE(rig.endCalls, 1);
        QVERIFY(!QFile::exists(rig.state.IniFile));
    }

    void endMenuAndClosingEndTheProgram_data() {
        QTest::addColumn<bool>("viaMenu");
        QTest::newRow("終了") << true;
        QTest::newRow("close") << false;
    }

    void endMenuAndClosingEndTheProgram() {
        QFETCH(bool, viaMenu);
        Rig rig(0);
        rig.show();
        // A zero-delay timer runs the trigger inside exec below, so it is the window that must
        // quit the event loop.
        QTimer::singleShot(0, rig.window.get(), [&rig, viaMenu] {
            if (viaMenu)
                rig.window->m_End->trigger();
            else
                rig.window->close();
        });
        // A guard against a hang only: the program must end long before it fires.
        QTimer guard;
        guard.setSingleShot(true);
        // If the loop never quits, the guard exits it with 2, so the compare below fails instead
        // of hanging.
        connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(2); });
        guard.start(60000);
        QCOMPARE(QApplication::exec(), 0);
        guard.stop();
        QVERIFY(!rig.window->isVisible());
        // endCalls stays 0: these routes end through the event loop, not through the counted end
        // call.
        QCOMPARE(rig.endCalls, 0);
        QVERIFY(!QFile::exists(rig.state.IniFile));
    }

private:
    std::unique_ptr<ScopedConfigHome> config_;
};

// A hand-written main, unlike QTEST_MAIN, applies the application look to the QApplication before
// any test builds a window.
int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    ApplyApplicationLook(app);
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "main_window_test.moc"
