// The main window's keys in the SETTINGS section of the settings registry:
// read when the window is created, written when the program quits.
#include "pelox/frame/PeloxWindow.h"

#include "pelox/frame/DataFileList.h"
#include "pelox/frame/WindowGeometry.h"
#include "pelox/platform/Desktop.h"

#include <algorithm>

namespace {

const char* const SECTION = "SETTINGS";

}  // namespace

void PeloxWindow::loadWindowSettings()
{
    FXRegistry& reg = getApp()->reg();
    WindowGeometry g;
    g.x = reg.readIntEntry(SECTION, "x", 5);
    g.y = reg.readIntEntry(SECTION, "y", 5);
    g.width = reg.readIntEntry(SECTION, "width", 750);
    g.height = reg.readIntEntry(SECTION, "height", 610);
    const platform::ScreenSize screen = platform::desktopSize(getApp());
    g = clampToScreen(g, screen.width, screen.height);
    position(g.x, g.y, g.width, g.height);

    if (reg.readIntEntry(SECTION, "hidetree", 1))
        projectPanel->hide();
    else
        projectPanel->show();
    if (reg.readIntEntry(SECTION, "hidetoolbar", 0))
        toolbar->hide();
    else
        toolbar->show();
    if (reg.readIntEntry(SECTION, "hidestatus", 0))
        statusbar->hide();
    else
        statusbar->show();
    // Without a stored width the panel is wide enough for its buttons' captions.
    const int panelWidth = std::max(200, projectPanel->getDefaultWidth());
    projectPanel->setWidth(clampPanelWidth(reg.readIntEntry(SECTION, "treewidth", panelWidth), screen.width));
    dataFileList->showButtons(reg.readIntEntry(SECTION, "treeBtnShown", 1) != 0);
    startMaximized = reg.readIntEntry(SECTION, "isMaximized", 0) != 0;
}

void PeloxWindow::saveWindowSettings()
{
    FXRegistry& reg = getApp()->reg();
    const bool maximized = isMaximized();
    // A maximized window keeps the size it had before.
    if (!maximized) {
        reg.writeIntEntry(SECTION, "x", getX());
        reg.writeIntEntry(SECTION, "y", getY());
        reg.writeIntEntry(SECTION, "width", getWidth());
        reg.writeIntEntry(SECTION, "height", getHeight());
    }
    reg.writeIntEntry(SECTION, "isMaximized", maximized ? 1 : 0);
    reg.writeIntEntry(SECTION, "hidetree", projectPanel->shown() ? 0 : 1);
    reg.writeIntEntry(SECTION, "hidetoolbar", toolbar->shown() ? 0 : 1);
    reg.writeIntEntry(SECTION, "hidestatus", statusbar->shown() ? 0 : 1);
    reg.writeIntEntry(SECTION, "treewidth", projectPanel->getWidth());
    reg.writeIntEntry(SECTION, "treeBtnShown", dataFileList->buttonsShown() ? 1 : 0);
}
