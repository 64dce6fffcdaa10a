// The raw download file takes the bytes exactly as received; the list gets a
// line at each carriage return.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "mirvane/app/RawDownload.h"

namespace mirvane {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps each byte as stored. A file that can't be opened reads as an empty string.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct TempDir {
  fs::path path;
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "mirvane-raw-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  // The error_code form reports a failure without throwing, which a destructor must not do.
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

TEST(RawDownload, StoresBytesUnchangedAndSplitsLinesAtCarriageReturns) {
  TempDir dir;
  const fs::path file = dir.path / "raw.txt";
  RawDownload download;
  ASSERT_TRUE(download.Open(file.string()));
  std::vector<std::string> lines;
  // Built from single characters because a string literal would end at the zero byte; here all
  // nine bytes count.
  const std::string received = {'A', 'B', '\r', '\n', 'C', '\r', '\xC0', '\0', 'x'};
  for (std::size_t i = 0; i < received.size(); ++i) {
    std::string line;
    // AddByte returns true only when it hands over a finished line.
    if (download.AddByte(static_cast<unsigned char>(received[i]), line)) lines.push_back(line);
    // Each byte is in the file as soon as it came.
    EXPECT_EQ(ReadAll(file).size(), i + 1);
  }
  download.Close();
  EXPECT_EQ(ReadAll(file), received);
  // Nine bytes but two lines: the last three have no carriage return after them, so they reach the
  // file only.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "AB");
  // The line feed after the first carriage return is not dropped but opens the next line.
  EXPECT_EQ(lines[1], "\nC");
  EXPECT_TRUE(download.Good());
}

TEST(RawDownload, ReopeningEmptiesTheFileAndALongLineIsHandedOver) {
  TempDir dir;
  const fs::path file = dir.path / "raw.txt";
  {
    // The inner scope closes this stream, so the old text is on disk before the download opens the
    // file.
    std::ofstream old(file);
    old << "left from before";
  }
  RawDownload download;
  ASSERT_TRUE(download.Open(file.string()));
  EXPECT_EQ(ReadAll(file), "");
  std::string line;
  int handed = 0;
  for (std::size_t i = 0; i < RawDownload::kLongestLine + 10; ++i) {
    if (download.AddByte('7', line)) ++handed;
  }
  // The line is handed over once it reaches kLongestLine characters without a carriage return; the
  // 10 left over wait for an end that never comes.
  EXPECT_EQ(handed, 1);
  EXPECT_EQ(line, std::string(RawDownload::kLongestLine, '7'));
  download.Close();
  EXPECT_EQ(ReadAll(file).size(), RawDownload::kLongestLine + 10);
}

TEST(RawDownload, WithoutAFileTheLinesStillCome) {
  RawDownload download;
  // A failed Open does not stop AddByte from collecting: 'x' waits and the carriage return hands
  // it over.
  EXPECT_FALSE(download.Open("/nonexistent-folder/raw.txt"));
  std::string line;
  download.AddByte('x', line);
  EXPECT_TRUE(download.AddByte('\r', line));
  EXPECT_EQ(line, "x");
}

}  // namespace
}  // namespace mirvane
