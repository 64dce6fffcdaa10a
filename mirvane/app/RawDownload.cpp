/*
 * Writes each received byte straight to the raw file and splits the same stream into lines for the
 * caller; a failed write only clears good_, and the splitting goes on.
 */
#include "mirvane/app/RawDownload.h"

namespace mirvane {

RawDownload::~RawDownload() { Close(); }

bool RawDownload::Open(const std::string& path) {
  Close();
  currentLine_.clear();
  good_ = true;
  file_ = std::fopen(path.c_str(), "wb");
  return file_ != nullptr;
}

void RawDownload::Close() {
  if (file_ != nullptr) {
    if (std::fclose(file_) != 0) good_ = false;
    file_ = nullptr;
  }
}

bool RawDownload::AddByte(unsigned char byte, std::string& finishedLine) {
  if (file_ != nullptr) {
    if (std::fputc(byte, file_) == EOF || std::fflush(file_) != 0) good_ = false;
  }
  // With 4096 bytes held, the next byte hands those over and, unless it is a carriage return,
  // starts the new line.
  if (byte == '\r' || currentLine_.size() >= kLongestLine) {
    finishedLine.swap(currentLine_);
    currentLine_.clear();
    if (byte != '\r') currentLine_ += static_cast<char>(byte);
    return true;
  }
  currentLine_ += static_cast<char>(byte);
  return false;
}

}  // namespace mirvane
