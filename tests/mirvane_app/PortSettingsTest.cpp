// What the port settings dialog hands back: the event mask of its check
// boxes and the stop-bit index of its stop-bits text.

#include <gtest/gtest.h>

#include "mirvane/app/PortSettingsDlg.h"

namespace mirvane {
namespace {

TEST(PortSettings, ChecksFollowTheEventMaskAndGiveItBack) {
  // Built, never created: no display is opened.
  FX::FXApp app("MirvaneTest", "DORNIV");
  auto* owner = new FX::FXMainWindow(&app, "owner");
  CPortSettingsDlg settings(owner, SerialState(), "ttyS0");
  // Boxes top to bottom: break, CTS, DSR, line error, ring, RLSD, character,
  // event character, output empty.
  settings.SetEventMask(0x0001 | 0x0008);
  const int expected[CPortSettingsDlg::kEventCount] = {0, 1, 0, 0, 0, 0, 1, 0, 0};
  for (int i = 0; i < CPortSettingsDlg::kEventCount; ++i) {
    EXPECT_EQ(settings.eventChecks[i], expected[i]) << i;
  }
  EXPECT_EQ(settings.GetEventMask(), 0x0009u) << "unchanged boxes give the same mask";
  settings.SetEventMask(0x01FF);
  EXPECT_EQ(settings.GetEventMask(), 0x01FFu);
  settings.SetEventMask(0x0040);
  EXPECT_EQ(settings.eventChecks[0], 1);
  EXPECT_EQ(settings.GetEventMask(), 0x0040u);
  settings.SetEventMask(0);
  EXPECT_EQ(settings.GetEventMask(), 0u);
}

TEST(PortSettings, StopBitTexts) {
  EXPECT_EQ(CPortSettingsDlg::StopBitIndexOfText("1"), 0);
  EXPECT_EQ(CPortSettingsDlg::StopBitIndexOfText("1,5"), 1);
  EXPECT_EQ(CPortSettingsDlg::StopBitIndexOfText("2"), 2);
  EXPECT_EQ(CPortSettingsDlg::StopBitIndexOfText("1.5"), 0);
  EXPECT_EQ(CPortSettingsDlg::StopBitIndexOfText(""), 0);
}

}  // namespace
}  // namespace mirvane
