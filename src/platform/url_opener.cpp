#include "platform/url_opener.h"

#include <QDesktopServices>
#include <QUrl>

bool SystemUrlOpener::OpenUrl(const QUrl &url) {
    return QDesktopServices::openUrl(url);
}
