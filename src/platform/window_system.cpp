/*
 * Tells the offscreen test platform apart from real window systems by Qt's platform name.
 */
#include "platform/window_system.h"

#include <QGuiApplication>

bool WindowSystemStacksWindows() {
    return QGuiApplication::platformName() != QStringLiteral("offscreen");
}
