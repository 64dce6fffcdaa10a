/*
 * The tests pin down the data file byte for byte by building files by hand, passing them through
 * the reader and writer, and comparing the store, the bytes and the message texts. DataFixture
 * computes offsets and lays out a consistent file, which a test then uses whole, damages at one
 * offset or extends. The DataFile fixture supplies a temporary folder and a store already filled
 * with old data, so a refused load can be told from one that wrote something. Tests that load
 * successfully more than once call SetUp again where they need that old data back; the folder and
 * its files stay.
 */
#include "pelox/files/DataFile.h"
#include "pelox/files/FileMessages.h"

#include "files/FileTestSupport.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/ProjectStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <vector>

namespace {

using namespace filetest;

// A data file laid out by hand from the byte table: 01 00 02, n, the comment,
// S, M, the 80 bytes of the parameters, station rows 0..S (20 bytes each) and
// measurement rows 0..M (72 bytes each).
struct DataFixture {
    std::string comment = "Kom 1";
    std::vector<std::int32_t> firsts = {1, 3, 4};  // stations[1..S].first: two stations, three measurements
    // S counts the closing row too: firsts {1, 3, 4} gives S = 3 for two real stations. Station s
    // owns measurement rows first[s] up to first[s + 1] - 1, so station 1 has rows 1 and 2, and
    // station 2 has row 3.
    std::int32_t S() const { return static_cast<std::int32_t>(firsts.size()); }
    // The closing station's first row is M itself, so M also counts one closing measurement row: M
    // = 4 for three real measurements. An empty firsts would make back() undefined, so a test must
    // give at least the closing entry.
    std::int32_t M() const { return firsts.back(); }

    // The fixed part before the parameters is 3 signature bytes, 1 length byte and two 4-byte
    // counts, 12 in all. With the 5-byte comment the parameters start at 17.
    std::size_t paramsAt() const { return 12 + comment.size(); }
    // 92 is the 12 bytes above plus the 80 of the parameters. Row 0 exists in the file, so station
    // 1 lies one row further on: 92 + 5 + 20 = 117 for the default comment.
    std::size_t stationAt(int s) const { return 92 + comment.size() + 20 * static_cast<std::size_t>(s); }
    // The station table has S + 1 rows, and the extra one turns 92 into 112. By default row 0
    // starts at 112 + 5 + 60 = 177 and row 4 at 465, which ends the file at 537.
    std::size_t measureAt(int m) const {
        return 112 + comment.size() + 20 * static_cast<std::size_t>(S()) + 72 * static_cast<std::size_t>(m);
    }

