#pragma once
// The converter's dialogs over FOX: a modal dialog box with an initialisation
// step and data exchange between its controls and plain members, as the
// dialogs of the converter need it. Texts cross here as UTF-8.

#include <string>

#include <fx.h>

namespace mirvane {

// One direction of data exchange: into the controls (saving false) or out of
// them into the members (saving true).
class DataExchange {
 public:
  explicit DataExchange(bool saving) : saving_(saving) {}
  bool saving() const { return saving_; }

  void Text(FX::FXTextField* field, std::string& value);
  void Text(FX::FXComboBox* combo, std::string& value);
  void Text(FX::FXLabel* label, std::string& value);
  void Check(FX::FXCheckButton* check, int& value);

 private:
  bool saving_;
};

class DialogBase : public FX::FXDialogBox {
  FXDECLARE(DialogBase)

 public:
  // A top-level dialog of the application (no owner window).
  DialogBase(FX::FXApp* app, const std::string& title);
  // A dialog over an owner window.
  DialogBase(FX::FXWindow* owner, const std::string& title);

  // Creates the window, runs OnInitDialog and then the modal loop; true when
  // the dialog was accepted.
  bool DoModal();

  // Moves the members into the controls (false) or back (true).
  void UpdateData(bool saving);

  enum { ID_LAST = FX::FXDialogBox::ID_LAST };

 protected:
  DialogBase() = default;
  virtual void DoDataExchange(DataExchange& exchange);
  // Fills the controls before the dialog shows; the base moves the members in.
  virtual bool OnInitDialog();
};

}  // namespace mirvane
