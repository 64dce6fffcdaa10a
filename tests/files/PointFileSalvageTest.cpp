/*
 * Checks how a damaged point file is read record by record: which points are taken, which are left
 * out, and how the losses are told to the user. The reading tests build 64-byte records by hand,
 * write them to a temporary folder and call readPointFileSalvaging, which fills the register in
 * the store and the dropped list. Several tests then pass that list to droppedPointsMessage and
 * search its text. The plain reader readPointFile serves as the measure of a sound record, since
 * the two must agree. The last two tests cover the renaming of a damaged file and the layout of a
 * long message.
 */
#include "pelox/files/PointFileSalvage.h"

#include "files/FileTestSupport.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/files/PointFile.h"
#include "pelox/store/ProjectStore.h"
#include "pelox/store/SurveyRanges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>

namespace {

using namespace filetest;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// A 64-byte record: u32 number at 0, f64 X, Y, H, He at 8..39, f32 mx at 40
// (the other errors zero).
std::string record(std::uint32_t number, double x, double h = 250.0, float mx = 0.01f) {
    // h goes into both H and He, so an impossible height is a fault in two fields; the tests
    // expect H to be the one named.
    Bytes b(64);
    b.put<std::uint32_t>(0, number).put<double>(8, x).put<double>(16, 8000.0).put<double>(24, h).put<double>(32, h);
    b.put<float>(40, mx);
    return b.str();
}

// The same record with its height class (i32 at offset 4).
std::string recordOfClass(std::uint32_t number, std::int32_t heightClass, double x = 4650000.0) {
    // The heights are an ordinary 612.35, so only the class or x can make this record unsound.
    Bytes b(64);
    b.put<std::uint32_t>(0, number).put<std::int32_t>(4, heightClass).put<double>(8, x).put<double>(16, 8000.0);
    b.put<double>(24, 612.35).put<double>(32, 612.35);
    return b.str();
}

// One store and one dropped list can serve several readings within a test. A reading starts the
// list afresh: the test of impossible errors gets 2 entries and later 1 from the same vector.
class PointFileSalvage : public ::testing::Test {
protected:
    void SetUp() override { store = std::make_unique<ProjectStore>(); }
    std::unique_ptr<ProjectStore> store;
    TempDir dir;
    std::vector<DroppedPointRow> dropped;
};

TEST_F(PointFileSalvage, SoundRecordsAreTakenAndTheOthersNamed) {
    // Values at the edges of what a survey can have are sound; just beyond
    // them, or no number at all, they are not. A point whose error alone is
    // impossible stays, that error unknown.
    struct Row {
        std::uint32_t number;
        double x, h;
        float mx;
        const char* fault;  // null: sound
        // For a faulty row, false means the whole record is left out, true that the point stays
        // with the bad error set to 0.
        bool kept;
    } const rows[] = {
        {300, 4650000.0, 250.0, 0.01f, nullptr, true},
        {640062, 1e12, 250.0, 0.01f, "X", false},
        {100, 99999999.0, -10000.0, 0.01f, nullptr, true},  // |X| just below 10^8 m, H at -10 km
        {101, -1e8, 250.0, 0.01f, "X", false},
        {102, 5.0, -10000.5, 0.01f, "H", false},
        {103, NaN, 250.0, 0.01f, "X", false},
        {104, 5.0, 250.0, std::numeric_limits<float>::infinity(), "mx", true},
        {105, 5.0, 250.0, -0.5f, "mx", true},
        {200, 5.0, 100000.0, 0.01f, nullptr, true},  // the no-height marker
    };
    std::string bytes;
    // The first row has the highest number among the kept ones, so file order differs from
    // register order and the sorting shows.
    for (const Row& r : rows) bytes += record(r.number, r.x, r.h, r.mx);
    const std::string path = dir.file("p.kor");
    writeBytes(path, bytes);

    const FileResult result = readPointFileSalvaging(*store, path, dropped);
    EXPECT_EQ(result.status, FileStatus::Ok);
    // Nine rows less the four with an impossible X or H (640062, 101, 102 and 103).
    const std::uint32_t inOrder[] = {100, 104, 105, 200, 300};  // sorted by number
    ASSERT_EQ(store->br_points, 5);
    for (int p = 1; p <= 5; ++p) {
        PointRecord taken{};
        ASSERT_TRUE(store->getPointAt(p, taken));
        EXPECT_EQ(taken.number, inOrder[p - 1]);
        EXPECT_EQ(taken.X, taken.number == 100 ? 99999999.0 : taken.number == 300 ? 4650000.0 : 5.0);
        EXPECT_EQ(taken.mx, taken.number == 104 || taken.number == 105 ? 0.0f : 0.01f) << taken.number;
    }

    // d moves on only at faulty rows, in step with dropped, which is expected in file order. The
    // row is the place in the file counted from 1: rows[1], number 640062, must be dropped[0] with
    // row 2.
    std::size_t d = 0;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        if (!rows[i].fault) continue;
        ASSERT_LT(d, dropped.size());
        EXPECT_EQ(dropped[d].row, i + 1);
        EXPECT_EQ(dropped[d].number, rows[i].number);
        EXPECT_EQ(dropped[d].field, rows[i].fault) << "record " << i + 1;
        EXPECT_EQ(dropped[d].kept, rows[i].kept) << "record " << i + 1;
        ++d;
    }
    // An entry made for a sound row would be left over here.
    EXPECT_EQ(dropped.size(), d);
    EXPECT_EQ(readBytes(path), bytes);  // reading changes nothing on the disk