    // Values are put at absolute offsets, so the order of the puts does not matter except that the
    // highest offset decides the size. Rows 0 and the two bytes at p + 54 are not put at all; they
    // remain as gaps between written fields.
    Bytes build() const {
        Bytes b;
        // The explicit length 3 is needed because the signature holds a zero byte, at which a
        // plain literal would end.
        b.putText(0, std::string("\x01\x00\x02", 3));
        // The length has a single byte, so a fixture comment must not exceed 255 bytes or the
        // count would wrap and the following fields would no longer be found.
        b.put<std::uint8_t>(3, static_cast<std::uint8_t>(comment.size()));
        b.putText(4, comment);
        b.put<std::int32_t>(4 + comment.size(), S());
        b.put<std::int32_t>(8 + comment.size(), M());
        const std::size_t p = paramsAt();
        b.put<std::int32_t>(p + 0, 7).put<float>(p + 4, 12.5f).put<float>(p + 8, 3.0f).put<float>(p + 12, 2.0f);
        b.put<float>(p + 16, 0.5f).put<float>(p + 20, 1.0f).put<float>(p + 24, 1.5f).put<std::int32_t>(p + 28, 5);
        b.put<float>(p + 32, 20.0f).put<float>(p + 36, 2.5f).put<float>(p + 40, 3.5f).put<float>(p + 44, 4.5f);
        b.put<std::int16_t>(p + 48, 2).put<std::int16_t>(p + 50, 1).put<std::int16_t>(p + 52, 1);
        b.put<float>(p + 56, 600.0f).put<float>(p + 60, 11.0f).put<float>(p + 64, 12.0f).put<float>(p + 68, 13.0f);
        b.put<float>(p + 72, 14.0f).put<std::int32_t>(p + 76, 1234);
        // The loop includes the closing row s = S, which gets zeros except for its first field.
        // That field must equal M, or the reader refuses the file.
        for (int s = 1; s <= S(); ++s) {
            const std::size_t o = stationAt(s);
            b.put<std::int32_t>(o, s < S() ? 100000000 + s : 0).put<std::int32_t>(o + 4, firsts[s - 1]);
            b.put<std::int32_t>(o + 8, s < S() ? 2 : 0).put<float>(o + 12, s < S() ? 1.5f + s : 0.0f);
            b.put<std::uint16_t>(o + 16, s < S() ? 1 : 0);
            b.put<std::uint16_t>(o + 18, s == 1 ? 3 : 0);  // the import block: 0 in older files
        }
        for (int m = 1; m <= M(); ++m) {
            const std::size_t o = measureAt(m);
            b.put<std::int32_t>(o, m < M() ? 200 + m : 0).put<std::int32_t>(o + 4, 0);
            // The remainder keeps directions below 400 however many rows a test asks for: row 3
            // gets 30, row 41 gets 10. Without it the file of 29998 measurements would be refused
            // for its values and not reach the limit it tests.
            b.put<double>(o + 8, m < M() ? std::fmod(10.0 * m, 400.0) : 0.0).put<double>(o + 16, m < M() ? 100.5 + m : 0.0);
            b.put<double>(o + 24, m < M() ? 100.25 + m : 0.0).put<double>(o + 32, m < M() ? 99.5 : 0.0);
            // The modulo serves the same end for heights: the largest magnitude is 1.25 * 999 =
            // 1248.75, well inside the accepted range.
            b.put<double>(o + 40, m < M() ? -1.25 * (m % 1000) : 0.0).put<float>(o + 48, m < M() ? 1.75f : 0.0f);
            b.put<std::uint32_t>(o + 52, m < M() ? 0x7FFu : 0u);
            b.putText(o + 56, m < M() ? "code" + std::to_string(m) : std::string());
            b.put<std::uint8_t>(o + 71, 0);  // the row's last byte: the file ends at 184 + n + 20 S + 72 M
        }
        return b;
    }
};

class DataFile : public ::testing::Test {
protected:
    // Besides running before each test, this is called from within tests to replace the store
    // after a load that succeeded. It does not touch dir, so files written earlier in the test can
    // still be read.
    void SetUp() override {
        store = std::make_unique<ProjectStore>();
        // Data of an earlier load that a refused file must leave alone.
        store->stationCount = 2;
        // A count of 2 is one real station plus the closing row, whose first = 2 leaves
        // measurement row 1 to station 777. The numbers differ from those DataFixture writes, so
        // an overwritten field shows.
        store->stations[1] = StationRecord{777, 1, 0, 0.0f, 1, {}};
        store->stations[2].first = 2;
        store->measurements[1].target = 555;
        store->params.Klasp = 42;
        // A successful load sets this to 1, so starting from 0 lets expectStoreKept notice a
        // refused load that marked the project as changed.
        store->projectModified = 0;
    }
    // Samples one or more values from the stations, measurements, parameters and modified flag,
    // which catches a reader that fills part of the store before it finds the fault. It holds only
    // while the store is as SetUp left it; after a successful load SetUp must come first.
    void expectStoreKept() {
        EXPECT_EQ(store->stationCount, 2);
        EXPECT_EQ(store->stations[1].number, 777);
        EXPECT_EQ(store->stations[2].first, 2);
        EXPECT_EQ(store->measurements[1].target, 555);
        EXPECT_EQ(store->params.Klasp, 42);
        EXPECT_EQ(store->projectModified, 0);
    }
    // Returns the full path so that a call can be nested directly in readDataFile. A repeated name
    // reuses the same path, as the loops over bad files do.
    std::string write(const std::string& name, const std::string& bytes) {
        const std::string path = dir.file(name);
        writeBytes(path, bytes);
        return path;
    }

