/*
 * Shows protect-manager warnings in a modal box with the shared title.
 */
#include "rodarez/rodarez_message.h"

#include <QMessageBox>

void ShowRodarezMessage(QWidget *parent, const QString &text) {
    QMessageBox box(QMessageBox::Warning, QString::fromUtf16(kRodarezMessageTitle), text,
                    QMessageBox::Ok, parent);
    box.exec();
}
