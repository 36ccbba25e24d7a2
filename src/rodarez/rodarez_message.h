#pragma once

class QString;
class QWidget;

// The title of every message of the protect manager and the password dialogs.
inline constexpr char16_t kRodarezMessageTitle[] = u"Lumora_Rodarez";

// Shows text in a modal message box with the exclamation icon, one OK button and the title
// "Lumora_Rodarez"; returns when it is closed.
void ShowRodarezMessage(QWidget *parent, const QString &text);