    std::unique_ptr<ProjectStore> store;
    TempDir dir;
};

TEST_F(DataFile, ReadsTheDocumentedLayout) {
    const DataFixture f;
    const Bytes b = f.build();
    EXPECT_EQ(b.size(), 537u);  // 184 + 5 + 20 * 3 + 72 * 4
    // The production formula is checked against the size of the hand-built file, so the two
    // computations have to agree independently.
    EXPECT_EQ(dataFileSize(5, 3, 4), 537u);
    const std::string path = write("d.pxd", b.str());

    std::string comment;
    ASSERT_TRUE(readDataFile(*store, path, &comment).ok());
    EXPECT_EQ(comment, "Kom 1");
    EXPECT_EQ(store->projectModified, 1);
    EXPECT_EQ(store->stationCount, 3);
    EXPECT_EQ(store->stations[1].number, 100000001);
    EXPECT_EQ(store->stations[2].first, 3);
    EXPECT_EQ(store->stations[3].first, 4);
    EXPECT_EQ(store->stations[2].heightClass, 2);
    // Station s gets 1.5 + s, so station 2 reads 3.5. The values here are exactly representable in
    // binary, which is why plain equality is enough.
    EXPECT_EQ(store->stations[2].instrumentHeight, 3.5f);
    EXPECT_EQ(store->stations[2].flags, 1);
    EXPECT_EQ(store->stations[1].importBlock, 3);
    EXPECT_EQ(store->stations[2].importBlock, 0);
    const NetworkParams& p = store->params;
    EXPECT_EQ(p.Klasp, 7);
    EXPECT_EQ(p.Mr, 12.5f);
    EXPECT_EQ(p.tcs, 1.5f);
    EXPECT_EQ(p.Klasv, 5);
    EXPECT_EQ(p.mdh, 4.5f);
    EXPECT_EQ(p.planWeightModel, 2);
    EXPECT_EQ(p.geomLevelling, 1);
    EXPECT_EQ(p.H0, 600.0f);
    EXPECT_EQ(p.minAngleLinear, 14.0f);
    EXPECT_EQ(p.EKNM, 1234);
    // Row 3 is the one measurement of station 2. Its values follow from m = 3: target 200 + 3,
    // direction 10 * 3, slope distance 100.5 + 3 and height difference -1.25 * 3.
    const MeasureRecord& m = store->measurements[3];
    EXPECT_EQ(m.target, 203);
    EXPECT_EQ(m.direction, 30.0);
    EXPECT_EQ(m.slopeDistance, 103.5);
    EXPECT_EQ(m.horizDistance, 103.25);
    EXPECT_EQ(m.zenith, 99.5);
    EXPECT_EQ(m.heightDiff, -3.75);
    EXPECT_EQ(m.signalHeight, 1.75f);
    EXPECT_EQ(m.flags, 0x7FFu);
    EXPECT_STREQ(m.code, "code3");
}

// Comparing whole files also covers what the field checks pass over: rows 0, the gap in the
// parameters, the closing rows and the bytes after each code. The comment is handed from reader to
// writer by the caller, since neither call takes it from the store.
TEST_F(DataFile, LoadThenSaveGivesTheSameBytes) {
    const std::string bytes = DataFixture().build().str();
    const std::string path = write("d.pxd", bytes);
    std::string comment;
    ASSERT_TRUE(readDataFile(*store, path, &comment).ok());
    const std::string out = dir.file("out.pxd");
    ASSERT_TRUE(writeDataFile(*store, out, comment).ok());
    EXPECT_EQ(readBytes(out), bytes);
}

// The constant 184 is 4 bytes of signature and length, 8 of counts, 80 of parameters, and one row
// 0 of each table, 20 + 72.
TEST_F(DataFile, SizeIs184PlusCommentPlus20SPlus72M) {
    store->stationCount = 5;
    // The equal entries 3, 3 make station 2 a station without measurements, which the writer must
    // accept. The last entry gives M = 8, hence 72 * 8 = 576 bytes.
    const std::int32_t firsts[] = {1, 3, 3, 6, 8};
    for (int s = 1; s <= 5; ++s) store->stations[s].first = firsts[s - 1];
    const std::string path = dir.file("s.pxd");
    ASSERT_TRUE(writeDataFile(*store, path, "0123456789").ok());
    EXPECT_EQ(readBytes(path).size(), 870u);  // 184 + 10 + 100 + 576

    ASSERT_TRUE(writeDataFile(*store, path, std::string(300, 'c')).ok());
    const std::string bytes = readBytes(path);
    EXPECT_EQ(bytes.size(), 1115u);  // the comment cut to 255: 184 + 255 + 100 + 576
    EXPECT_EQ(static_cast<unsigned char>(bytes[3]), 255u);
    EXPECT_EQ(bytes.substr(0, 3), std::string("\x01\x00\x02", 3));
}

// The block of instrument names: "INS1", their count, and each instrument's
// number, length and name.
std::string namesBlock() {
    std::string block = "INS1";
    const auto put = [&block](const auto& v) { block.append(reinterpret_cast<const char*>(&v), sizeof v); };
    put(std::int32_t{2});
    put(std::uint16_t{3});
    block += static_cast<char>(9);
    block += "day1.dpi,";
    put(std::uint16_t{7});
    block += static_cast<char>(4);
    // The length byte before it counts cp1251 bytes, one for each character; the UTF-8 form of the
    // same name is longer and would not match the 4.
    block += cp1251::fromUtf8("Нивo");
    return block;
}

// The entries keep the order of the block, and number is a value of its own, not an index: 3 and 7
// sit at positions 0 and 1. The ASSERT on the count leaves only this helper, so the calling test
// goes on after a failure.
void expectNames(const ProjectStore& s) {
    ASSERT_EQ(s.instrumentNameCount, 2);
    EXPECT_EQ(s.instrumentNames[0].number, 3);
    EXPECT_STREQ(s.instrumentNames[0].name, "day1.dpi,");
    EXPECT_EQ(s.instrumentNames[1].number, 7);
    EXPECT_EQ(std::string(s.instrumentNames[1].name), cp1251::fromUtf8("Нивo"));
}

// The data file keeps its layout byte for byte, names or not: one station
// and one observation with a comment of one byte are 184 + 1 + 20 * 2 + 72 * 2
// = 369 bytes, which a reader of the layout takes whole. The names live in a
// file beside it; a data file of the earlier release, with the names after
// its rows, reads with them and is saved in the layout.
TEST_F(DataFile, InstrumentNamesLiveBesideTheDataFile) {
    DataFixture one;
    one.comment = "K";
    one.firsts = {1, 2};
    const std::string plain = one.build().str();
    ASSERT_EQ(plain.size(), 369u);
    // The bytes past the 369 that the counts call for are exactly one names block, the one kind of
    // surplus the reader takes.
    const std::string earlier = write("earlier.pxd", plain + namesBlock());
    ASSERT_TRUE(readDataFile(*store, earlier).ok());
    expectNames(*store);
    EXPECT_EQ(store->stations[1].importBlock, 3);

    const std::string out = dir.file("out.pxd");
    ASSERT_TRUE(writeDataFile(*store, out, "K").ok());
    EXPECT_EQ(readBytes(out), plain);
    EXPECT_EQ(instrumentNamesPath(out), out + ".ins");
    EXPECT_EQ(readBytes(out + ".ins"), namesBlock());
    // A new store holds none of the names just read, so those found next can only have come from
    // the file beside out.
    SetUp();
    ASSERT_TRUE(readDataFile(*store, out).ok());
    expectNames(*store);

    // Renamed, the data file takes its names along; removed, they go too.
    const std::string renamed = dir.file("renamed.pxd");
    // The two files move in separate steps: the test renames the data file itself, and
    // moveInstrumentNames then brings the names after it.
    ASSERT_EQ(std::rename(out.c_str(), renamed.c_str()), 0);
    EXPECT_TRUE(moveInstrumentNames(out, renamed));
    SetUp();
    ASSERT_TRUE(readDataFile(*store, renamed).ok());
    expectNames(*store);
    EXPECT_TRUE(removeInstrumentNames(renamed));
    EXPECT_FALSE(std::filesystem::exists(renamed + ".ins"));
    EXPECT_TRUE(removeInstrumentNames(renamed));  // none: nothing to do
    // By now neither path has a file of names, so moving reports success with nothing to move. The
    // rename after it puts the data file back under its first name.
    EXPECT_TRUE(moveInstrumentNames(out, renamed));
    ASSERT_EQ(std::rename(renamed.c_str(), out.c_str()), 0);
    // Reading the earlier file refills the store with names and the save recreates out.ins.
    // Without this the save with no names would have no file to remove.
    ASSERT_TRUE(readDataFile(*store, earlier).ok());
    ASSERT_TRUE(writeDataFile(*store, out, "K").ok());

    // Saved without names: the file of names goes, and none come back.
    store->instrumentNameCount = 0;
    ASSERT_TRUE(writeDataFile(*store, out, "K").ok());
    EXPECT_EQ(readBytes(out), plain);
    EXPECT_FALSE(std::filesystem::exists(out + ".ins"));
    // The store is filled with names again before reading the file that has none, so the zero
    // below proves that a load clears old names and does not merely leave an empty list.
    ASSERT_TRUE(readDataFile(*store, earlier).ok());
    ASSERT_TRUE(readDataFile(*store, out).ok());
    EXPECT_EQ(store->instrumentNameCount, 0);

    // A file of names that is no such block leaves the data read without names.
    for (const std::string& bad : {std::string("INS"), namesBlock() + "x", namesBlock().substr(0, 20)}) {
        writeBytes(out + ".ins", bad);
        ASSERT_TRUE(readDataFile(*store, earlier).ok());
        ASSERT_TRUE(readDataFile(*store, out).ok()) << bad.size();
        EXPECT_EQ(store->instrumentNameCount, 0);
        EXPECT_EQ(store->stationCount, 2);
    }

    // After the rows, only the block itself: anything else is damage.
    SetUp();
    const std::string named = plain + namesBlock();
    // The four are a tag cut short, a wrong tag before otherwise intact content, a block one byte
    // short and one a byte too long. Adding 4 to the offset skips the real tag so that INS2 takes
    // its place.
    for (const std::string& bad : {plain + "INS", plain + "INS2" + named.substr(plain.size() + 4),
                                   named.substr(0, named.size() - 1), named + "x"}) {
        const FileResult r = readDataFile(*store, write("bad.pxd", bad));
        EXPECT_EQ(r.status, FileStatus::BadSize) << bad.size();
        expectStoreKept();
    }
}

TEST_F(DataFile, RefusesInconsistentFilesAndKeepsTheStore) {
    const DataFixture f;
    const std::size_t n = f.comment.size();
    struct Case {
        const char* what;
        std::string bytes;
        FileStatus status;
    };
    // Builds a new file for each change, so a case differs from the good file in one place only
    // and its status cannot come from an earlier change.
    auto with = [&](auto change) {
        Bytes b = f.build();
        change(b);
        return b.str();
    };
    const std::string good = f.build().str();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Changing S or M leaves the file at 537 bytes, so those cases would fail on size too; the
    // expected status requires the counts to be checked first. The limits are 4000 and 29999,
    // closing rows included. In the case of the closing row, 1, 3, 3 does not fall but ends below
    // M = 4. The cut comment announces 0x30 = 48 bytes and has 16. The messages checked after the
    // loop pick cases 0 and 3 by index, so new cases belong at the end.
    const Case cases[] = {
        {"S = 0", with([&](Bytes& b) { b.put<std::int32_t>(4 + n, 0); }), FileStatus::TooManyStations},
        {"S = -1", with([&](Bytes& b) { b.put<std::int32_t>(4 + n, -1); }), FileStatus::TooManyStations},
        {"S = 4001", with([&](Bytes& b) { b.put<std::int32_t>(4 + n, 4001); }), FileStatus::TooManyStations},
        {"M = 0", with([&](Bytes& b) { b.put<std::int32_t>(8 + n, 0); }), FileStatus::TooManyMeasures},
        {"M = 30000", with([&](Bytes& b) { b.put<std::int32_t>(8 + n, 30000); }), FileStatus::TooManyMeasures},
        {"first row not 1", with([&](Bytes& b) { b.put<std::int32_t>(f.stationAt(1) + 4, 2); }), FileStatus::BadStationRows},
        {"first rows fall", with([&](Bytes& b) { b.put<std::int32_t>(f.stationAt(2) + 4, 0); }), FileStatus::BadStationRows},
        {"sentinel not M", with([&](Bytes& b) { b.put<std::int32_t>(f.stationAt(3) + 4, 3); }), FileStatus::BadStationRows},
        {"one byte short", good.substr(0, good.size() - 1), FileStatus::BadSize},
        {"one byte long", good + "x", FileStatus::BadSize},
        {"header cut", good.substr(0, 10), FileStatus::BadSize},
        {"comment cut", std::string("\x01\x00\x02\x30", 4) + std::string(16, 'a'), FileStatus::BadSize},
        {"NaN direction", with([&](Bytes& b) { b.put<double>(f.measureAt(2) + 8, nan); }), FileStatus::BadNumbers},
        {"infinite Mr", with([&](Bytes& b) { b.put<float>(f.paramsAt() + 4, std::numeric_limits<float>::infinity()); }), FileStatus::BadNumbers},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = write("bad.pxd", c.bytes);
        const FileResult r = readDataFile(*store, path);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.message.box, MessageKind::Error);
        EXPECT_EQ(r.message.caption, "Pelox");
        expectStoreKept();
    }
    // The text for too many stations is also what S = 0 gives, since every count outside the range
    // shares one status.
    const FileResult stations = readDataFile(*store, write("s.pxd", cases[0].bytes));
    EXPECT_EQ(stations.message.utf8Text(),
              "Надхвърлен е максималния брой станции\nПроекта не може да бъре зареден");
    const FileResult measures = readDataFile(*store, write("m.pxd", cases[3].bytes));
    EXPECT_EQ(measures.message.utf8Text(),
              "Надхвърлен е максималния брой имервания\nПроекта не може да бъре зареден");
}

