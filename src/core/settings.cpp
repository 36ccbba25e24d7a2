#include "core/settings.h"

#include "core/app_state.h"
#include "core/ini_file.h"
#include "platform/config_paths.h"

void LoadSettings(AppState &state)
{
    state.IniFile = SettingsFilePath();
    state.Scale = {96, 128};
    state.Interval = 1000;
    state.Colors = {0xFFFFFF, 0};
    state.Pre_Size = 128;
    state.PrePos = 1;
    state.Maisu_Max = 10;
    state.File_Kind = {1, 1, 1};
    state.FileList.clear();
}

void WriteSetting(const AppState &state, const QString &key, int value)
{
    WriteIniValue(kSettingsSection, key, QString::number(value), state.IniFile);
}
