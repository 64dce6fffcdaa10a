// The scheme view on a display: built in a window of the test application
// (main loop not run), painted into its back buffer, checked pixel by pixel;
// its settings, the colour-mode pop-up and the station pop-up's text.
#include "dialogs/DialogTestApp.h"
#include "views/SchemeFixture.h"
#include "views/SchemeViewWindow.h"

#include "pelox/compute/plan/Pipm.h"
#include "pelox/dialogs/DialogText.h"
#include "pelox/views/ColorModeDlg.h"
#include "pelox/views/PeloxDrawing.h"
#include "pelox/views/SchemeHost.h"
#include "pelox/views/StnDialog.h"

#include <FXPNGImage.h>
#include <gtest/gtest.h>

#include <fxkeys.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace scheme;
using namespace schemetest;

namespace {

void writeScreenshot(FXImage* image, int width, int height, const std::string& path)
{
    image->restore();
    FXPNGImage png(dialogTestApp(), nullptr, IMAGE_OWNED, width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            png.setPixel(x, y, image->getPixel(x, y) | 0xff000000u);
    FXFileStream stream;
    if (stream.open(path.c_str(), FXStreamSave))
        png.savePixels(stream);
}

}  // namespace

TEST(SchemeView, PaintsThePlanNetworkIntoItsBackBuffer)
{
    REQUIRE_DISPLAY();
    dialogTestApp()->reg().writeIntEntry("SETTINGS", "DrawingFlag", 0);
    auto s = squareNetwork();
    ViewWindow w(*s, SCHEME_PLAN);
    ASSERT_EQ(w.view->rebuild(), 1);
    w.view->handle(w.view, FXSEL(SEL_COMMAND, PeloxDrawing::ID_SHOW_ALL), nullptr);
    w.view->renderBuffer();

    const SchemeModel& m = w.view->model();
    const SchemeGeometry& g = w.view->geometry();
    EXPECT_GT(g.viewportWidth, 600);
    EXPECT_EQ(schemeViewIn(w.window), w.view);
    // The background (default black), the centre pixel of each point in its
    // type colour, and the middle of the horizontal link 4-3 (type 0) in
    // the middle grey.
    EXPECT_EQ(w.pixel(2, 2), FXRGB(0, 0, 0));
    for (int i = 1; i < m.pointEnd; ++i)
        EXPECT_EQ(w.pixel(g.pixelX(m.records[i]), g.pixelY(m.records[i])), m.records[i].colour) << i;
    const int y4 = g.pixelY(m.records[4]);
    ASSERT_EQ(y4, g.pixelY(m.records[3]));
    EXPECT_EQ(w.pixel((g.pixelX(m.records[4]) + g.pixelX(m.records[3])) / 2, y4), FXRGB(95, 95, 95));

    // The status line got the position and scales.
    EXPECT_NE(w.host.status.find("Чертеж:  М 1:"), std::string::npos);

    if (const char* shot = std::getenv("SCHEME_SCREENSHOT")) {
        w.view->handle(w.view, FXSEL(SEL_COMMAND, PeloxDrawing::ID_HEIGHTS), nullptr);
        w.view->handle(w.view, FXSEL(SEL_COMMAND, PeloxDrawing::ID_COMPLEX_LINES), nullptr);
        w.view->renderBuffer();
        writeScreenshot(w.view->backBuffer(), g.viewportWidth, g.viewportHeight, shot);
    }
}

TEST(SchemeView, KindFlagsSettingsAndToggles)
{
    REQUIRE_DISPLAY();
    FXRegistry& reg = dialogTestApp()->reg();
    // Bits set by hand are taken over; the view writes back only its own two.
    reg.writeIntEntry("SETTINGS", "DrawingFlag", DRAW_HEIGHTS | 0x20);
    auto s = squareNetwork();
    ViewWindow w(*s, SCHEME_LEVELLING);
    EXPECT_EQ(w.view->drawingFlags(), SCHEME_LEVELLING | DRAW_HEIGHTS | 0x20);
    w.view->handle(w.view, FXSEL(SEL_COMMAND, PeloxDrawing::ID_COMPLEX_LINES), nullptr);
    EXPECT_EQ(reg.readIntEntry("SETTINGS", "DrawingFlag", -1), DRAW_HEIGHTS | DRAW_COMPLEX_LINES);
    w.view->handle(w.view, FXSEL(SEL_COMMAND, PeloxDrawing::ID_HEIGHTS), nullptr);
    EXPECT_EQ(reg.readIntEntry("SETTINGS", "DrawingFlag", -1), DRAW_COMPLEX_LINES);
    reg.writeIntEntry("SETTINGS", "DrawingFlag", 0);

    ASSERT_EQ(w.view->rebuild(), 1);
    EXPECT_EQ(w.view->model().lineCount, 2);
    // Modes and their prompts.
    w.view->handle(w.view, FXSEL(SEL_COMMAND, PeloxDrawing::ID_ZOOM_WINDOW), nullptr);
    EXPECT_EQ(w.view->mode(), PeloxDrawing::MODE_ZOOM_WINDOW);
    EXPECT_EQ(std::string(w.view->getHelpText().text()), "Оградете прозорец за увеличение");
    w.view->setMode(PeloxDrawing::MODE_NORMAL);
    // Ellipses need new points with a plan adjustment: two new points here.
    w.view->handle(w.view, FXSEL(SEL_COMMAND, PeloxDrawing::ID_ELLIPSES), nullptr);
    EXPECT_TRUE(w.view->drawingFlags() & DRAW_ELLIPSES_READY);
    EXPECT_TRUE(w.view->drawingFlags() & DRAW_ELLIPSES);
    w.view->renderBuffer();  // paints without a fault
    ASSERT_EQ(w.view->rebuild(), 1);
    EXPECT_FALSE(w.view->drawingFlags() & DRAW_ELLIPSES_READY);
}

TEST(SchemeView, BaseSchemeOfAnEmptyRegisterPaintsTheBackgroundOnly)
{
    REQUIRE_DISPLAY();
    auto s = registerStore({});
    ViewWindow w(*s, SCHEME_BASE);
    EXPECT_EQ(w.view->rebuild(), 0);
    w.view->handle(w.view, FXSEL(SEL_COMMAND, PeloxDrawing::ID_SHOW_ALL), nullptr);
    w.view->renderBuffer();
    EXPECT_EQ(w.pixel(400, 300), FXRGB(0, 0, 0));
    EXPECT_EQ(w.view->pickPoint(400, 300), 0);
}

TEST(ColorModeDlg, CaptionsAndTheChosenMode)
{
    REQUIRE_DISPLAY();
    ColorModeDlg dialog(dialogOwner(), 2, nullptr);
    EXPECT_EQ(dialog.getColorMode(), 2);
    dialog.create();
    std::vector<FXRadioButton*> buttons;
    collectWidgets(&dialog, buttons);
    ASSERT_EQ(buttons.size(), 3u);
    dialog.forceRefresh();
    EXPECT_FALSE(buttons[0]->getCheck());
    EXPECT_TRUE(buttons[1]->getCheck());
    dialog.handle(buttons[2], FXSEL(SEL_COMMAND, ColorModeDlg::ID_MODE), nullptr);
    EXPECT_EQ(dialog.getColorMode(), 3);
    EXPECT_EQ(ColorModeDlg(dialogOwner(), 7, nullptr).getColorMode(), 0);
}

TEST(StnDialog, LevellingResultsEndWithTheClosingRule)
{
    REQUIRE_DISPLAY();
    auto s = squareNetwork();
    RecordingHost host;
    StnDialog dialog(host, *s, "info", 1, "пт1(3)", SCHEME_LEVELLING);
    const std::string rule = "|__________|__________|_______________|_______________|_____________|________|\n\n";
    ASSERT_GE(dialog.resultText().size(), rule.size());
    EXPECT_EQ(dialog.resultText().substr(dialog.resultText().size() - rule.size()), rule);
    EXPECT_FALSE(dialog.notAStation());
    // "Редактиране" closes the pop-up and asks for the editor afterwards.
    dialog.handle(&dialog, FXSEL(SEL_COMMAND, StnDialog::ID_EDIT), nullptr);
    EXPECT_TRUE(dialog.editRequested());
}

TEST(StnDialog, PlanPointWithoutObservationsIsNoStation)
{
    REQUIRE_DISPLAY();
    auto s = squareNetwork();
    RecordingHost host;
    {
        StnDialog dialog(host, *s, "info", 1, "пт1(3)", SCHEME_PLAN);
        EXPECT_FALSE(dialog.notAStation());
    }
    // Point 4 loses its direction to 3 and its distance to 1: it is only a target.
    s->Stn[5].firstNp = s->Stn[4].firstNp;
    s->Stn[5].firstNd = s->Stn[4].firstNd;
    StnDialog dialog(host, *s, "info", 4, "от4(5)", SCHEME_PLAN);
    EXPECT_NE(dialog.resultText().find(cp1251::lit("Точката не е станция")), std::string::npos);
    EXPECT_TRUE(dialog.notAStation());
}


TEST(SchemeView, WheelKeysAndDoubleClickOnTheGeodeticBase)
{
    REQUIRE_DISPLAY();
    // Position 1 has no coordinates, so record 1 is register position 2.
    auto s = registerStore({registerPoint(2 * 100000000u + 3 * 1000000u + 1, 0.0, 0.0),
                            registerPoint(2 * 100000000u + 3 * 1000000u + 2, 4600000.0, 8500000.0),
                            registerPoint(2 * 100000000u + 3 * 1000000u + 3, 4600300.0, 8500400.0)});
    ViewWindow w(*s, SCHEME_BASE);
    ASSERT_EQ(w.view->rebuild(), 1);
    w.view->handle(w.view, FXSEL(SEL_COMMAND, PeloxDrawing::ID_SHOW_ALL), nullptr);
    const SchemeModel& m = w.view->model();
    const SchemeGeometry& g = w.view->geometry();

    // One notch of the wheel over point 2 zooms in by 2^0.1 and keeps the
    // point under the pointer.
    const double scale = g.scale;
    const int x = g.pixelX(m.records[2]), y = g.pixelY(m.records[2]);
    FXEvent wheel = ViewWindow::event(x, y, 0);
    wheel.code = 120;
    w.view->handle(w.view, FXSEL(SEL_MOUSEWHEEL, 0), &wheel);
    EXPECT_NEAR(g.scale, scale / std::pow(2.0, 0.1), 1e-9);
    EXPECT_NEAR(g.originX() + m.records[2].screenX, x, 1.0);
    EXPECT_NEAR(g.originY() + m.records[2].screenY, y, 1.0);

    // Arrow keys pan by 30 pixels; E steps the ellipse scale.
    const double panX = g.panOffsetX;
    FXEvent key = ViewWindow::event(0, 0, 0);
    key.code = KEY_Right;
    EXPECT_EQ(w.view->handle(w.view, FXSEL(SEL_KEYPRESS, 0), &key), 1);
    EXPECT_DOUBLE_EQ(g.panOffsetX, panX + 30);
    key.code = KEY_e;
    w.view->handle(w.view, FXSEL(SEL_KEYPRESS, 0), &key);
    EXPECT_DOUBLE_EQ(g.ellipseScale, 1.625 + 0.8125);
    key.code = KEY_x;
    EXPECT_EQ(w.view->handle(w.view, FXSEL(SEL_KEYPRESS, 0), &key), 0);

    // A double click on the first drawn point opens register position 2.
    FXEvent click = ViewWindow::event(g.pixelX(m.records[1]) + 3, g.pixelY(m.records[1]) - 2, 0);
    click.click_count = 2;
    w.view->handle(w.view, FXSEL(SEL_LEFTBUTTONPRESS, 0), &click);
    w.view->handle(w.view, FXSEL(SEL_LEFTBUTTONRELEASE, 0), &click);
    ASSERT_EQ(w.host.editedPoints.size(), 1u);
    EXPECT_EQ(w.host.editedPoints[0], 2);
    EXPECT_EQ(w.view->mode(), PeloxDrawing::MODE_NORMAL);
}

namespace {

// A host that gives the scheme's close command an icon.
class IconHost : public RecordingHost {
public:
    explicit IconHost(FXIcon* icon) : icon(icon) {}
    FXIcon* commandIcon(FXSelector command) override
    {
        return FXSELID(command) == PeloxDrawing::ID_CLOSE_CHILD ? icon : nullptr;
    }
    FXIcon* icon;
};

// Whether the label shows whole inside its scroll window.
bool wholeInView(FXLabel* label)
{
    FXScrollWindow* scroller = dynamic_cast<FXScrollWindow*>(label->getParent());
    return scroller && label->getDefaultWidth() <= scroller->getViewportWidth() &&
           label->getDefaultHeight() <= scroller->getViewportHeight();
}

}  // namespace

TEST(StnDialog, PointTextShowsWholeOrScrollsAndTheWindowHasItsIcons)
{
    REQUIRE_DISPLAY();
    auto s = squareNetwork();
    // The new point after the adjustment: coordinates, mx, my, ms, the
    // ellipse and the height lines down to mh.
    s->planStage = 3;
    s->heightStage = 3;
    s->Stn[3].mh = 12.5f;
    s->Np[0].mAlpha = 4.0f;
    s->Stn[3].Qxx = 24.4f;
    s->Stn[3].Qyy = 11.6f;
    s->Stn[3].Qxy = -13.2f;
    s->Stn[3].X = 4612345.678;
    s->Stn[3].Y = 8512345.678;
    const FXString pointText = toWidget(formatPointInfo(*s, 3));
    ASSERT_NE(std::string(pointText.text()).find("mh"), std::string::npos) << pointText.text();

    FXIcon* icon = new FXICOIcon(dialogTestApp(), nullptr, 0, IMAGE_OWNED, 16, 16);
    icon->create();
    FXMainWindow* owner = dialogOwner();
    FXIcon* ownerIcon = owner->getIcon();
    owner->setIcon(icon);
    IconHost host(icon);
    {
        StnDialog dialog(host, *s, pointText, 3, "от3(5)", SCHEME_PLAN);
        dialog.create();
        dialog.resize(dialog.getDefaultWidth(), dialog.getDefaultHeight());
        dialog.layout();
        ASSERT_NE(dialog.pointTextLabel(), nullptr);
        for (FXWindow* w = dialog.pointTextLabel(); w; w = w->getParent())
            w->layout();
        EXPECT_TRUE(wholeInView(dialog.pointTextLabel()));
        EXPECT_EQ(dialog.getIcon(), icon);
        std::vector<FXButton*> buttons;
        collectWidgets(&dialog, buttons);
        ASSERT_FALSE(buttons.empty());
        EXPECT_EQ(std::string(buttons[0]->getText().text()), "Затваряне");
        EXPECT_EQ(buttons[0]->getIcon(), icon);
    }
    {
        // A text taller than the screen scrolls in a pop-up that fits it.
        FXString tall;
        for (int i = 0; i < 200; ++i)
            tall += "mh= 1.0 mm line\n";
        StnDialog dialog(host, *s, tall, 3, "от3(5)", SCHEME_PLAN);
        dialog.create();
        EXPECT_LE(dialog.getDefaultHeight(), dialogTestApp()->getRootWindow()->getHeight());
        EXPECT_FALSE(wholeInView(dialog.pointTextLabel()));
    }
    owner->setIcon(ownerIcon);
    delete icon;
}