// Readings no survey can have are refused where they enter, naming station,
// target and value; the markers of absent readings stay readable.
TEST_F(DataFile, ReadingsOutsideASurveysRangesAreRefusedNamingTheRow) {
    const DataFixture f;
    struct Case {
        std::size_t offset;  // in measurement row 2 (station 100000001, target 202)
        double value;
        const char* detail;  // nullptr: accepted
    } cases[] = {
        {8, 1e12, "R = 1e+12"},
        {8, 1e17, "R = 1e+17"},
        {8, 400.0, "R = 400"},
        {8, -1e300, "R = -1e+300"},
        {8, -1.0, nullptr},  // no direction
        {32, 400.0, "Z = 400"},
        {32, -0.5, "Z = -0.5"},
        {32, 0.0, nullptr},  // no zenith
        {16, 7.0e6, "S = 7e+06"},
        {16, 1e300, "S = 1e+300"},
        {16, -1.0, "S = -1"},
        {24, 100000.0, "D = 100000"},
        {40, -1e305, "h = -1e+305"},
        {40, 100000.0, nullptr},   // absent height difference
        {40, 1000000.0, nullptr},  // trigonometric one without a signal height
        {40, 1000000.5, "h = 1e+06"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.offset) + " " + std::to_string(c.value));
        Bytes b = f.build();
        b.put<double>(f.measureAt(2) + c.offset, c.value);
        const std::string path = write("r.pxd", b.str());
        const FileResult r = readDataFile(*store, path);
        if (!c.detail) {
            EXPECT_TRUE(r.ok());
            // The accepted file has replaced the old data, and the next refused case compares
            // against it.
            SetUp();
            continue;
        }
        EXPECT_EQ(r.status, FileStatus::BadNumbers);
        // Station 100000001 is shown as a blank and 1, which after the separating blank gives two
        // blanks in the text. Row 2 belongs to station 1 because its rows are 1 and 2.
        EXPECT_EQ(r.message.utf8Text(), "Невъзможна стойност във файла " + path +
                                            ":\nстанция  1, точка 202: " + c.detail +
                                            "\nПроекта не може да бъре зареден");
        expectStoreKept();
    }
    // The signal height is a float at offset 48, outside the table of doubles above, so it is
    // tried separately. -16 is its marker for absent and must pass where another impossible
    // negative is refused.
    Bytes b = f.build();
    b.put<float>(f.measureAt(1) + 48, -1e30f);
    EXPECT_EQ(readDataFile(*store, write("v.pxd", b.str())).status, FileStatus::BadNumbers);
    b = f.build();
    b.put<float>(f.measureAt(1) + 48, -16.0f);  // absent signal height
    EXPECT_TRUE(readDataFile(*store, write("v.pxd", b.str())).ok());
    b = f.build();
    // This is the instrument height in a station row, so the message names the station and no
    // target.
    b.put<float>(f.stationAt(2) + 12, 2e4f);
    const FileResult vi = readDataFile(*store, write("vi.pxd", b.str()));
    EXPECT_NE(vi.message.utf8Text().find("станция  2: Vi = 20000"), std::string::npos) << vi.message.utf8Text();
}

