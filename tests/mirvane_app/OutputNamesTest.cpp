// Output names derived from the data file's name.

#include <gtest/gtest.h>

#include "mirvane/app/OutputNames.h"

namespace mirvane {
namespace {

TEST(OutputNames, DerivedFromTheDataFile) {
  struct Case {
    const char* data;
    const char* dpi;
    const char* kor;
  };
  const Case cases[] = {
      {"/d/ab.txt", "/d/ab.dpi", "/d/ab.kor"},          // 6 characters: extension replaced
      {"/d/a.gs", "/d/a.gs.dpi", "/d/a.gs.kor"},        // 4: kept whole
      {"/d/a.txt", "/d/a.txt.dpi", "/d/a.txt.kor"},     // exactly 5: kept whole
      {"/d/station12.gsi", "/d/station12.dpi", "/d/station12.kor"},
      {"/d.x/abcdef", "/d.x/ab.dpi", "/d.x/ab.kor"},    // no extension: 4 characters go all the same
      {"ab.txt", "ab.dpi", "ab.kor"},                   // no folder
      {"/d/аб.txt", "/d/аб.dpi", "/d/аб.kor"},          // 6 characters in 8 bytes
      {"/d/абв.тхт", "/d/абв.dpi", "/d/абв.kor"},       // a Cyrillic extension
      {"/d/а.бв", "/d/а.бв.dpi", "/d/а.бв.kor"},        // 4 characters in 7 bytes
      {"", ".dpi", ".kor"},
  };
  for (const Case& c : cases) {
    const OutputNames names = DeriveOutputNames(c.data);
    EXPECT_EQ(names.dpiFile, c.dpi) << c.data;
    EXPECT_EQ(names.korFile, c.kor) << c.data;
  }
}

}  // namespace
}  // namespace mirvane
