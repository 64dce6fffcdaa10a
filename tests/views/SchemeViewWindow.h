// A scheme view in a shown window of the test application, a host that
// records what the view asks of the main window, pointer events made by hand,
// and a driver that answers the view's modal menus and boxes, so that the
// tests work the view as a user does: through the mouse, the keys and the
// context menu. What is painted is read back from the view's back buffer, the
// picture the view copies to the screen.
#pragma once

#include "dialogs/DialogTestApp.h"

#include "pelox/dialogs/InfoBox.h"
#include "pelox/views/PeloxDrawing.h"
#include "pelox/views/SchemeHost.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace schemetest {

class RecordingHost : public SchemeHost {
public:
    FXWindow* ownerWindow() override { return dialogOwner(); }
    void editPoint(int position) override { editedPoints.push_back(position); }
    void editMeasurements(const FXString& label) override { editedStations.push_back(label.text()); }
    void showStatus(const FXString& text) override { status = text.text(); }

    std::vector<int> editedPoints;
    std::vector<std::string> editedStations;
    std::string status;
};

// A shown window of 800 x 600 holding one scheme view over the store.
struct ViewWindow {
    RecordingHost host;
    FXMainWindow* window = nullptr;
    PeloxDrawing* view = nullptr;

    ViewWindow(ProjectStore& store, int kind)
    {
        window = new FXMainWindow(dialogTestApp(), "scheme", nullptr, nullptr, DECOR_ALL, 0, 0, 800, 600);
        view = new PeloxDrawing(window, host, store, LAYOUT_FILL, 0, 0, 788, 572);
        window->create();
        window->resize(800, 600);
        window->layout();
        view->setKind(kind);
    }
    ~ViewWindow() { delete window; }

    // Shown on the screen, so that the view can grab the pointer in a drag.
    void show()
    {
        window->show(PLACEMENT_SCREEN);
        dialogTestApp()->flush(TRUE);
    }

    // The colour of a window pixel in the back buffer (opaque).
    FXColor pixel(int x, int y)
    {
        FXImage* image = view->backBuffer();
        image->restore();
        return image->getPixel(x, y) | 0xff000000u;
    }

    // Paints the scene anew and keeps its pixels for pixel() and near().
    void paint()
    {
        view->renderBuffer();
        view->backBuffer()->restore();
    }
    FXColor at(int x, int y) const
    {
        FXImage* image = view->backBuffer();
        if (x < 0 || y < 0 || x >= image->getWidth() || y >= image->getHeight())
            return 0;
        return image->getPixel(x, y) | 0xff000000u;
    }
    // True when a pixel within `radius` of (x, y) has the colour.
    bool near(int x, int y, FXColor colour, int radius = 1) const
    {
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx)
                if (at(x + dx, y + dy) == (colour | 0xff000000u))
                    return true;
        return false;
    }

    // Pointer events at window pixels, as the toolkit delivers them.
    long press(int x, int y, FXuint state = 0, int clicks = 1)
    {
        FXEvent e = event(x, y, state);
        e.click_count = clicks;
        return view->handle(view, FXSEL(SEL_LEFTBUTTONPRESS, PeloxDrawing::ID_CANVAS), &e);
    }
    long move(int x, int y, FXuint state = 0)
    {
        FXEvent e = event(x, y, state);
        return view->handle(view, FXSEL(SEL_MOTION, PeloxDrawing::ID_CANVAS), &e);
    }
    long release(int x, int y, FXuint state = 0)
    {
        FXEvent e = event(x, y, state);
        return view->handle(view, FXSEL(SEL_LEFTBUTTONRELEASE, PeloxDrawing::ID_CANVAS), &e);
    }
    long rightClick(int x, int y)
    {
        FXEvent e = event(x, y, 0);
        view->handle(view, FXSEL(SEL_RIGHTBUTTONPRESS, PeloxDrawing::ID_CANVAS), &e);
        return view->handle(view, FXSEL(SEL_RIGHTBUTTONRELEASE, PeloxDrawing::ID_CANVAS), &e);
    }
    long key(FXuint code, FXuint state = 0)
    {
        FXEvent e = event(0, 0, state);
        e.code = code;
        return view->handle(view, FXSEL(SEL_KEYPRESS, PeloxDrawing::ID_CANVAS), &e);
    }
    long wheel(int x, int y, int amount)
    {
        FXEvent e = event(x, y, 0);
        e.code = amount;
        return view->handle(view, FXSEL(SEL_MOUSEWHEEL, 0), &e);
    }

    static FXEvent event(int x, int y, FXuint state)
    {
        FXEvent e;
        e.win_x = x;
        e.win_y = y;
        e.root_x = x;
        e.root_y = y;
        e.last_x = x;
        e.last_y = y;
        e.click_count = 1;
        e.state = state;
        e.code = 0;
        return e;
    }
};