    const std::string text = droppedPointsMessage(dropped, path + ".bad").message.utf8Text();
    // The text has two sections, first the points left out, then the points kept with an error of
    // 0. Comparing a line's position with the two headings tells which section it is in.
    const std::size_t without = text.find("Проектът е отворен без тях:\n");
    const std::size_t withZero = text.find("Точките са взети, с грешка 0 (неизвестна) на мястото на невъзможната:\n");
    ASSERT_NE(without, std::string::npos) << text;
    ASSERT_NE(withZero, std::string::npos) << text;
    const std::size_t infinite = text.find("запис 7, точка  104: mx = безкрайност\n");
    const std::size_t negative = text.find("запис 8, точка  105: mx = -0.5 mm (от 0 до под 100000000 mm)\n");
    // find returns npos for a missing line, and npos is larger than any real position, so this
    // comparison alone would pass. The check after it is the one that catches a missing line.
    EXPECT_GT(infinite, withZero) << text;
    EXPECT_NE(infinite, std::string::npos) << text;
    EXPECT_GT(negative, withZero) << text;
    EXPECT_NE(negative, std::string::npos) << text;
    const std::size_t refused = text.find("запис 6, точка  103: X не е число\n");
    // No separate npos check is needed for this line, because npos would fail the upper bound that
    // follows.
    EXPECT_GT(refused, without) << text;
    EXPECT_LT(refused, withZero) << text;
}

TEST_F(PointFileSalvage, HeightClassOutsideItsRangeIsDroppedAsTheReaderRefusesIt) {
    // Classes 0 and 99 are the edges of the levelling classes; one beside
    // them, or a number no class can be, is a damaged record.
    struct Row {
        std::int32_t heightClass;
        bool kept;
    } const rows[] = {{0, true}, {99, true}, {100, false}, {-1, false}, {1000000, false}, {1892366406, false}, {3, true}};
    std::string bytes;
    for (std::size_t i = 0; i < std::size(rows); ++i)
        bytes += recordOfClass(static_cast<std::uint32_t>(101 + i), rows[i].heightClass);
    const std::string path = dir.file("p.kor");
    writeBytes(path, bytes);

    // The plain reader refuses the whole file for the same classes that cost the salvage only four
    // of the seven records.
    EXPECT_EQ(readPointFile(*store, path).status, FileStatus::BadNumbers);
    ASSERT_EQ(readPointFileSalvaging(*store, path, dropped).status, FileStatus::Ok);
    ASSERT_EQ(store->br_points, 3);
    // pointOrder turns a register position, counted from 1, into an index of points.
    for (int p = 1; p <= store->br_points; ++p)
        EXPECT_TRUE(IsPointClass(store->points[store->pointOrder[p]].heightClass)) << p;
    ASSERT_EQ(dropped.size(), 4u);
    std::size_t d = 0;
    // The number of row i is 101 + i. Class 1000000 at index 4 is therefore record 5, point 105,
    // the line looked for in the text below.
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        if (rows[i].kept) continue;
        EXPECT_EQ(dropped[d].row, i + 1);
        EXPECT_EQ(dropped[d].field, POINT_CLASS_FAULT);
        EXPECT_EQ(dropped[d].value, rows[i].heightClass);
        ++d;
    }
    const std::string text = droppedPointsMessage(dropped, path + ".bad").message.utf8Text();
    EXPECT_NE(text.find("запис 5, точка  105: клас по височина 1000000 (от 0 до 99)\n"), std::string::npos) << text;
}

