/*
 * Checks an edit model that works on copies of a loaded store's stations and measurements. Each
 * fixture-based case starts from a freshly built store, constructs a model from it, edits through
 * the model and then looks either at the model or, after saveTo, at the store. Stations own
 * consecutive row ranges: a station's rows run from its first up to the next station's first, and
 * a final sentinel entry closes the last range, so removals must shift every later first. The bit
 * rules for the check boxes, the station list's filter and sort, and the cell texts are tested as
 * free functions beside the model.
 */
#include "MeasureFixture.h"

#include "pelox/dialogs/MeasureEditFlags.h"
#include "pelox/dialogs/MeasureEditModel.h"
#include "pelox/dialogs/MeasureEditTexts.h"
#include "pelox/dialogs/StationList.h"

#include <cmath>
#include <limits>

using namespace measurefixture;
using namespace measureFlags;

namespace {

using Rows = std::vector<int>;
using Values = std::vector<double>;

// The `first` of copy rows 1..copyCount.
Rows firsts(const MeasureEditModel& model)
{
    // With the untouched fixture this gives {1, 4, 9, 11, 11}: the loop includes the sentinel, so
    // the last value is also the row after the last measurement.
    Rows out;
    for (int s = 1; s <= model.copyCount(); ++s)
        out.push_back(model.station(s).first);
    return out;
}

}  // namespace