// Answers the modal windows that open while it is armed, one step each in
// order: a menu pane gets its entry of the caption chosen (it must be
// enabled), a dialog box is closed with the answer after its title and text
// are kept. It looks for the next modal window every 20 ms of the nested
// event loop.
class ModalDriver : public FXObject {
public:
    struct Step {
        std::string menuEntry;  // empty: a dialog box
        FXuint answer = 0;
    };

    explicit ModalDriver(std::vector<Step> steps) : steps_(std::move(steps)) { arm(); }
    ~ModalDriver() override { dialogTestApp()->removeTimeout(this, 1); }

    bool done() const { return next_ == steps_.size(); }
    std::vector<std::string> titles;
    std::vector<std::string> texts;
    std::vector<std::string> problems;  // a menu entry missing or disabled

    long handle(FXObject*, FXSelector sel, void*) override
    {
        if (FXSELTYPE(sel) != SEL_TIMEOUT)
            return 0;
        // Armed again before acting: the entry chosen may open the next modal
        // loop inside this very call.
        if (!done() && ++polls_ < 3000)
            arm();
        FXWindow* modal = dialogTestApp()->getModalWindow();
        if (modal && modal->shown() && !done())
            act(modal);
        return 1;
    }

private:
    void arm() { dialogTestApp()->addTimeout(this, 1, 20); }

    void act(FXWindow* modal)
    {
        const Step step = steps_[next_++];
        if (FXMenuPane* pane = dynamic_cast<FXMenuPane*>(modal)) {
            FXMenuCaption* entry = entryOf(pane, step.menuEntry);
            pane->popdown();
            if (!entry)
                problems.push_back("no menu entry " + step.menuEntry);
            else if (!entry->isEnabled())
                problems.push_back("disabled menu entry " + step.menuEntry);
            else if (entry->getTarget())
                entry->getTarget()->handle(entry, FXSEL(SEL_COMMAND, entry->getSelector()), (void*)(FXuval)1);
            return;
        }
        if (FXTopWindow* top = dynamic_cast<FXTopWindow*>(modal))
            titles.push_back(top->getTitle().text());
        std::string text;
        if (InfoBox* box = dynamic_cast<InfoBox*>(modal)) {
            text = box->textWidget()->getText().text();
        } else {
            std::vector<FXLabel*> labels;
            collectWidgets(modal, labels);
            for (FXLabel* label : labels)
                if (!dynamic_cast<FXButton*>(label))
                    text += std::string(label->getText().text()) + "\n";
        }
        texts.push_back(text);
        dialogTestApp()->stopModal(modal, step.answer);
        modal->hide();
    }

    static FXMenuCaption* entryOf(FXMenuPane* pane, const std::string& caption)
    {
        for (FXWindow* child = pane->getFirst(); child; child = child->getNext())
            if (FXMenuCaption* entry = dynamic_cast<FXMenuCaption*>(child))
                if (caption == entry->getText().text())
                    return entry;
        return nullptr;
    }

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    int polls_ = 0;
};

inline ModalDriver::Step menuEntry(const std::string& caption) { return {caption, 0}; }
inline ModalDriver::Step answer(FXuint value) { return {std::string(), value}; }

// The entry of the view's context menu (opened by a right click at the
// window's top-left corner) chosen: "" when done, else what went wrong.
inline std::string chooseFromMenu(ViewWindow& w, const std::string& caption)
{
    ModalDriver driver({menuEntry(caption)});
    w.rightClick(10, 10);
    if (!driver.done())
        return "no menu for " + caption;
    return driver.problems.empty() ? std::string() : driver.problems.front();
}

// Builds the view's model and shows all of it; the rebuild's result.
inline int rebuildAndShowAll(ViewWindow& w)
{
    const int result = w.view->rebuild();
    w.view->handle(w.view, FXSEL(SEL_COMMAND, PeloxDrawing::ID_SHOW_ALL), nullptr);
    return result;
}

}  // namespace schemetest
