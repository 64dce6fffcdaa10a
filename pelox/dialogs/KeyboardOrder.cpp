#include "pelox/dialogs/KeyboardOrder.h"

#include <algorithm>

using namespace FX;

namespace {

bool takesFocus(FXWindow* w)
{
    return w->shown() && w->isEnabled() && w->canFocus();
}

void collect(FXWindow* window, std::vector<FXWindow*>& order)
{
    if (!window->shown())
        return;
    if (FXTabBar* bar = dynamic_cast<FXTabBar*>(window)) {
        // Its current tab; the pages are shown one at a time.
        FXint index = 0;
        for (FXWindow* child = bar->getFirst(); child; child = child->getNext()) {
            if (dynamic_cast<FXTabItem*>(child)) {
                if (index++ == bar->getCurrent() && takesFocus(child))
                    order.push_back(child);
            } else {
                collect(child, order);
            }
        }
        return;
    }
    // A widget made of others (a spinner, a combo box) takes the focus whole.
    if (takesFocus(window)) {
        order.push_back(window);
        return;
    }
    std::vector<FXWindow*> children;
    for (FXWindow* child = window->getFirst(); child; child = child->getNext())
        children.push_back(child);
    // A row reads from the left, whichever side its widgets were packed to.
    if (dynamic_cast<FXHorizontalFrame*>(window))
        std::stable_sort(children.begin(), children.end(),
                         [](FXWindow* a, FXWindow* b) { return a->getX() < b->getX(); });
    for (FXWindow* child : children)
        collect(child, order);
}

}  // namespace

std::vector<FXWindow*> focusOrder(const std::vector<FXWindow*>& roots)
{
    std::vector<FXWindow*> order;
    for (FXWindow* root : roots)
        if (root)
            collect(root, order);
    return order;
}

FXWindow* focusedWidget(FXWindow* window)
{
    while (window && window->getFocus())
        window = window->getFocus();
    return window;
}

bool moveFocusAlong(const std::vector<FXWindow*>& roots, bool backward)
{
    const std::vector<FXWindow*> order = focusOrder(roots);
    if (order.empty())
        return false;
    FXWindow* focused = roots.front() ? focusedWidget(roots.front()->getShell()) : nullptr;
    // The focus may sit inside one of the order's widgets (a spinner's field).
    auto at = order.end();
    for (FXWindow* w = focused; w && at == order.end(); w = w->getParent())
        at = std::find(order.begin(), order.end(), w);
    const std::size_t n = order.size();
    std::size_t next;
    if (at == order.end())
        next = backward ? n - 1 : 0;
    else {
        const std::size_t i = static_cast<std::size_t>(at - order.begin());
        next = backward ? (i + n - 1) % n : (i + 1) % n;
    }
    order[next]->setFocus();
    return true;
}
