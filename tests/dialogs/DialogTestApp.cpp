/*
 * Opens one FXApp and its owner window on first use and keeps them, or the reason for failure, in
 * a static Session that the accessors read.
 */
#include "DialogTestApp.h"

namespace {

struct Session {
    TempDir home;
    testdisplay::OwnXServer server;
    std::string error;
    FXApp* app = nullptr;
    FXMainWindow* owner = nullptr;

    Session()
    {
        const std::string display = testdisplay::openTestDisplay(server, "1280x1024x24", &error);
        // The app stays null here, and error already holds the reason.
        if (display.empty())
            return;
        setenv("DISPLAY", display.c_str(), 1);
        setenv("HOME", home.path().c_str(), 1);
        FXApp* candidate = new FXApp("PeloxDialogTests", "DORNIV");
        // FXApp keeps the argv pointer after init, so these must outlive the constructor.
        static int argc = 1;
        static char name[] = "test_dialogs";
        static char* argv[] = {name, nullptr};
        // Connecting in init would end the program without a display.
        candidate->init(argc, argv, false);
        if (!candidate->openDisplay(display.c_str())) {
            error = "FXApp cannot open display " + display;
            delete candidate;
            return;
        }
        // Set only once the display is open, so a non-null app comes with an owner window.
        app = candidate;
        owner = new FXMainWindow(app, "owner", nullptr, nullptr, DECOR_ALL, 0, 0, 400, 300);
        app->create();
    }
};

Session& session()
{
    static Session* s = new Session();  // lives to the end of the program
    return *s;
}

}  // namespace

FXApp* dialogTestApp()
{
    return session().app;
}

const std::string& dialogDisplayError()
{
    return session().error;
}

FXMainWindow* dialogOwner()
{
    return session().owner;
}
