/*
 * Converts both texts before the box call; the two methods differ in the icon alone, and no answer
 * goes back to the reader.
 */
#include "mirvane/app/MessageBoxNotice.h"

#include "mirvane/platform/MessageBox.h"
#include "mirvane/readers/Cp1251.h"

namespace mirvane {

void MessageBoxNotice::warning(const std::string& caption, const std::string& text) {
  ShowMessageBox(app_, Cp1251ToUtf8(caption), Cp1251ToUtf8(text), BoxIcon::Warning);
}

void MessageBoxNotice::information(const std::string& caption, const std::string& text) {
  ShowMessageBox(app_, Cp1251ToUtf8(caption), Cp1251ToUtf8(text), BoxIcon::Information);
}

}  // namespace mirvane
