#pragma once

#include "core/one_based_list.h"
#include "core/state_values.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

using PictureList = OneBasedList<QString>;

// Every program-wide variable, under its own name. One object is made at start-up and every
// window reaches the same one. Numbers start at 0 and texts empty; LoadSettings then gives the
// settings their values. Flags are plain bools.
struct AppState {
    // Screen metrics, measured once at start-up (pixels).
    int ChromeHeight = 0; // caption + sizing frame + menu bar
    int UsableWidth = 0;  // screen width - 10
    int UsableHeight = 0; // screen height - 5
    int ScreenWidth = 0;  // the screen's available area
    int ScreenHeight = 0;

    // Settings held in memory.
    QString IniFile;
    std::array<int, 2> Scale{}; // cell edge of the main window's grid, of the sub-list window's
    int Interval = 0;           // automatic slide-show step, milliseconds
    int Saidai = 0;             // SizeMode
    int D_Pre = 0;              // StripChoice
    int Hozon_P = 0;            // kept in the file only
    int Drag = 0;               // StartListing: what a command-line folder lists
    int Disp = 0;               // PickedFolderAction: what a click on a top picture opens
    std::array<int32_t, 2> Colors{}; // background and text colour, 0x00BBGGRR
    int Pre_Size = 0;                // preview-strip thumbnail edge
    int PrePos = 0;                  // StripSide
    int Maisu_Max = 0;               // pictures per page when Maisu_Limit is 2
    int Maisu_Limit = 0;             // PageLimitMode
    std::array<int, 3> File_Kind{};  // bmp, gif, jpg listed when 1
    int Sel_Opt = 0;                 // kept in the file only

    // Picture lists and navigation.
    PictureList FileList;
    OneBasedList<int> FolderPictureCount; // top-image mode: pictures in each entry's folder
    PictureList SubFileList;
    QString CurrentPath;
    int CurrentIndex = 0; // 1-based, in the active list
    bool TopImageMode = false;
    bool ManualView = false;
    bool AutoShow = false;
    int ShowSource = 0; // ShowSourceValue
    bool SettingsAccepted = false;
    bool LayoutChanged = false;

    int FileCount() const { return FileList.count(); }
    int SubFileCount() const { return SubFileList.count(); }
    // The viewers show SubFileList in top-image mode, FileList otherwise.
    const PictureList &activeList() const { return TopImageMode ? SubFileList : FileList; }

    // Drawing passes and progress.
    int DrawState = 0;       // GridDrawState of the main window's grid
    int SubDrawState = 0;    // GridDrawState of the sub-list window's grid
    int ViewerDrawState = 0; // StripDrawState
    int PageStart = 0;       // 0-based
    int SubPageStart = 0;
    int PerRow = 0;
    int ScreenFitCount = 0;
    int LoadTotal = 0;
    float LoadFraction = 0.0f;
    int BarBesideViewer = 0; // 1 the viewer draws its strip, 0 a grid draws
    int ZoomBusy = 0;

    // Viewer geometry (pixels).
    int ViewLeft = 0;
    int ViewWidth = 0;
    int ViewHeight = 0;

    // Password state.
    bool PasswordAccepted = false;
    bool PasswordCheckMode = false; // false registration, true check
    bool PasswordRegistered = false;

    // Ends the whole program at once with status 0, saving nothing (the Alt key).
    std::function<void()> EndProgram = endProcessNow;

    static void endProcessNow();
};
