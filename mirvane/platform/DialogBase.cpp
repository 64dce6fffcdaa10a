/*
 * Runs modal dialogs and moves values between controls and members through one routine that serves
 * both directions. DoModal creates the window, has OnInitDialog load the controls through
 * UpdateData(false), then blocks in the modal loop. Derived dialogs list their pairs in
 * DoDataExchange, and the direction held by DataExchange decides which side is written.
 */
#include "mirvane/platform/DialogBase.h"

namespace mirvane {

namespace {
constexpr FX::FXuint kDialogDecor = FX::DECOR_TITLE | FX::DECOR_BORDER | FX::DECOR_CLOSE;
}

void DataExchange::Text(FX::FXTextField* field, std::string& value) {
  if (saving_) {
    value = field->getText().text();
  } else {
    field->setText(value.c_str());
  }
}

void DataExchange::Text(FX::FXComboBox* combo, std::string& value) {
  if (saving_) {
    value = combo->getText().text();
  } else if (combo->isEditable()) {
    combo->setText(value.c_str());
  } else {
    // A fixed list can show only its own entries, so an unknown value leaves the selection as it
    // was.
    const FX::FXint index = combo->findItem(value.c_str());
    if (index >= 0) combo->setCurrentItem(index);
  }
}

void DataExchange::Text(FX::FXLabel* label, std::string& value) {
  if (saving_) {
    value = label->getText().text();
  } else {
    label->setText(value.c_str());
  }
}

void DataExchange::Check(FX::FXCheckButton* check, int& value) {
  if (saving_) {
    // FOX also has a third, undecided check state; it is stored as 0.
    value = check->getCheck() == TRUE ? 1 : 0;
  } else {
    check->setCheck(value != 0 ? TRUE : FALSE);
  }
}

FXIMPLEMENT(DialogBase, FX::FXDialogBox, nullptr, 0)

DialogBase::DialogBase(FX::FXApp* app, const std::string& title)
    : FX::FXDialogBox(app, title.c_str(), kDialogDecor) {}

DialogBase::DialogBase(FX::FXWindow* owner, const std::string& title)
    : FX::FXDialogBox(owner, title.c_str(), kDialogDecor) {}

void DialogBase::DoDataExchange(DataExchange&) {}

bool DialogBase::OnInitDialog() {
  UpdateData(false);
  return true;
}

void DialogBase::UpdateData(bool saving) {
  DataExchange exchange(saving);
  DoDataExchange(exchange);
}

bool DialogBase::DoModal() {
  create();
  OnInitDialog();
  return execute(getOwner() != nullptr ? FX::PLACEMENT_OWNER : FX::PLACEMENT_SCREEN) != 0;
}

}  // namespace mirvane
