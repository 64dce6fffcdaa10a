// The make chosen in the dialog's list picks the reader and the file filter.

#include <gtest/gtest.h>

#include <string>

#include <fx.h>

#include "mirvane/app/InstrumentTable.h"
#include "mirvane/platform/FileDialog.h"

namespace mirvane {
namespace {

// The list position is the only key: name, reader and filter are each looked up by the same index.
// Moving an instrument in the table therefore moves all three, and these rows have to follow.
TEST(InstrumentTable, EachListEntryRunsItsReader) {
  struct Case {
    int index;
    const char* name;
    ReaderFunction reader;
    // Only the start of the filter is compared, because an entry may offer further patterns after
    // its own first one.
    const char* firstPattern;
  };
  const Case cases[] = {
      {0, "Kolida SDR2x, SRD3x", ConvertKolida, "Kolida Files (*.txt)|*.txt|"},
      {1, "Sokkia SRD2x, SRD3x, SDL", ConvertSokkia, "Sokkia Files (*.sdr)|*.sdr|"},
      {2, "Leica (Wild) GSI-8,16", ConvertLeicaGsi, "Leica Files (*.txt)|*.txt|"},
      {3, "Topcon GST-6, GTS-7, DL", ConvertTopcon, "Topcon Files GTS-6(*.top)|*.top|"},
      {4, "Nikon RAW data format", ConvertNikonRaw, "Nikon Files (*.raw)|*.raw|"},
      {5, "Zeiss Rec500, M5, R5, R4", ConvertZeiss, "Zeiss Files (*.zss)|*.zss|"},
      {6, "Geodimeter", ConvertGeodimeter, "Geodimeter Files (*.job)|*.job|"},
      {7, "Pentax", ConvertPentax, "Pentax Files (*.dc1)|*.dc1|"},
      {8, "УОМЗ 3Ta5", Convert3Ta5, "УОМЗ - 3Ta5 Files (*.txt)|*.txt|"},
  };
  // A row added to the table without a row here stops the test, so no instrument goes unchecked.
  ASSERT_EQ(sizeof cases / sizeof cases[0], static_cast<std::size_t>(kInstrumentCount));
  for (const Case& c : cases) {
    ASSERT_NE(InstrumentAt(c.index), nullptr);
    EXPECT_STREQ(InstrumentAt(c.index)->name, c.name);
    EXPECT_EQ(ReaderForIndex(c.index), c.reader) << c.name;
    // With a start position of 0, rfind can match only at the very beginning, so 0 means "starts
    // with" and anything else gives npos.
    EXPECT_EQ(std::string(FilterForIndex(c.index)).rfind(c.firstPattern, 0), 0u) << c.name;
  }
  // Below the first, one past the last and far beyond: there is no reader to run, yet the filter
  // stays usable, with text files and all files.
  for (int outside : {-1, kInstrumentCount, 32767}) {
    EXPECT_EQ(InstrumentAt(outside), nullptr);
    EXPECT_EQ(ReaderForIndex(outside), nullptr);
    EXPECT_STREQ(FilterForIndex(outside), "Text File (*.txt)|*.txt|All Files (*.*)|*.*||");
  }
}

TEST(FileDialogFilter, BecomesFoxPatternLines) {
  // The descriptions stand as the filters write them, the Topcon ones
  // without a blank before their parentheses.
  EXPECT_EQ(FilterToPatternList(FilterForIndex(3)),
            "Topcon Files GTS-6(*.top)\nTopcon Files GTS-7(*.gts)\nText File (*.txt)\n"
            "All Files (*)");
  EXPECT_EQ(FilterToPatternList(FilterForIndex(1)),
            "Sokkia Files (*.sdr)\nRAW format (*.raw)\nCSV format (*.cvs)\nText File (*.txt)\n"
            "All Files (*)");
  // A description without its pattern gets it added in parentheses; those above, which already
  // carry it, don't get it twice.
  EXPECT_EQ(FilterToPatternList("Plain|*.a||"), "Plain (*.a)");
  // The pattern *.* becomes a bare *, as FOX takes the dot literally and would leave out names
  // without one.
  EXPECT_EQ(FilterToPatternList("Text File (*.txt)|*.txt|All Files (*.*)|*.*|"),
            "Text File (*.txt)\nAll Files (*)");
  // Several patterns of one entry are parted by semicolons in the filter but by commas in a FOX
  // pattern.
  EXPECT_EQ(FilterToPatternList("Both (*.a;*.b)|*.a;*.b||"), "Both (*.a,*.b)");
  EXPECT_EQ(FilterToPatternList(""), "");
}

TEST(FileDialogFilter, MatchesNamesWhateverTheirCase) {
  FX::FXApp app("MirvaneFilterTest", "Test");
  FX::FXFileDialog dialog(&app, "x");
  SetDialogFilter(dialog, FilterForIndex(2));
  EXPECT_EQ(std::string(dialog.getPatternText(1).text()), "Wild File (*.gsi)");
  EXPECT_EQ(dialog.getCurrentPattern(), 0);
  // The mode comes from the dialog itself, so the matches below depend on what SetDialogFilter set
  // there.
  const FX::FXuint mode = dialog.getMatchMode();
  EXPECT_TRUE(FX::fxfilematch("*.gsi", "JOB1.GSI", mode));
  EXPECT_TRUE(FX::fxfilematch("*.gsi", "job1.gsi", mode));
  EXPECT_FALSE(FX::fxfilematch("*.gsi", "job1.txt", mode));
}

}  // namespace
}  // namespace mirvane
