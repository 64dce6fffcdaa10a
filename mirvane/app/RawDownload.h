#pragma once
// The raw download file and the received lines of a serial download. Bytes
// reach the file exactly as received (a raw file is converted later, so
// nothing may be translated) and are flushed one by one, so the file is
// complete up to the last byte received.

#include <cstdio>
#include <string>

namespace mirvane {

class RawDownload {
 public:
  RawDownload() = default;
  ~RawDownload();
  RawDownload(const RawDownload&) = delete;
  RawDownload& operator=(const RawDownload&) = delete;

  // Creates or empties the file; the received line starts empty.
  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const { return file_ != nullptr; }

  // Stores the byte (when the file is open). True when a line ended: a
  // carriage return ends it, and `finishedLine` gets the bytes before it; a
  // line feed after it starts the next line. A line that grows past the
  // limit is handed over as it stands.
  bool AddByte(unsigned char byte, std::string& finishedLine);
  // False when storing a byte has failed since the file was opened.
  bool Good() const { return good_; }

  static constexpr std::size_t kLongestLine = 4096;

 private:
  std::FILE* file_ = nullptr;
  std::string currentLine_;
  bool good_ = true;
};

}  // namespace mirvane
