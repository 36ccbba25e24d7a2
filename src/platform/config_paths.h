#pragma once

#include <QString>

// Where Lumora keeps its own files: $XDG_CONFIG_HOME/Lumora_Rodarez (~/.config when unset).
QString ConfigFolderPath();
QString SettingsFilePath(); // Lumora_Rodarez.ini
QString PasswordFilePath(); // Lumora_Rodarez.dat

// Makes the config folder (mode 0700) when it is missing; false when it cannot be made.
bool EnsureConfigFolder();
