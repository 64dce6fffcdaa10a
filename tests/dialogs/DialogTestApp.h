// One FXApp for the test program, opened the first time a test asks for it on
// the program's own display (display/OwnXServer.h), with HOME in a fresh
// temporary folder so that the toolkit's settings stay out of the user's.
// Tests skip only on a machine without any display; a display that cannot be
// opened fails them with the reason.
#pragma once

#include <fx.h>

#include "display/OwnXServer.h"
#include "frame/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// The application, or nullptr when no display can be opened.
FX::FXApp* dialogTestApp();
// Why dialogTestApp() is nullptr.
const std::string& dialogDisplayError();
// A created (never shown) main window to own the dialogs.
FX::FXMainWindow* dialogOwner();

#define REQUIRE_DISPLAY()                                        \
    do {                                                         \
        if (!dialogTestApp()) {                                  \
            if (!testdisplay::displayConfigured())               \
                GTEST_SKIP() << dialogDisplayError();            \
            FAIL() << "no X display: " << dialogDisplayError();  \
        }                                                        \
    } while (0)

// The whole content of a file ("" when it cannot be read).
inline std::string readWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The first widget of type T in the window's tree (depth first), or nullptr.
template <typename T>
T* findWidget(FX::FXWindow* window)
{
    for (FX::FXWindow* child = window->getFirst(); child; child = child->getNext()) {
        if (T* found = dynamic_cast<T*>(child))
            return found;
        if (T* found = findWidget<T>(child))
            return found;
    }
    return nullptr;
}

// Every widget of type T in the window's tree, depth first.
template <typename T>
void collectWidgets(FX::FXWindow* window, std::vector<T*>& found)
{
    for (FX::FXWindow* child = window->getFirst(); child; child = child->getNext()) {
        if (T* widget = dynamic_cast<T*>(child))
            found.push_back(widget);
        collectWidgets<T>(child, found);
    }
}

// Creates the window and runs every update handler of its widgets once.
inline void createAndRefresh(FX::FXWindow* window)
{
    window->create();
    window->forceRefresh();
}
