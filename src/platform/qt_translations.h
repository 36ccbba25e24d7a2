#pragma once

class QCoreApplication;

// Qt's own texts (the folder and colour choosers, the standard buttons) in Japanese like the
// rest of the program, whatever the system's locale. False when Qt's Japanese translation is
// not installed: those texts then stay in English.
bool InstallQtJapaneseTexts(QCoreApplication &app);
