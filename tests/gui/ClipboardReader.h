// The CLIPBOARD text of a display, read as any X client reads it, for the
// tests that copy what a window of the program shows.
#pragma once

#include <dlfcn.h>

#include <chrono>
#include <string>
#include <thread>

namespace clipboard {

// The few Xlib types the clipboard reader needs (the Xlib header's macros
// clash with the test framework's names).
using Display = void;
using Atom = unsigned long;
using Window = unsigned long;
constexpr int SELECTION_NOTIFY = 31;

struct SelectionEvent {
    int type;
    unsigned long serial;
    int sendEvent;
    Display* display;
    Window requestor;
    Atom selection;
    Atom target;
    Atom property;
    unsigned long time;
};

union XEvent {
    int type;
    SelectionEvent xselection;
    long pad[24];
};

// The CLIPBOARD text of a display, read as any X client reads it. libX11 is
// there wherever the toolkit runs; it is opened here so that the test needs
// nothing linked beyond the toolkit.
class ClipboardReader {
public:
    explicit ClipboardReader(const std::string& display)
    {
        lib_ = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        if (!lib_)
            return;
        open_ = reinterpret_cast<decltype(open_)>(dlsym(lib_, "XOpenDisplay"));
        close_ = reinterpret_cast<decltype(close_)>(dlsym(lib_, "XCloseDisplay"));
        atom_ = reinterpret_cast<decltype(atom_)>(dlsym(lib_, "XInternAtom"));
        window_ = reinterpret_cast<decltype(window_)>(dlsym(lib_, "XCreateSimpleWindow"));
        root_ = reinterpret_cast<decltype(root_)>(dlsym(lib_, "XDefaultRootWindow"));
        convert_ = reinterpret_cast<decltype(convert_)>(dlsym(lib_, "XConvertSelection"));
        check_ = reinterpret_cast<decltype(check_)>(dlsym(lib_, "XCheckTypedWindowEvent"));
        property_ = reinterpret_cast<decltype(property_)>(dlsym(lib_, "XGetWindowProperty"));
        free_ = reinterpret_cast<decltype(free_)>(dlsym(lib_, "XFree"));
        flush_ = reinterpret_cast<decltype(flush_)>(dlsym(lib_, "XFlush"));
        if (open_ && close_ && atom_ && window_ && root_ && convert_ && check_ && property_ && free_ && flush_)
            display_ = open_(display.c_str());
    }
    ~ClipboardReader()
    {
        if (display_)
            close_(display_);
        if (lib_)
            dlclose(lib_);
    }

    // The clipboard as UTF-8, "" when nobody owns it or it does not answer.
    std::string text()
    {
        if (!display_)
            return std::string();
        const Window me = window_(display_, root_(display_), 0, 0, 1, 1, 0, 0, 0);
        const Atom clipboard = atom_(display_, "CLIPBOARD", 0);
        const Atom target = atom_(display_, "UTF8_STRING", 0);
        const Atom into = atom_(display_, "PELOX_TEST_CLIP", 0);
        convert_(display_, clipboard, target, into, me, 0);
        flush_(display_);
        XEvent event;
        for (int i = 0; i < 50; ++i) {
            if (check_(display_, me, SELECTION_NOTIFY, &event)) {
                if (event.xselection.property == 0)
                    return std::string();
                Atom type = 0;
                int format = 0;
                unsigned long items = 0, left = 0;
                unsigned char* data = nullptr;
                property_(display_, me, into, 0, 1 << 20, 0, 0, &type, &format, &items, &left,
                          &data);
                std::string result = data ? std::string(reinterpret_cast<char*>(data), items) : std::string();
                if (data)
                    free_(data);
                return result;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return std::string();
    }

private:
    void* lib_ = nullptr;
    Display* display_ = nullptr;
    Display* (*open_)(const char*) = nullptr;
    int (*close_)(Display*) = nullptr;
    Atom (*atom_)(Display*, const char*, int) = nullptr;
    Window (*window_)(Display*, Window, int, int, unsigned, unsigned, unsigned, unsigned long,
                      unsigned long) = nullptr;
    Window (*root_)(Display*) = nullptr;
    int (*convert_)(Display*, Atom, Atom, Atom, Window, unsigned long) = nullptr;
    int (*check_)(Display*, Window, int, XEvent*) = nullptr;
    int (*property_)(Display*, Window, Atom, long, long, int, Atom, Atom*, int*, unsigned long*, unsigned long*,
                     unsigned char**) = nullptr;
    int (*free_)(void*) = nullptr;
    int (*flush_)(Display*) = nullptr;
};

}  // namespace clipboard

using clipboard::ClipboardReader;