// While a project opens, a refused data file leaves it not loaded: the box
// names the file and no longer says that the project cannot be loaded.
TEST_F(DataFile, RefusalWhileOpeningAProjectNamesTheFile) {
    const DataFixture f;
    const std::string bad = write("Проект.pxd", f.build().str() + "xxxx");
    // dataFileNotLoaded keeps the status and rewrites the text. The size message already names the
    // path, so only its last line changes; the message about counts does not, so the path is put
    // in front of it.
    const FileResult size = dataFileNotLoaded(readDataFile(*store, bad), bad);
    EXPECT_EQ(size.status, FileStatus::BadSize);
    EXPECT_EQ(size.message.utf8Text(), "Размерът на файла " + bad +
                                           " не отговаря на броя на станциите и измерванията\nФайлът с данни не е зареден.");
    Bytes b = f.build();
    b.put<std::int32_t>(4 + f.comment.size(), 4001);
    const std::string many = write("many.pxd", b.str());
    const FileResult stations = dataFileNotLoaded(readDataFile(*store, many), many);
    EXPECT_EQ(stations.message.caption, "Pelox");
    EXPECT_EQ(stations.message.utf8Text(),
              "Файлът с данни " + many + " не е зареден:\nНадхвърлен е максималния брой станции");
}

TEST_F(DataFile, LoadsAtTheLimits) {
    DataFixture stations;
    stations.comment = "";
    // With each first row equal to 1, M is 1 as well, so the file holds only the closing
    // measurement row beside row 0.
    stations.firsts.assign(4000, 1);  // S = 4000: 3999 stations without measurements
    ASSERT_TRUE(readDataFile(*store, write("s.pxd", stations.build().str())).ok());
    EXPECT_EQ(store->stationCount, 4000);

    DataFixture measures;
    // S = 2 and M = 29999 give 184 + 5 + 40 + 72 * 29999 = 2160157 bytes. Row 29998 is the last
    // real measurement, one before the closing row.
    measures.firsts = {1, 29999};  // M = 29999: one station with 29998 measurements
    const std::string bytes = measures.build().str();
    EXPECT_EQ(bytes.size(), dataFileSize(5, 2, 29999));
    ASSERT_TRUE(readDataFile(*store, write("m.pxd", bytes)).ok());
    EXPECT_EQ(store->stations[2].first, 29999);
    EXPECT_EQ(store->measurements[29998].target, 200 + 29998);
}