TEST_F(MeasureStoreTest, EditsReachTheStoreOnlyWhenSaved)
{
    MeasureEditModel model(*store);
    // Asserted rather than expected, because the edits below mean nothing on a model that could
    // not copy the store.
    ASSERT_TRUE(model.hasCopies());
    // copyCount includes the sentinel, so four real stations give 5. measureEnd is the sentinel's
    // first, one past the last row: ten rows end at 11. The count of station 2 is the difference
    // of neighbouring firsts, 9 - 4 = 5.
    EXPECT_EQ(model.copyCount(), 5);
    EXPECT_EQ(model.measureEnd(), 11);
    EXPECT_EQ(model.measureCount(2), 5);
    EXPECT_EQ(model.orientationCount(1), 1);  // row 2 aims at тт123(3)
    EXPECT_FALSE(model.isModified());

    // The heights used here, 1.625 and 2.5, have exact float representations, so the equality
    // checks on the store's float fields after saving need no tolerance.
    EXPECT_TRUE(model.setInstrumentHeight(2, 1.625));
    EXPECT_TRUE(model.setHeightClass(2, 9));
    EXPECT_TRUE(model.setStationTakesPart(3, false));
    EXPECT_TRUE(model.setSignalHeight(5, 2.5));
    // Row 5 starts with 0x28B. Switching the direction off removes only its plan bit, 0x80, and
    // leaves 0x20B: the value still counts as measured and the slope distance stays in the plan
    // network.
    EXPECT_TRUE(model.switchCheck(5, MeasureCheck::Direction, false));
    // Ten digits are accepted here, while the refusal test below shows that eleven are not.
    EXPECT_TRUE(model.setCode(5, "0123456789"));
    EXPECT_TRUE(model.isModified());

    // Nothing of it is in the store yet.
    EXPECT_EQ(store->stations[2].instrumentHeight, 1.5f);
    EXPECT_EQ(store->measurements[5].flags & DirectionInPlan, DirectionInPlan);
    EXPECT_EQ(store->dataModified, 0);

    // Saving is the single step that writes the copies back, and it also raises dataModified from
    // 0 to 1. The model's own isModified is a separate state that is set by the edits.
    ASSERT_TRUE(model.saveTo(*store));
    EXPECT_EQ(store->dataModified, 1);
    EXPECT_EQ(store->stationCount, 5);
    EXPECT_EQ(store->stations[5].first, 11);
    EXPECT_EQ(store->stations[2].instrumentHeight, 1.625f);
    EXPECT_EQ(store->stations[2].heightClass, 9);
    EXPECT_EQ(store->stations[3].flags & stationFlags::TakesPart, 0);
    EXPECT_EQ(store->measurements[5].signalHeight, 2.5f);
    EXPECT_EQ(store->measurements[5].flags, TakesPart | DirectionMeasured | SlopeMeasured | SlopeInPlan);
    EXPECT_STREQ(store->measurements[5].code, "0123456789");
    EXPECT_EQ(store->measurements[5].targetRow, 77);  // carried along
    // Directions equal the original row numbers, so an unbroken 1..10 proves that changing values
    // moved no row.
    EXPECT_EQ(storeDirections(10), (Values{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(MeasureStoreTest, DroppedCopiesLeaveTheStoreAsItWas)
{
    // A raw byte image of entries 0 to 11, which covers the unused entry 0 and the sentinel's row
    // 11 as well as the ten measurements. A stray write just outside the used rows would therefore
    // show too.
    std::vector<unsigned char> before(reinterpret_cast<unsigned char*>(store->measurements),
                                      reinterpret_cast<unsigned char*>(store->measurements + 12));
    {
        // The inner scope destroys the model without saveTo, so the checks after it also cover its
        // destructor: dropping the copies must not write them back.
        MeasureEditModel model(*store);
        model.removeStation(1);
        model.renameEverywhere(TT123_3, 42);
        model.renumberDetailTargets(1);
    }
    EXPECT_EQ(store->stationCount, 5);
    EXPECT_EQ(store->stations[1].number, TT12_3);
    EXPECT_EQ(store->dataModified, 0);
    EXPECT_EQ(0, std::memcmp(before.data(), store->measurements, before.size()));
}

TEST_F(MeasureStoreTest, DeletingAStationTakesItsMeasurementsAlong)
{
    MeasureEditModel model(*store);
    ASSERT_TRUE(model.removeStation(2));  // тт123(3) with rows 4..8
    // Removing rows 4..8 lowers each later first by 5: 9 becomes 4, and both 11s become 6. Station
    // 4 had no measurements, so after moving to index 3 it still shares its first with the
    // sentinel.
    EXPECT_EQ(model.copyCount(), 4);
    EXPECT_EQ(firsts(model), (Rows{1, 4, 6, 6}));
    EXPECT_EQ(model.station(2).number, PT5_8);
    EXPECT_EQ(model.station(3).number, PLAIN15);
    ASSERT_TRUE(model.saveTo(*store));
    EXPECT_EQ(store->stationCount, 4);
    EXPECT_EQ(store->stations[4].first, 6);
    EXPECT_EQ(storeDirections(5), (Values{1, 2, 3, 9, 10}));

    // The station without measurements, and then the first one.
    MeasureEditModel again(*store);
    // The second model starts from the saved firsts {1, 4, 6, 6}. Station 3 has the empty range
    // 6..6, so removing it shifts no row and leaves {1, 4, 6}. Station 1 then takes three rows
    // with it, which gives {1, 3}, and the former row 9 becomes row 1.
    ASSERT_TRUE(again.removeStation(3));
    ASSERT_TRUE(again.removeStation(1));
    EXPECT_EQ(firsts(again), (Rows{1, 3}));
    EXPECT_EQ(again.measure(1).direction, 9);
    EXPECT_FALSE(again.removeStation(2));  // the sentinel is no station
    EXPECT_FALSE(again.removeStation(0));
}

TEST_F(MeasureStoreTest, DeletingAMeasurementShiftsTheLaterRowsAndFirsts)
{
    MeasureEditModel model(*store);
    // The station and the row must agree. The call is refused although row 4 exists, because
    // station 1 owns only rows 1..3.
    EXPECT_FALSE(model.removeMeasure(1, 4));  // row 4 belongs to station 2
    ASSERT_TRUE(model.removeMeasure(2, 4));
    // Station 2 keeps its first of 4, since the old row 5 slides into the gap. Only the firsts
    // after it drop by one: 9 to 8, and 11 to 10 twice.
    EXPECT_EQ(firsts(model), (Rows{1, 4, 8, 10, 10}));
    EXPECT_EQ(model.measure(4).direction, 5);
    EXPECT_EQ(model.measure(9).direction, 10);
    // The only measurements of a station: it keeps 0.
    ASSERT_TRUE(model.removeMeasure(3, 8));
    ASSERT_TRUE(model.removeMeasure(3, 8));
    EXPECT_EQ(model.measureCount(3), 0);
    EXPECT_EQ(model.measureEnd(), 8);
}

TEST_F(MeasureStoreTest, RenamesChangeTheirOwnRowsOrEveryOccurrence)
{
    MeasureEditModel model(*store);
    // A station rename leaves the targets that aim at it.
    ASSERT_TRUE(model.renameStation(2, 55));
    EXPECT_EQ(model.station(2).number, 55);
    EXPECT_EQ(model.measure(2).target, TT123_3);
    ASSERT_TRUE(model.renameTarget(3, PT5_8));
    EXPECT_EQ(model.measure(3).target, PT5_8);
    EXPECT_EQ(model.station(3).number, PT5_8);

    // Every station and target of the number.
    EXPECT_EQ(model.renameEverywhere(PT5_8, TT12_3), 2);
    EXPECT_EQ(model.station(3).number, TT12_3);
    EXPECT_EQ(model.measure(3).target, TT12_3);

    // The renames above were not saved, so a second model built from the store sees the original
    // numbers again.
    MeasureEditModel fresh(*store);
    EXPECT_EQ(fresh.renameEverywhere(TT123_3, TT123_3), 0);  // the same number
    EXPECT_FALSE(fresh.isModified());
    // A return of 0 does not mean that the model is unmodified. Renaming a number to itself leaves
    // it unmodified, while a rename that finds no occurrence still marks it.
    EXPECT_EQ(fresh.renameEverywhere(999, 5), 0);  // a number nobody carries
    EXPECT_TRUE(fresh.isModified());
}

TEST_F(MeasureStoreTest, RenumberingDetailTargetsRestartsAfter999999)
{
    MeasureEditModel model(*store);
    // Keep five detail targets in rows 1, 3, 4, 5, 10; the others get a type.
    for (int r : {6, 7, 8})
        model.renameTarget(r, NR7_2);
    // Starting at 999998, rows 1 and 3 get 999998 and 999999, and rows 4, 5 and 10 continue with
    // 1, 2 and 3. Targets with a type or class are passed over and use up no number. The 2 in
    // restartsAfter fits the two targets numbered before the restart; it is not a row, as 999999
    // sits in row 3.
    const DetailRenumbering done = model.renumberDetailTargets(999998);
    EXPECT_EQ(done.count, 5);
    EXPECT_EQ(done.restartsAfter, (std::vector<int>{2}));
    const Rows expected = {999998, TT123_3, 999999, 1, 2, NR7_2, NR7_2, NR7_2, NR7_2, 3};
    for (int r = 1; r <= 10; ++r)
        EXPECT_EQ(model.measure(r).target, expected[static_cast<std::size_t>(r - 1)]) << "row " << r;
    EXPECT_EQ(model.station(1).number, TT12_3);  // stations keep theirs
}

TEST_F(MeasureStoreTest, CopiesBeyondTheDataFileLimitsAreRefused)
{
    struct Case {
        int stationCount;
        int sentinelFirst;
        MeasureCopyStatus status;
        const char* message;
    };
    // The cases sit on both sides of each limit. A station count of 4000, sentinel included, is
    // the last one accepted, and a sentinel first of 29999 is the largest accepted. In the last
    // case both values are within their limits but the firsts run backwards, 11 then 10. A null
    // message means that just some text is required.
    const Case cases[] = {
        {4000, 11, MeasureCopyStatus::Done, ""},
        {4001, 11, MeasureCopyStatus::TooManyStations, "Надхвърлен е максималния брой станции"},
        {-1, 11, MeasureCopyStatus::TooManyStations, "Надхвърлен е максималния брой станции"},
        {5, 29999, MeasureCopyStatus::Done, ""},
        {5, 30000, MeasureCopyStatus::TooManyMeasurements, "Надхвърлен е максималния брой имервания"},
        {5, 0, MeasureCopyStatus::TooManyMeasurements, "Надхвърлен е максималния брой имервания"},
        {5, 10, MeasureCopyStatus::Inconsistent, nullptr},  // station 4 starts at 11
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stationCount << " stations, sentinel " << c.sentinelFirst);
        // Called by hand to get a new store for each case, since the framework runs SetUp only
        // once per test and the previous case has changed counts and firsts.
        SetUp();
        // Gives every entry up to the station limit a first of 11, so that the 4000-station case
        // has firsts that never decrease and fails no consistency rule.
        for (int s = 5; s <= 4000; ++s)
            store->stations[s].first = 11;
        store->stationCount = c.stationCount;
        // The sentinel's place follows from the count, so it is set only where the count is usable
        // as an index. The counts -1 and 4001 must be refused on the count alone.
        if (c.stationCount > 0 && c.stationCount <= 4000)
            store->stations[c.stationCount].first = c.sentinelFirst;
        MeasureEditModel model(*store);
        EXPECT_EQ(model.status(), c.status);
        if (c.message)
            EXPECT_EQ(model.statusMessage(), cp(c.message));
        else
            EXPECT_FALSE(model.statusMessage().empty());
        // A model whose copy failed must also refuse to save, and must leave the bad count and
        // dataModified as they were.
        if (c.status != MeasureCopyStatus::Done) {
            EXPECT_FALSE(model.saveTo(*store));
            EXPECT_EQ(store->stationCount, c.stationCount);
            EXPECT_EQ(store->dataModified, 0);
        }
    }
}

TEST_F(MeasureStoreTest, ValuesThatAreNoFiniteFloatAndBadCodesAreRefused)
{
    MeasureEditModel model(*store);
    // NaN, infinity, 1e39 and -1e305 have no finite float value. 10000.001 does have one, so its
    // refusal shows that the heights also have a range limit of their own.
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e39,
                          -1e305, 10000.001};
    for (double value : bad) {
        EXPECT_FALSE(model.setInstrumentHeight(1, value));
        EXPECT_FALSE(model.setSignalHeight(1, value));
    }
    EXPECT_FALSE(model.setCode(1, "12345678901"));
    EXPECT_FALSE(model.setCode(1, "12a"));
    EXPECT_FALSE(model.isModified());
    // An empty code is valid and clears the "7" from the fixture. It comes after the isModified
    // check because, unlike the calls before it, it is an accepted edit.
    EXPECT_TRUE(model.setCode(1, ""));
    EXPECT_STREQ(model.measure(1).code, "");
    EXPECT_FALSE(model.setSignalHeight(11, 1.0));  // row of the sentinel
    // Station 5 is the sentinel, so it has no instrument height to edit, just as row 11 above is
    // no measurement.
    EXPECT_FALSE(model.setInstrumentHeight(5, 1.0));
    EXPECT_EQ(model.station(1).instrumentHeight, 1.5f);
}

TEST(MeasureEditFlags, ChecksSetAndClearTheirBits)
{
    struct Case {
        MeasureCheck check;
        std::uint32_t before;
        bool on;
        std::uint32_t after;
    };
    const std::uint32_t dirSlope = TakesPart | DirectionMeasured | SlopeMeasured;  // 0x0B
    const std::uint32_t zenHd = TakesPart | ZenithMeasured | HeightDiffMeasured;    // 0x25
    // The network bits mirror the measured ones: 0x2 brings 0x80 and 0x8 brings 0x200, so 0x0B
    // becomes 0x28B. Leaving the last network clears only 0x1 and keeps the network bits, so
    // switching TakesPart on again turns 0x28A back into 0x28B. In the third case 0x7CB loses
    // 0x680 and gives 0x14B.
    const Case cases[] = {
        // Plan on sets only the bits of the values measured (0x0B -> 0x28B).
        {MeasureCheck::InPlan, dirSlope, true, 0x28B},
        // Plan off without the height network: the measurement stops taking part.
        {MeasureCheck::InPlan, 0x28B, false, 0x28A},
        // Plan off with 0x40: only the plan bits go; 0x100 is never touched.
        {MeasureCheck::InPlan, 0x28B | 0x40 | 0x400 | 0x100, false, 0x14B},
        {MeasureCheck::InHeight, zenHd, true, 0x865},
        // Height off while in the plan network clears 0x40 and 0x800.
        {MeasureCheck::InHeight, 0x865 | 0x2 | 0x80, false, 0xA7},
        {MeasureCheck::InHeight, 0x865, false, 0x864},
        {MeasureCheck::TakesPart, 0x28A, true, 0x28B},
        {MeasureCheck::Direction, 0x28B, false, 0x20B},
        {MeasureCheck::SlopeDistance, 0x0B, true, 0x20B},
        {MeasureCheck::HorizDistance, 0x11, true, 0x411},
        {MeasureCheck::HeightDiff, 0x865, false, 0x65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "check " << static_cast<int>(c.check) << " on " << c.before);
        // Each case must start from a state in which its check can be used at all; switching is
        // tested only for enabled checks.
        EXPECT_TRUE(measureCheckEnabled(c.check, c.before));
        EXPECT_EQ(switchMeasureCheck(c.check, c.before, c.on), c.after);
    }
    // A measurement that no longer takes part offers only "Измерването участва".
    for (int k = 1; k < MEASURECHECKCOUNT; ++k)
        EXPECT_FALSE(measureCheckEnabled(static_cast<MeasureCheck>(k), 0x28A)) << k;
    EXPECT_TRUE(measureCheckEnabled(MeasureCheck::TakesPart, 0x28A));
    // Only direction and slope distance are measured here, so there is no value for the height
    // network to use.
    EXPECT_FALSE(measureCheckEnabled(MeasureCheck::InHeight, dirSlope));
    // 0x45 has the network bit 0x40 and a measured value, 0x4. With 0x41 the network bit stands
    // alone, which is not enough for the box to appear checked.
    EXPECT_TRUE(measureCheckChecked(MeasureCheck::InHeight, 0x45));
    EXPECT_FALSE(measureCheckChecked(MeasureCheck::InHeight, 0x41));

    // Fields: the zenith counts with 0x200 or 0x40; nothing counts without 0x1.
    EXPECT_TRUE(measureFieldEnabled(MeasureField::Zenith, 0x205));
    EXPECT_TRUE(measureFieldEnabled(MeasureField::Zenith, 0x45));
    // 0x85 has the zenith measured and the direction in the plan network, but neither 0x200 nor
    // 0x40, so nothing uses the zenith.
    EXPECT_FALSE(measureFieldEnabled(MeasureField::Zenith, 0x85));
    EXPECT_FALSE(measureFieldEnabled(MeasureField::Code, 0x0));
    EXPECT_TRUE(measureFieldEnabled(MeasureField::Code, 0x1));
    // Taking part with a measured zenith does not enable the signal height while neither network
    // bit is set.
    EXPECT_FALSE(measureFieldEnabled(MeasureField::SignalHeight, 0x5));
}

TEST_F(MeasureStoreTest, StationListFiltersAndSorts)
{
    MeasureEditModel model(*store);
    // An empty filter matches every station, but the sentinel stays out of the list. Otherwise the
    // text is matched as the beginning of the name, so an open bracket ends the serial and
    // separates тт12(3) from тт123(3).
    EXPECT_EQ(stationListRows(model, "", StationOrder::Row), (Rows{1, 2, 3, 4}));
    EXPECT_EQ(stationListRows(model, cp("тт12"), StationOrder::Row), (Rows{1, 2}));
    EXPECT_EQ(stationListRows(model, cp("тт12("), StationOrder::Row), (Rows{1}));
    EXPECT_EQ(stationListRows(model, "9", StationOrder::Row), (Rows{}));
    // Names byte by byte: "15" < "пт5(8)" < "тт12(3)" < "тт123(3)" (digits
    // below Cyrillic letters, "(" below digits).
    EXPECT_EQ(stationListRows(model, "", StationOrder::NameAscending), (Rows{4, 3, 1, 2}));
    EXPECT_EQ(stationListRows(model, "", StationOrder::NameDescending), (Rows{2, 1, 3, 4}));
    // Types 1, 1, 2, 0; equal types by the whole number.
    EXPECT_EQ(stationListRows(model, "", StationOrder::TypeAscending), (Rows{4, 1, 2, 3}));
    // Descending is the exact reverse of ascending, ties included: stations 1 and 2 share a type
    // and come out as 2, 1.
    EXPECT_EQ(stationListRows(model, "", StationOrder::TypeDescending), (Rows{3, 2, 1, 4}));
    // The class is the one inside the point number, 3, 3, 8 and 0. The fixture's heightClass
    // fields run 1 to 4 and would give a different order.
    EXPECT_EQ(stationListRows(model, "", StationOrder::ClassAscending), (Rows{4, 1, 2, 3}));
    EXPECT_EQ(stationListRows(model, "", StationOrder::ClassDescending), (Rows{3, 2, 1, 4}));

    struct FilterCase {
        const char* text;
        bool accepted;
    };
    // Unfinished names are accepted so that one can be typed from left to right. The refused texts
    // have a letter after digits, three letters, seven digits, a three-digit class, or a closing
    // bracket that was never opened.
    const FilterCase filters[] = {
        {"", true}, {"тт12", true}, {"12(", true}, {"тт123456(12)", true}, {"т", true},
        {"12a", false}, {"ттт1", false}, {"1234567", false}, {"12(123", false}, {"12)", false},
    };
    for (const FilterCase& f : filters)
        EXPECT_EQ(isStationFilterText(cp(f.text)), f.accepted) << f.text;
    EXPECT_EQ(stationFilterOf(cp("тт123(5)")), cp("тт123"));
    EXPECT_EQ(stationFilterOf("15"), "15");

    // The arguments are the removed item's index and the number of items left. Removing item 1
    // leaves its successor at index 1, removing the last item falls back by one, and an empty list
    // gives -1.
    EXPECT_EQ(itemAfterRemoval(3, 3), 2);  // the last item: the one before it
    EXPECT_EQ(itemAfterRemoval(1, 3), 1);
    EXPECT_EQ(itemAfterRemoval(0, 0), -1);
}

TEST(MeasureEditTexts, NamesAndCells)
{
    // This test has no fixture, so it must fill the code table itself before prefixes such as "тт"
    // can be looked up.
    initCodeTable();
    EXPECT_EQ(pointDisplayName(TT12_3), cp("тт12(3)"));
    EXPECT_EQ(pointDisplayName(15), "15");
    // This splits into class 19, type 99 and serial 1. The type finds no prefix and is left out,
    // while the class is still shown.
    EXPECT_EQ(pointDisplayName(1999000001), "1(19)");  // a type beyond the prefixes
    MeasureRecord m{};
    m.target = NR7_2;
    m.direction = 12.34567;
    // A value is stored but ZenithMeasured is not set below, so the cell must say that it was not
    // measured: the flag decides, not the number.
    m.zenith = 99.5;
    m.slopeDistance = 123.4567;
    m.signalHeight = 1.5f;
    m.flags = DirectionMeasured | SlopeMeasured | SignalHeightGiven;
    std::strcpy(m.code, "42");
    // Directions are rounded to four decimals and lengths to three: 12.34567 gives 12.3457 and
    // 123.4567 gives 123.457.
    const char* expected[MEASURECOLUMNCOUNT] = {"нр7(2)",      "1.500",       "12.3457",     "Не измерен",
                                                "123.457",     "Не измерено", "Не измерено", "42"};
    for (int c = 0; c < MEASURECOLUMNCOUNT; ++c)
        EXPECT_EQ(measureCellText(m, c), cp(expected[c])) << c;
    EXPECT_EQ(measureCellText(m, MEASURECOLUMNCOUNT), "");
}
