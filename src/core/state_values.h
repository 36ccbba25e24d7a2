#pragma once

// The values the shared state's choices and states take. Where a setting stores the value, the
// numbers are the ones written in the settings file.

// DrawState and SubDrawState: a grid page pass.
enum GridDrawState : int {
    kDrawing = 0,          // nothing drawn yet, or a page that still fits its viewport
    kDrawingOvergrown = 1, // the page outgrew the viewport: its caption shows the progress
    kDrawStopped = 2,      // drawn to its end or stopped by Esc
};

// ViewerDrawState: the viewer's strip build.
enum StripDrawState : int {
    kStripNotBuilt = 0,
    kStripBuilding = 1, // outgrew the strip: it can be stopped now
    kStripBuilt = 2,    // built or stopped
};

// ShowSource: what a full-screen show or viewer draws.
enum ShowSourceValue : int {
    kShowCurrentPath = 1, // the picture at CurrentPath
    kShowListEntry = 2,   // entry CurrentIndex of the active list
};

// Saidai: how the viewers size a picture.
enum SizeMode : int {
    kActualSize = 0,
    kScreenSize = 1,
};

// Maisu_Limit: how the grids page.
enum PageLimitMode : int {
    kPageAll = 0,       // every picture on one page
    kPageScreenful = 1, // ScreenFitCount pictures a page
    kPageFixed = 2,     // Maisu_Max pictures a page
};

// Disp: what a click on a top picture opens.
enum PickedFolderAction : int {
    kOpenSubList = 0,
    kOpenAutoShow = 1,
    kOpenViewer = 2,
};

// Drag: what a folder given on the command line lists.
enum StartListing : int {
    kListPictures = 0,    // its pictures
    kListTopPictures = 1, // the top picture of every folder of its tree
};

// D_Pre: whether the viewer shows its preview strip.
enum StripChoice : int {
    kStripShown = 0,
    kStripHidden = 1,
};

// PrePos: the side of the screen the viewer's strip stands on.
enum StripSide : int {
    kStripLeft = 0,
    kStripRight = 1,
};