TEST_F(DataFile, MissingOrEmptyFileIsNoData) {
    store->stationCount = 3;
    EXPECT_TRUE(readDataFile(*store, dir.file("none.pxd")).ok());
    // A count of 1 is the empty state: the closing row alone, with its first row at 1. The count
    // is set to 3 before each read so that the reset is visible.
    EXPECT_EQ(store->stationCount, 1);
    EXPECT_EQ(store->stations[1].first, 1);
    EXPECT_EQ(store->params.Klasp, 42);  // the parameters are kept

    store->stationCount = 3;
    EXPECT_TRUE(readDataFile(*store, write("empty.pxd", "")).ok());
    EXPECT_EQ(store->stationCount, 1);

    // No data file loaded: nothing to read or write.
    store->stationCount = 3;
    EXPECT_TRUE(readDataFile(*store, "").ok());
    EXPECT_EQ(store->stationCount, 1);
    EXPECT_TRUE(writeDataFile(*store, "", "x").ok());
}

TEST_F(DataFile, WriterRefusesCountsThatCouldNotBeReadBack) {
    // The old content is compared at the end, which shows that the counts are checked before the
    // existing file is touched.
    const std::string path = write("keep.pxd", "old");
    store->stationCount = 3;
    store->stations[1].first = 1;
    store->stations[2].first = 5;
    store->stations[3].first = 4;  // falls
    const FileResult r = writeDataFile(*store, path, "");
    EXPECT_EQ(r.status, FileStatus::BadStationRows);
    EXPECT_EQ(r.message.caption, "PELOX");
    EXPECT_EQ(r.message.utf8Text(),
              "Данните не са записани във файла " + path + ":\nнеправилен брой станции или измервания");
    store->stationCount = 0;
    EXPECT_EQ(writeDataFile(*store, path, "").status, FileStatus::TooManyStations);
    EXPECT_EQ(readBytes(path), "old");
}

