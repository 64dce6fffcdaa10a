#pragma once
// How a reader tells the user something: a warning with a caption and a text,
// both cp1251, that blocks until the user has acknowledged it. The dialog
// program puts a message box behind it; tests put a recorder. Without one the
// warnings go to the standard error stream, so the readers run without a
// display.

#include <string>

namespace mirvane {

class ReaderNotice {
 public:
  virtual ~ReaderNotice() = default;
  virtual void warning(const std::string& caption, const std::string& text) = 0;
  // A notice that reports no fault; shown as a warning where there is no other way.
  virtual void information(const std::string& caption, const std::string& text) { warning(caption, text); }
};

// The notice the readers use now. Readers run one at a time on the caller's
// thread, so one process-wide notice is enough.
ReaderNotice& CurrentReaderNotice();

// Makes `notice` the current one (nullptr brings back the standard-error one)
// and returns the one it replaces.
ReaderNotice* SetReaderNotice(ReaderNotice* notice);

// Installs a notice for the lifetime of the object.
class ScopedReaderNotice {
 public:
  explicit ScopedReaderNotice(ReaderNotice& notice) : previous_(SetReaderNotice(&notice)) {}
  ~ScopedReaderNotice() { SetReaderNotice(previous_); }
  ScopedReaderNotice(const ScopedReaderNotice&) = delete;
  ScopedReaderNotice& operator=(const ScopedReaderNotice&) = delete;

 private:
  ReaderNotice* previous_;
};

// Shorthand for CurrentReaderNotice().warning(caption, text).
void ShowWarning(const std::string& caption, const std::string& text);
// Shorthand for CurrentReaderNotice().information(caption, text).
void ShowInformation(const std::string& caption, const std::string& text);

}  // namespace mirvane
