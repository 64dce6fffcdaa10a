// A box that names a file under a very long path: the path gives up its
// middle, so that the box shows the file's name and the reason after it.
#include "DialogTestApp.h"

#include "pelox/dialogs/FittedMessageBox.h"

#include <algorithm>
#include <string>

namespace {

std::string text(const FXString& s)
{
    return std::string(s.text(), static_cast<std::size_t>(s.length()));
}

}  // namespace

TEST(FittedMessageBox, ALongPathShowsItsNameAndTheReasonAfterIt)
{
    REQUIRE_DISPLAY();
    // A Cyrillic path of 4085 bytes, as a project several folders deep.
    std::string path;
    while (path.size() < 4085 - 11)
        path += "/Проекти";
    path += "/Primer.kor";
    const std::string reason = "\nПричина: пътят е твърде дълъг.";
    const FXString message = "Не може да бъде записан файла: " + pathForBox(dialogTestApp(), path) + "!" +
                             reason.c_str();
    const std::string shown = text(fitToScreen(dialogTestApp(), message));
    // The box breaks its lines; read without the breaks, the message keeps
    // the path's start, its last part and the reason.
    std::string joined;
    for (char c : shown)
        if (c != '\n')
            joined += c;
    EXPECT_EQ(joined.rfind("Не може да бъде записан файла: /Проекти/Проекти/", 0), 0u) << shown;
    EXPECT_NE(joined.find("/…/Primer.kor!Причина: пътят е твърде дълъг."), std::string::npos) << shown;
    EXPECT_EQ(shown.find("(още"), std::string::npos) << shown;
    // The path takes at most three lines of the box, the first line and the
    // reason one each.
    EXPECT_LE(std::count(shown.begin(), shown.end(), '\n'), 5) << shown;

    // A short path stays whole.
    EXPECT_EQ(text(pathForBox(dialogTestApp(), "/home/u/Primer.kor")), "/home/u/Primer.kor");
}

TEST(FittedMessageBox, TheReasonLineSaysWhyAFileCannotBeReadOrWritten)
{
    REQUIRE_DISPLAY();
    const std::string missing = "/nonexistent-folder-of-pelox/Primer.kor";
    EXPECT_EQ(text(fileReasonLine(missing, false)), "\nПричина: файлът или папката не съществуват.");
    EXPECT_EQ(text(fileReasonLine(missing, true)), "\nПричина: файлът или папката не съществуват.");
    // Nothing the file system names: a general cause, never an empty reason.
    EXPECT_EQ(text(fileReasonLine("/proc/version", false)), "\nПричина: грешка при четене на диска.");
}
