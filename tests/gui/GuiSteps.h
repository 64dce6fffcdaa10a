// Steps that several GUI tests take on a pelox session: the example project
// copied into the session's HOME, files read whole, boxes answered.
#pragma once

#include "gui/GuiSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace guisteps {

// The title the example project's window shows.
inline const char* const EXAMPLE_TITLE_PATTERN = "^PELOX - Примерна мрежа - с\\. Равнище";

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline bool writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out);
}

// The example project copied into <HOME>/<folder>; its .plx path.
inline std::string copyExample(const GuiSession& session, const std::string& folder = "example")
{
    namespace fs = std::filesystem;
    const std::string target = session.home() + "/" + folder;
    fs::create_directories(target);
    fs::copy(PELOX_SOURCE_DIR "/examples/Primer.plx", target + "/Primer.plx");
    fs::copy(PELOX_SOURCE_DIR "/examples/Primer", target + "/Primer", fs::copy_options::recursive);
    return target + "/Primer.plx";
}

// Waits for a window with the title, sends it the keys and waits until it
// has closed; the main window gets the focus back.
inline void answer(GuiSession& session, const std::string& title, const std::string& keys)
{
    std::string id;
    ASSERT_TRUE(session.waitForDialog(title, id)) << "no window " << title;
    ASSERT_TRUE(session.sendKeys(keys));
    ASSERT_TRUE(session.waitForClosed(id)) << title << " stays open after " << keys;
    session.focus();
}

}  // namespace guisteps