// A record of impossible errors keeps its point with every one of them 0 and
// named; one whose number the register cannot decode is dropped and named
// with each of its faults; the points around them stay.
TEST_F(PointFileSalvage, ImpossibleErrorsKeepThePointAndEveryFaultIsNamed) {
    // The coordinates and heights are ordinary and the five errors each lie outside their range,
    // so the mended point may differ from the file in its errors alone.
    Bytes errors(64);
    errors.put<std::uint32_t>(0, 100000101u).put<double>(8, 4650000.0).put<double>(16, 8000.0);  // тт101
    errors.put<double>(24, 612.35).put<double>(32, 612.35);
    errors.put<float>(40, -5.0f).put<float>(44, -3.0f).put<float>(48, 7.0f).put<float>(52, 1e30f).put<float>(56, -1.0f);
    Bytes both(64);  // a number no prefix decodes, and an impossible mx as well
    // 4294967295 / 100000000 gives type 42, while the code table ends at 19. No point name can be
    // formed, so the message prints the raw number.
    both.put<std::uint32_t>(0, 4294967295u).put<double>(8, 4650200.0).put<double>(16, 8000.0);
    both.put<float>(40, -2.0f);
    const std::string path = dir.file("p.kor");
    // The file starts with 200000001, which sorts last of the three kept points. The damaged
    // records are the second and third.
    const std::string bytes = record(200000001u, 4650100.0) + errors.str() + both.str() +
                              record(100000102u, 4650300.0);
    writeBytes(path, bytes);

    ASSERT_EQ(readPointFileSalvaging(*store, path, dropped).status, FileStatus::Ok);
    ASSERT_EQ(store->br_points, 3);
    EXPECT_EQ(store->registerNumberAt(1), 100000101u);
    EXPECT_EQ(store->registerNumberAt(2), 100000102u);
    EXPECT_EQ(store->registerNumberAt(3), 200000001u);
    PointRecord mended{};
    ASSERT_TRUE(store->getPointAt(1, mended));
    EXPECT_EQ(mended.X, 4650000.0);
    EXPECT_EQ(mended.Y, 8000.0);
    EXPECT_EQ(mended.H, 612.35);
    EXPECT_EQ(mended.mx, 0.0f);
    EXPECT_EQ(mended.my, 0.0f);
    EXPECT_EQ(mended.r, 0.0f);
    EXPECT_EQ(mended.mh, 0.0f);
    EXPECT_EQ(mended.mhe, 0.0f);
    ASSERT_EQ(dropped.size(), 2u);
    // A record makes one entry however many faults it has: this one has five.
    EXPECT_EQ(dropped[0].row, 2u);
    EXPECT_TRUE(dropped[0].kept);
    EXPECT_EQ(dropped[1].row, 3u);
    EXPECT_FALSE(dropped[1].kept);
    // The number is the fault named in the entry although mx is impossible too; the message text
    // still lists both.
    EXPECT_EQ(dropped[1].field, POINT_NUMBER_FAULT);
    const std::string text = droppedPointsMessage(dropped, path + ".bad").message.utf8Text();
    const std::string bound = " mm (от 0 до под 100000000 mm)";
    EXPECT_NE(text.find("запис 2, точка тт101: mx = -5" + bound + ", my = -3" + bound + ", r = 7 (от -1 до 1), mh = 1e+30" +
                        bound + ", mhe = -1" + bound + "\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("запис 3, точка номер 4294967295 с вид 42 извън таблицата на кодовете (от 0 до 19), mx = -2" +
                        bound + "\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(readBytes(path), bytes);

    // Each of the five faults alone keeps the point, that error 0 and the others as they were.
    for (std::size_t offset : {40u, 44u, 48u, 52u, 56u}) {
        Bytes one(64);
        one.put<std::uint32_t>(0, 100000101u).put<double>(8, 4650000.0).put<double>(16, 8000.0);
        one.put<double>(24, 612.35).put<double>(32, 612.35);
        // 0.5 is valid for each of the five fields, r with its range -1..1 included, so the one
        // overwritten below is the sole fault.
        for (std::size_t f = 40; f <= 56; f += 4) one.put<float>(f, 0.5f);
        const float wrong[] = {-5.0f, -3.0f, 7.0f, 1e30f, -1.0f};
        // The index follows from the offset: 48 gives (48 - 40) / 4 = 2, the value 7 for r.
        one.put<float>(offset, wrong[(offset - 40) / 4]);
        writeBytes(path, one.str() + record(100000102u, 4650300.0));
        ASSERT_EQ(readPointFileSalvaging(*store, path, dropped).status, FileStatus::Ok) << offset;
        ASSERT_EQ(store->br_points, 2) << offset;
        ASSERT_EQ(dropped.size(), 1u) << offset;
        EXPECT_TRUE(dropped[0].kept) << offset;
        ASSERT_TRUE(store->getPointAt(1, mended));
        // The order must be that of the file, so that index f stands for offset 40 + 4 * f. With
        // offset 52, index 3 (mh) must be 0 and the other four 0.5.
        const float fields[] = {mended.mx, mended.my, mended.r, mended.mh, mended.mhe};
        for (std::size_t f = 0; f < 5; ++f) EXPECT_EQ(fields[f], 40 + 4 * f == offset ? 0.0f : 0.5f) << offset;
    }
}

TEST_F(PointFileSalvage, ReadingAndSalvageKeepTheSameRecords) {
    // Random classes, some coordinates out of range: a record the salvage
    // keeps is one the plain reader takes alone, and the other way round.
    for (unsigned seed : {1u, 7u, 2026u}) {
        // mt19937 gives the same sequence for the same seed, so a failure can be repeated from the
        // seed printed with it.
        std::mt19937 random(seed);
        std::string bytes;
        std::vector<bool> sound;
        for (std::uint32_t i = 1; i <= 200; ++i) {
            // A wild class is a full 32-bit draw and can still land in 0..99. That is why
            // soundness is asked of the plain reader below and not taken from this flag.
            const bool wildClass = random() % 10 == 0;
            const std::int32_t heightClass =
                wildClass ? static_cast<std::int32_t>(random()) : static_cast<std::int32_t>(random() % 100);
            // 2e8 is beyond the limit of 10^8 m, so about one record in twenty has an impossible X
            // whatever its class.
            const double x = random() % 20 == 0 ? 2e8 : 4650000.0 + i;
            const std::string one = recordOfClass(i, heightClass, x);
            writeBytes(dir.file("one.kor"), one);
            // The status is compared with Ok itself, because ok() is also true for a missing file.
            // These single readings use the same store; the count checked below holds because the
            // salvage replaces the register.
            sound.push_back(readPointFile(*store, dir.file("one.kor")).status == FileStatus::Ok);
            bytes += one;
        }
        writeBytes(dir.file("p.kor"), bytes);
        ASSERT_EQ(readPointFileSalvaging(*store, dir.file("p.kor"), dropped).status, FileStatus::Ok) << seed;
        std::size_t kept = 0, d = 0;
        for (std::size_t i = 0; i < sound.size(); ++i) {
            if (sound[i]) {
                ++kept;
            } else {
                ASSERT_LT(d, dropped.size()) << seed;
                EXPECT_EQ(dropped[d++].row, i + 1) << seed;
            }
        }
        // The loop shows that each unsound record is listed, in file order; this shows that no
        // sound one is.
        EXPECT_EQ(d, dropped.size()) << seed;
        EXPECT_EQ(static_cast<std::size_t>(store->br_points), kept) << seed;
        for (int p = 1; p <= store->br_points; ++p)
            EXPECT_TRUE(IsPointClass(store->points[store->pointOrder[p]].heightClass)) << seed;
    }
}

TEST_F(PointFileSalvage, OtherOutcomesAreThoseOfThePlainReader) {
    writeBytes(dir.file("good.kor"), record(1, 10.0) + record(2, 20.0));
    EXPECT_EQ(readPointFileSalvaging(*store, dir.file("good.kor"), dropped).status, FileStatus::Ok);
    EXPECT_EQ(store->br_points, 2);
    EXPECT_TRUE(dropped.empty());
    // A missing file has no records to name, so the empty list looks like that of a good file and
    // the status alone tells them apart.
    EXPECT_EQ(readPointFileSalvaging(*store, dir.file("none.kor"), dropped).status, FileStatus::PointFileMissing);
    EXPECT_TRUE(dropped.empty());
}

TEST_F(PointFileSalvage, DamagedFileIsKeptUnderAFreeName) {
    const std::string path = dir.file("p.kor");
    writeBytes(path, "first");
    EXPECT_EQ(keepDamagedFile(path), path + ".bad");
    writeBytes(path, "second");
    // The plain .bad name is taken by now, and the numbering goes on with 2. The earlier copy must
    // not be overwritten, as its contents are checked below.
    EXPECT_EQ(keepDamagedFile(path), path + ".bad2");
    // The file is moved, not copied, which leaves its path free for a new one.
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(readBytes(path + ".bad"), "first");
    EXPECT_EQ(readBytes(path + ".bad2"), "second");
    EXPECT_EQ(keepDamagedFile(dir.file("none.kor")), "");
}

TEST_F(PointFileSalvage, MessageNamesRowsAndWhereTheFileWasKept) {
    std::vector<DroppedPointRow> rows;
    // The text names at most 20 rows, so 23 leave three for the closing count.
    for (std::size_t i = 1; i <= 23; ++i) {
        PointRecord p{};
        p.number = static_cast<std::uint32_t>(640000 + i);
        p.X = 1e12;
        if (i == 2) {
            // X goes back to 0 so that He is the only fault of this row.
            p.X = 0.0;
            p.He = NaN;
        }
        // The name of the fault selects the field for both the value and the text, so it has to be
        // found first, on the same unchanged record.
        const char* fault = pointRecordFault(p);
        rows.push_back({i, p.number, fault, pointFieldValue(p, fault), pointFaultText(p, fault)});
    }
    const FileResult r = droppedPointsMessage(rows, "/a/Данни/p.kor.bad");
    EXPECT_EQ(r.message.box, MessageKind::Information);
    const std::string text = r.message.utf8Text();
    EXPECT_NE(text.find("запис 1, точка  640001: X = 1e+12\n"), std::string::npos) << text;
    EXPECT_NE(text.find("запис 2, точка  640002: He не е число\n"), std::string::npos) << text;
    EXPECT_NE(text.find("запис 20, точка  640020"), std::string::npos);
    EXPECT_EQ(text.find("запис 21,"), std::string::npos);
    EXPECT_NE(text.find("... и още 3\n"), std::string::npos);
    // The path must be the very end of the text. Both lengths are in bytes of UTF-8, so the
    // Cyrillic letters in it do not shift the cut.
    EXPECT_EQ(text.substr(text.size() - std::string("\n/a/Данни/p.kor.bad").size()), "\n/a/Данни/p.kor.bad");

    const std::string readOnly = droppedPointsMessage(rows, "").message.utf8Text();
    EXPECT_NE(readOnly.find("само за четене"), std::string::npos);
}

}  // namespace
