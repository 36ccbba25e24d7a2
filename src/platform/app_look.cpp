/*
 * Sets the program-wide proxy style and font on the QApplication.
 */
#include "platform/app_look.h"

#include <QApplication>
#include <QFont>
#include <QProxyStyle>

namespace {

class NoAltMenuStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override {
        // Returning 0 for this hint keeps a lone Alt press from activating the menu bar; every
        // other hint goes to the base style.
        if (hint == QStyle::SH_MenuBar_AltKeyNavigation)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

void ApplyApplicationLook(QApplication &app) {
    // The application takes ownership of the style.
    app.setStyle(new NoAltMenuStyle);
    QFont font;
    // The families are tried in order, and the first one installed is used.
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                      QStringLiteral("IPAPGothic")});
    font.setPointSizeF(9.75);
    app.setFont(font);
}
