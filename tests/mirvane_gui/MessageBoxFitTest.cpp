// Mirvane's message boxes at 1024 x 768: the longest notice a reader gives,
// the SDR33 stations recorded at zero coordinates, fits the screen whole.
#include <gtest/gtest.h>

#include <fx.h>

#include <set>
#include <string>

#include "display/OwnXServer.h"
#include "mirvane/platform/MessageBox.h"
#include "mirvane/readers/Cp1251.h"
#include "mirvane/readers/CoordinateRows.h"

namespace {

// Measures the first message box that shows and presses its button.
class BoxMeasure : public FX::FXObject {
 public:
  explicit BoxMeasure(FX::FXApp* app) : app_(app) {}
  long handle(FX::FXObject*, FX::FXSelector sel, void*) override {
    if (FXSELTYPE(sel) != FX::SEL_TIMEOUT) return 0;
    for (FX::FXWindow* w = app_->getRootWindow()->getFirst(); w; w = w->getNext()) {
      if (FX::FXMessageBox* box = dynamic_cast<FX::FXMessageBox*>(w)) {
        if (!box->shown()) continue;
        x = box->getX(), y = box->getY(), width = box->getWidth(), height = box->getHeight();
        box->handle(this, FXSEL(FX::SEL_COMMAND, FX::FXMessageBox::ID_CLICKED_OK), nullptr);
        return 1;
      }
    }
    app_->addTimeout(this, 1, 50);  // not shown yet
    return 1;
  }
  int x = -1, y = -1, width = 0, height = 0;

 private:
  FX::FXApp* app_;
};

}  // namespace

TEST(MirvaneMessageBox, TheZeroCoordinateNoticeFitsASmallScreen) {
  testdisplay::OwnXServer server;
  std::string error;
  const std::string display = testdisplay::openTestDisplay(server, "1024x768x24", &error);
  if (display.empty()) {
    if (!testdisplay::displayConfigured()) GTEST_SKIP() << error;
    FAIL() << error;
  }
  FX::FXApp app("MirvaneBoxTest", "DORNIV");
  static int argc = 1;
  static char name[] = "test_mirvane_gui";
  static char* argv[] = {name, nullptr};
  app.init(argc, argv, false);
  ASSERT_TRUE(app.openDisplay(display.c_str()));
  app.create();

  // A field book of many stations, each set up without coordinates.
  std::set<std::string> stations;
  for (int i = 1; i <= 60; ++i) stations.insert("ST" + std::to_string(1000 + i));
  const std::string text = mirvane::Cp1251ToUtf8(mirvane::PlaceholderSetUpsText(stations));
  for (const std::string& shown : {text, std::string("кратко")}) {
    SCOPED_TRACE(shown.substr(0, 40));
    BoxMeasure measure(&app);
    app.addTimeout(&measure, 1, 50);
    mirvane::ShowMessageBox(&app, "", shown, mirvane::BoxIcon::Warning);
    ASSERT_GT(measure.width, 0) << "no box showed";
    EXPECT_GE(measure.x, 0);
    EXPECT_GE(measure.y, 0);
    EXPECT_LE(measure.x + measure.width, 1024);
    EXPECT_LE(measure.y + measure.height, 768);
  }
}
