/*
 * On X11 only, installs an application-wide event filter that blanks the native title properties
 * of top-level widgets whose caption is empty, each time they are shown or retitled. Both atoms
 * are looked up once, with blocking round trips, when the filter is made. On other platforms
 * KeepEmptyCaptionsEmpty does nothing.
 */
#include "platform/empty_captions.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

namespace {

xcb_atom_t InternAtom(xcb_connection_t *connection, const char *name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(qstrlen(name)), name);
    // This blocks until the server replies; on error the reply is null, and freeing null does
    // nothing.
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    // When the lookup fails the atom is NONE, which clearTitleIfEmpty checks before using it.
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// Rewrites the title properties of top-level windows with an empty caption after Qt has set
// them, since Qt fills an empty title with the program's name.
class EmptyCaptionKeeper : public QObject {
public:
    // Parented to the application, so the filter is deleted together with it.
    EmptyCaptionKeeper(QApplication &app, xcb_connection_t *connection)
        : QObject(&app), connection_(connection),
          netWmName_(InternAtom(connection, "_NET_WM_NAME")),
          utf8String_(InternAtom(connection, "UTF8_STRING")) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        const QEvent::Type type = event->type();
        // A filter on the application sees the events of every object, so non-widgets are passed
        // over.
        if ((type == QEvent::Show || type == QEvent::WindowTitleChange) && watched->isWidgetType())
            clearTitleIfEmpty(static_cast<QWidget *>(watched));
        // The event is never consumed.
        return QObject::eventFilter(watched, event);
    }

private:
    void clearTitleIfEmpty(QWidget *widget) const {
        if (!widget->isWindow() || !widget->windowTitle().isEmpty())
            return;
        const QWindow *window = widget->windowHandle();
        if (!window || !window->handle())
            return; // no native window yet: it gets its title when it is shown
        const auto id = static_cast<xcb_window_t>(window->winId());
        // _NET_WM_NAME is replaced with a zero-length UTF8_STRING only when both atoms were found.
        if (netWmName_ != XCB_ATOM_NONE && utf8String_ != XCB_ATOM_NONE)
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, id, netWmName_, utf8String_, 8,
                                0, nullptr);
        // The legacy WM_NAME is blanked in every case.
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME,
                            XCB_ATOM_STRING, 8, 0, nullptr);
        // The flush sends the requests at once instead of waiting for Qt's next flush.
        xcb_flush(connection_);
    }

    xcb_connection_t *connection_;
    xcb_atom_t netWmName_;
    xcb_atom_t utf8String_;
};

} // namespace

void KeepEmptyCaptionsEmpty(QApplication &app) {
    // This is null when the platform is not X11.
    const auto *x11 = app.nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    app.installEventFilter(new EmptyCaptionKeeper(app, x11->connection()));
}
