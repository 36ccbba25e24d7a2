/*
 * Formats the protect manager's count labels and its report on files left unchanged.
 */
#include "rodarez/protect_lists.h"

namespace {

constexpr int kGroupDigits = 3;

} // namespace

QString FormatCount(qsizetype count) {
    if (count == 0)
        return QString();
    QString digits = QString::number(count);
    // For example, 1234567 gets a comma at 4 and then at 1, giving "1,234,567". The minus test
    // stops a comma after a sign: -123456 gives "-123,456".
    for (qsizetype at = digits.size() - kGroupDigits; at > 0 && digits.at(at - 1) != u'-';
         at -= kGroupDigits)
        digits.insert(at, u',');
    return digits;
}

QString UnchangedFilesMessage(qsizetype count) {
    return QStringLiteral("変更できなかったﾌｧｲﾙがあります。（%1 件）").arg(count);
}