TEST_F(DataFile, FailedSaveKeepsTheOldFile) {
    const std::string bytes = DataFixture().build().str();
    const std::string path = write("d.pxd", bytes);
    ASSERT_TRUE(readDataFile(*store, path).ok());
    // The changed direction and comment make the new content differ from the old, so a save that
    // replaced the file in spite of the error would be noticed.
    store->measurements[1].direction = 123.0;
    FileResult r;
    {
        // The inner braces end the simulated full disk before the checks run, and r is declared
        // outside them so that its result survives.
        FullDisk full(100);
        r = writeDataFile(*store, path, "changed");
    }
    EXPECT_EQ(r.status, FileStatus::CannotWrite);
    EXPECT_EQ(cp1251::toUtf8(r.message.caption), "Грешка при запис на файл!");
    EXPECT_EQ(r.message.utf8Text(), "Не може да бъде записан файла: " + path + "!");
    EXPECT_EQ(readBytes(path), bytes);
    // Only d.pxd may remain: an unfinished temporary file left in the folder would raise the
    // count.
    EXPECT_EQ(entryCount(dir.path()), 1);

    // A folder that is not there: the file cannot even be made.
    const std::string nowhere = dir.file("Проект/Data/d.pxd");
    r = writeDataFile(*store, nowhere, "changed");
    // The status is the same as for a failed write; only the caption and text tell that the file
    // could not be opened.
    EXPECT_EQ(r.status, FileStatus::CannotWrite);
    EXPECT_EQ(cp1251::toUtf8(r.message.caption), "Грешка при отваряне на файл!");
    EXPECT_EQ(r.message.utf8Text(), "Неможе да бъде отворен файла: " + nowhere);
}

