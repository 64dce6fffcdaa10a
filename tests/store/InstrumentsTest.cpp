// The instruments of a data file: their names of files, the text that tells
// them, the number of a new one.
#include "pelox/platform/Cp1251.h"
#include "pelox/store/Instruments.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

TEST(Instruments, FilesJoinTheNameOnceAndALongListIsCut) {
    auto s = std::make_unique<ProjectStore>();
    addInstrumentFile(*s, 2, "day1.dpi");
    addInstrumentFile(*s, 2, "day2.dpi");
    addInstrumentFile(*s, 2, "day1.dpi");
    EXPECT_EQ(instrumentName(*s, 2), "day1.dpi, day2.dpi");
    EXPECT_TRUE(instrumentHasFile(*s, 2, "day2.dpi"));
    EXPECT_FALSE(instrumentHasFile(*s, 2, "day"));
    EXPECT_EQ(instrumentText(*s, 3), cp1251::fromUtf8("Инструмент 3"));
    EXPECT_EQ(findInstrument(*s, "day1.dpi, day2.dpi"), 2);
    EXPECT_EQ(findInstrument(*s, cp1251::fromUtf8("Инструмент 3")), -1);  // no station, no name

    // Files beyond what a name holds: the list ends in ", ..." and stays so.
    for (int d = 3; d < 40; ++d) addInstrumentFile(*s, 2, "day" + std::to_string(d) + ".dpi");
    const std::string name = instrumentName(*s, 2);
    EXPECT_LT(name.size(), static_cast<std::size_t>(INSTRUMENTNAMESIZE));
    EXPECT_EQ(name.substr(name.size() - 5), ", ...");
    EXPECT_EQ(name.substr(0, 20), "day1.dpi, day2.dpi, ");
    addInstrumentFile(*s, 2, "more.dpi");
    EXPECT_EQ(instrumentName(*s, 2), name);
}

TEST(Instruments, NewNumbersAndAFullTable) {
    auto s = std::make_unique<ProjectStore>();
    EXPECT_EQ(newInstrumentNumber(*s), 1);
    s->stationCount = 3;
    s->stations[1].importBlock = 4;
    s->stations[2].importBlock = 0;
    EXPECT_EQ(newInstrumentNumber(*s), 5);
    EXPECT_EQ(instrumentNumbers(*s), (std::vector<int>{0, 4}));
    for (int k = 0; k < MAXINSTRUMENTS; ++k) EXPECT_TRUE(setInstrumentName(*s, 10 + k, "x"));
    EXPECT_FALSE(setInstrumentName(*s, 500, "y"));
    EXPECT_TRUE(setInstrumentName(*s, 10, "renamed"));  // a name of the table changes in place
    EXPECT_EQ(instrumentName(*s, 10), "renamed");
    s->stations[1].importBlock = UINT16_MAX;
    EXPECT_EQ(newInstrumentNumber(*s), UINT16_MAX);
}
