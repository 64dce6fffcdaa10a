/*
 * Shows the FOX message box that fits the icon and turns FOX's click code into the caller's
 * answer.
 */
#include "mirvane/platform/MessageBox.h"

#include "pelox/platform/BoxText.h"

#include <fx.h>

namespace mirvane {

BoxAnswer ShowMessageBox(FX::FXApp* app, const std::string& caption, const std::string& text,
                         BoxIcon icon, BoxButtons buttons) {
  const FX::FXString title =
      caption.empty() ? FX::FXString(app->getAppName()) : FX::FXString(caption.c_str());
  const FX::FXuint opts = buttons == BoxButtons::YesNo ? FX::MBOX_YES_NO : FX::MBOX_OK;
  // This start value stands if no case below matches the icon; a yes/no question would then be
  // answered No.
  FX::FXuint answer = FX::MBOX_CLICKED_OK;
  // The texts are data, never a format; their lines are broken so that the
  // box fits the screen.
  const FX::FXString fitted = fitToScreen(app, FX::FXString(text.c_str()));
  switch (icon) {
    case BoxIcon::Warning:
      answer = FX::FXMessageBox::warning(app, opts, title.text(), "%s", fitted.text());
      break;
    case BoxIcon::Stop:
      answer = FX::FXMessageBox::error(app, opts, title.text(), "%s", fitted.text());
      break;
    case BoxIcon::Question:
      answer = FX::FXMessageBox::question(app, opts, title.text(), "%s", fitted.text());
      break;
    case BoxIcon::Information:
      answer = FX::FXMessageBox::information(app, opts, title.text(), "%s", fitted.text());
      break;
  }
  // A box with just an OK button answers Ok however it was closed.
  if (buttons == BoxButtons::Ok) return BoxAnswer::Ok;
  // Anything but a click on Yes, closing the window included, counts as No.
  return answer == FX::MBOX_CLICKED_YES ? BoxAnswer::Yes : BoxAnswer::No;
}

}  // namespace mirvane
