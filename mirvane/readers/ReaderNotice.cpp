#include "mirvane/readers/ReaderNotice.h"

#include <cstdio>

#include "mirvane/readers/Cp1251.h"

namespace mirvane {
namespace {

class StandardErrorNotice final : public ReaderNotice {
 public:
  void warning(const std::string& caption, const std::string& text) override {
    const std::string line = Cp1251ToUtf8(caption) + ": " + Cp1251ToUtf8(text) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
};

StandardErrorNotice& FallbackNotice() {
  static StandardErrorNotice notice;
  return notice;
}

ReaderNotice* current = nullptr;

}  // namespace

ReaderNotice& CurrentReaderNotice() {
  return current != nullptr ? *current : FallbackNotice();
}

ReaderNotice* SetReaderNotice(ReaderNotice* notice) {
  ReaderNotice* previous = current;
  current = notice;
  return previous;
}

void ShowWarning(const std::string& caption, const std::string& text) {
  CurrentReaderNotice().warning(caption, text);
}

void ShowInformation(const std::string& caption, const std::string& text) {
  CurrentReaderNotice().information(caption, text);
}

}  // namespace mirvane
