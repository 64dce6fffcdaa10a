// What the main dialog and the about box show: captions, labels, buttons
// and the icon. Built, never created: no display is opened.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fx.h>

#include "mirvane/app/AboutDlg.h"
#include "mirvane/app/ConverterDlg.h"

namespace mirvane {
namespace {

// The texts of the widgets of exactly this kind, in the order they were built.
template <class Widget>
void CollectTexts(FX::FXWindow* root, std::vector<std::string>& texts) {
  for (FX::FXWindow* w = root->getFirst(); w != nullptr; w = w->getNext()) {
    if (w->getMetaClass() == FXMETACLASS(Widget)) {
      texts.push_back(static_cast<Widget*>(w)->getText().text());
    }
    CollectTexts<Widget>(w, texts);
  }
}

template <class Widget>
std::vector<std::string> Texts(FX::FXWindow* root) {
  std::vector<std::string> texts;
  CollectTexts<Widget>(root, texts);
  return texts;
}

TEST(ConverterDialog, ShowsItsCaptionsAndIcon) {
  FX::FXApp app("Mirvane", "DORNIV");
  CConverterDlg dialog(&app);
  EXPECT_EQ(std::string(dialog.getTitle().text()), "Mirvane");
  ASSERT_NE(dialog.getIcon(), nullptr);
  ASSERT_NE(dialog.getMiniIcon(), nullptr);
  EXPECT_EQ(dialog.getIcon()->getWidth(), 32);
  EXPECT_EQ(dialog.getMiniIcon()->getWidth(), 16);

  const std::vector<std::string> groups = {"Данни", "Четене на данни", "Резултати",
                                           "Изходен формат"};
  EXPECT_EQ(Texts<FX::FXGroupBox>(&dialog), groups);
  // The port settings line starts empty; the probe fills it.
  const std::vector<std::string> labels = {"Инструмент", "Име на файл с данни", "",
                                           "Име на файл с измервания",
                                           "Име на файл с координати"};
  EXPECT_EQ(Texts<FX::FXLabel>(&dialog), labels);
  // The about entry of the system menu is a button here; FOX keeps its
  // ampersand as the underlined key, not in the text.
  const std::vector<std::string> buttons = {"...",  "View", "Четене", "Настройки",
                                            "...",  "View", "...",    "View",
                                            "About Mirvane...", "Cancel", "OK"};
  EXPECT_EQ(Texts<FX::FXButton>(&dialog), buttons);
  const std::vector<std::string> radios = {"PELOX (ДОС)", "DAVREK"};
  EXPECT_EQ(Texts<FX::FXRadioButton>(&dialog), radios);
  // The check box is a multi-line one: its caption wraps after "на".
  const std::vector<std::string> checks = {"Кодове на\nизмерванията"};
  EXPECT_EQ(Texts<FX::FXCheckButton>(&dialog), checks);
}

TEST(ConverterDialog, AboutBoxShowsTheIconAndTheVersion) {
  FX::FXApp app("Mirvane", "DORNIV");
  auto* owner = new FX::FXMainWindow(&app, "owner");
  CAboutDlg about(owner);
  EXPECT_EQ(std::string(about.getTitle().text()), "About Mirvane");
  std::vector<FX::FXLabel*> labels;
  for (FX::FXWindow* w = about.getFirst()->getFirst(); w != nullptr; w = w->getNext()) {
    if (w->getMetaClass() == FXMETACLASS(FX::FXLabel)) labels.push_back(static_cast<FX::FXLabel*>(w));
  }
  ASSERT_EQ(labels.size(), 2u);
  ASSERT_NE(labels[0]->getIcon(), nullptr) << "the icon comes first";
  EXPECT_EQ(labels[0]->getIcon()->getWidth(), 32);
  EXPECT_EQ(std::string(labels[1]->getText().text()), "Mirvane Version 1.0");
  EXPECT_EQ(Texts<FX::FXButton>(&about), std::vector<std::string>{"OK"});
}

}  // namespace
}  // namespace mirvane
