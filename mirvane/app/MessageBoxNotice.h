#pragma once
// The readers' notices as ownerless warning or information boxes; their cp1251 texts are
// shown as UTF-8.

#include "mirvane/readers/ReaderNotice.h"

namespace FX {
class FXApp;
}

namespace mirvane {

class MessageBoxNotice final : public ReaderNotice {
 public:
  explicit MessageBoxNotice(FX::FXApp* app) : app_(app) {}
  void warning(const std::string& caption, const std::string& text) override;
  void information(const std::string& caption, const std::string& text) override;

 private:
  FX::FXApp* app_;
};

}  // namespace mirvane