TEST_F(DataFile, HeaderGivesTheTreeTexts) {
    DataFixture f;
    // The given length keeps the zero byte, so the length byte in the file is 5. The header text
    // still ends at the zero, leaving ab.
    f.comment = std::string("ab\0cd", 5);
    DataFileHeader h;
    ASSERT_TRUE(readDataFileHeader(write("h.pxd", f.build().str()), h).ok());
    EXPECT_EQ(h.comment, "ab");
    // The texts show real rows, one less than the stored counts: S = 3 gives 2 stations and M = 4
    // gives 3 measurements.
    EXPECT_EQ(cp1251::toUtf8(h.stations), "станции: 2");
    EXPECT_EQ(cp1251::toUtf8(h.measurements), "измервания: 3");

    // A missing file is no error here either: the header gets a default comment and zero counts in
    // place of those left in h from the read before.
    ASSERT_TRUE(readDataFileHeader(dir.file("none.pxd"), h).ok());
    EXPECT_EQ(cp1251::toUtf8(h.comment), "Коментар");
    EXPECT_EQ(cp1251::toUtf8(h.stations), "станции: 0");
    EXPECT_EQ(cp1251::toUtf8(h.measurements), "измервания: 0");

    const std::string cut = write("cut.pxd", "\x01\x00\x02");
    const FileResult r = readDataFileHeader(cut, h);
    // A header cut short is CannotOpen from this function, while readDataFile reports BadSize for
    // one.
    EXPECT_EQ(r.status, FileStatus::CannotOpen);
    EXPECT_EQ(cp1251::toUtf8(r.message.caption), "ГРЕШКА");
    EXPECT_EQ(r.message.utf8Text(), "При четена на файла " + cut + " !");
    EXPECT_EQ(cp1251::toUtf8(h.stations), "станции: 0");
}

}  // namespace
