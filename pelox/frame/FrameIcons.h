// The icons of the main window, its toolbar, menus, child windows and
// dialogs. They are drawn in code (no image files), 16 x 16 pixels.
#pragma once

namespace FX {
class FXApp;
class FXIcon;
}  // namespace FX

enum class FrameIcon {
    Window,        // the main window and the about box
    NewProject,
    OpenProject,
    SaveProject,
    Import,
    Export,
    Accuracy,
    Scheme,
    PointList,
    Listing,
    Summary,
    ProjectSettings,
    AdjustmentParams,
    Points,
    Measurements,
    Codes,
    RecodeTables,
    Help,
    Calculate,
    CloseProject,
    DataFile,
    LoadedDataFile,
};

constexpr int FRAME_ICON_COUNT = 22;

// A new icon of the kind, owned by the caller; created with the window that
// shows it.
FX::FXIcon* makeFrameIcon(FX::FXApp* app, FrameIcon which);

// The closed project folder of the data-file tree's root (not one of the
// window's icons), owned by the caller.
FX::FXIcon* makeProjectFolderIcon(FX::FXApp* app);
