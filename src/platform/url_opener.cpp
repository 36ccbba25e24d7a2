/*
 * Forwards each address to QDesktopServices, the desktop's own opener.
 */
#include "platform/url_opener.h"

#include <QDesktopServices>
#include <QUrl>

bool SystemUrlOpener::openUrl(const QUrl &url) {
    return QDesktopServices::openUrl(url);
}
