#pragma once

#include <QString>

struct AppState;
enum class Setting;

// The one section of the settings file.
inline const QString kSettingsSection = QStringLiteral("Lumora_Rodarez");

// Reads every setting from the settings file into state, with defaults and bounds.
// state.UsableWidth must already be measured.
void LoadSettings(AppState &state);

// Writes one setting as decimal text to the settings file at once, under its written spelling.
void WriteSetting(const AppState &state, Setting setting, int value);
