#include "DialogTestApp.h"

namespace {

struct Session {
    TempDir home;
    FXApp* app = nullptr;
    FXMainWindow* owner = nullptr;

    Session()
    {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display)
            return;
        setenv("HOME", home.path().c_str(), 1);
        FXApp* candidate = new FXApp("PeloxDialogTests", "DORNIV");
        static int argc = 1;
        static char name[] = "test_dialogs";
        static char* argv[] = {name, nullptr};
        // Connecting in init would end the program without a display.
        candidate->init(argc, argv, false);
        if (!candidate->openDisplay()) {
            delete candidate;
            return;
        }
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

FXMainWindow* dialogOwner()
{
    return session().owner;
}
