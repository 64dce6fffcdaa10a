/*
 * Checks reading and writing of the point file, a plain run of 64-byte records without a header.
 * The tests lay out records by hand, read them into the register of a ProjectStore with
 * readPointFile, and compare either the register or the bytes that writePointFile gives back. For
 * refusals the register is filled with two points first, because a refused file must leave it as
 * it was, whereas a missing file empties it. The refusal tests also check the message, which names
 * the point and the field at fault. Failed saves must leave the old file and no other entry in the
 * folder.
 */
#include "pelox/files/PointFile.h"

#include "files/FileTestSupport.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/ProjectStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

using namespace filetest;

// One 64-byte record laid out by hand: u32 number, i32 heightClass, f64 X, Y,
// H, He at 8..39, f32 mx, my, r, mh, mhe at 40..59, 4 reserved bytes.
std::string pointRecord(std::uint32_t number, double x, double seed = 0.0) {
    // The values differ from field to field, so a field read from the wrong offset shows. The last
    // four bytes are not zero, so the byte comparisons also prove that the reserved part survives
    // a load and a save.
    Bytes b(64);
    b.put<std::uint32_t>(0, number)
        .put<std::int32_t>(4, 3)
        .put<double>(8, x)
        .put<double>(16, x + 0.5)
        .put<double>(24, 100000.0 - seed)  // all "no height"
        .put<double>(32, 45.25)
        .put<float>(40, 1.5f)
        .put<float>(44, 2.5f)
        .put<float>(48, -0.25f)
        .put<float>(52, 4.0f)
        .put<float>(56, 8.0f)
        .putText(60, "\x01\x02\x03\x04");
    return b.str();
}

class PointFile : public ::testing::Test {
protected:
    void SetUp() override { store = std::make_unique<ProjectStore>(); }

    // Two points already in the register, to see that refusals keep them.
    void fillRegister() {
        // Positions in the register count from 1, and the two numbers are inserted in ascending
        // order, as a sorted register has them.
        PointRecord p{};
        p.number = 10;
        store->insertPointAt(p, 1);
        p.number = 20;
        store->insertPointAt(p, 2);
    }
    // Call after a refused reading. It needs fillRegister beforehand and a store that has taken no
    // file since.
    void expectRegisterKept() {
        EXPECT_EQ(store->br_points, 2);
        EXPECT_EQ(store->registerNumberAt(1), 10u);
        EXPECT_EQ(store->registerNumberAt(2), 20u);
    }

    std::unique_ptr<ProjectStore> store;
    TempDir dir;
};

TEST_F(PointFile, ReadsRecordsSortsThemAndWritesThemInRegisterOrder) {
    const std::string path = dir.file("p.kor");
    // The numbers are out of order on purpose: 300, 100, 200.
    writeBytes(path, pointRecord(300, 3.0) + pointRecord(100, 1.0) + pointRecord(200, 2.0));
    ASSERT_TRUE(readPointFile(*store, path).ok());
    EXPECT_EQ(store->br_points, 3);
    EXPECT_EQ(store->slotCount, 3);
    EXPECT_EQ(store->registerNumberAt(1), 100u);
    EXPECT_EQ(store->registerNumberAt(2), 200u);
    EXPECT_EQ(store->registerNumberAt(3), 300u);
    // The result is the position in the sorted register, 2, and not the place in the file, which
    // was 3.
    EXPECT_EQ(store->findPoint(200), 2);
    PointRecord p{};
    ASSERT_TRUE(store->getPointAt(1, p));
    EXPECT_EQ(p.heightClass, 3);
    EXPECT_EQ(p.X, 1.0);
    EXPECT_EQ(p.Y, 1.5);
    EXPECT_EQ(p.H, 100000.0);
    EXPECT_EQ(p.He, 45.25);
    EXPECT_EQ(p.mx, 1.5f);
    EXPECT_EQ(p.r, -0.25f);
    EXPECT_EQ(p.mhe, 8.0f);

    const std::string out = dir.file("out.kor");
    ASSERT_TRUE(writePointFile(*store, out).ok());
    // Writing follows the register order, so the output is the sorted file and not a copy of the
    // input.
    EXPECT_EQ(readBytes(out), pointRecord(100, 1.0) + pointRecord(200, 2.0) + pointRecord(300, 3.0));
}

TEST_F(PointFile, LoadThenSaveGivesTheSameBytes) {
    const std::string path = dir.file("p.kor");
    std::string bytes;
    // The numbers rise with n, so the file is already in register order; otherwise the saved bytes
    // would differ. With n as the seed, H runs from 99999 down to 99950, which shows that such
    // heights are written back as read and not turned into 100000.
    for (std::uint32_t n = 1; n <= 50; ++n) bytes += pointRecord(n * 7 + 100000000u, n * 1.25, n);
    writeBytes(path, bytes);
    ASSERT_TRUE(readPointFile(*store, path).ok());
    ASSERT_TRUE(writePointFile(*store, path).ok());
    EXPECT_EQ(readBytes(path), bytes);
}

TEST_F(PointFile, IgnoresTheBytesOfABrokenLastRecord) {
    const std::string path = dir.file("p.kor");
    // 100 bytes hold one whole record, 64, and a rest of 36 that makes no point and no error.
    writeBytes(path, pointRecord(5, 1.0) + std::string(36, '\x7f'));  // 100 bytes
    ASSERT_TRUE(readPointFile(*store, path).ok());
    EXPECT_EQ(store->br_points, 1);
    EXPECT_EQ(store->registerNumberAt(1), 5u);
}

TEST_F(PointFile, HoldsAt4001RecordsAndRefusesMore) {
    const std::string path = dir.file("p.kor");
    std::string bytes;
    // 4001 is the most the register takes; the file then written has 4001 * 64 = 256064 bytes.
    for (std::uint32_t n = 1; n <= 4001; ++n) bytes += pointRecord(n, n);
    writeBytes(path, bytes);
    ASSERT_TRUE(readPointFile(*store, path).ok());
    EXPECT_EQ(store->br_points, 4001);
    const std::string out = dir.file("out.kor");
    ASSERT_TRUE(writePointFile(*store, out).ok());
    EXPECT_EQ(readBytes(out).size(), 4001u * 64u);

    // A new store with just the two known points, so that the refusal below can be seen to change
    // nothing.
    store = std::make_unique<ProjectStore>();
    fillRegister();
    // One record more refuses the whole file; it is not cut to the first 4001.
    writeBytes(path, bytes + pointRecord(4002, 1.0));
    const FileResult r = readPointFile(*store, path);
    EXPECT_EQ(r.status, FileStatus::TooManyPoints);
    EXPECT_EQ(r.message.caption, "Pelox");
    EXPECT_EQ(r.message.utf8Text(), "Надхвърлен е максималния брой точки\nПроекта не може да бъре зареден");
    expectRegisterKept();
}

TEST_F(PointFile, RefusesNumbersThatAreNotFinite) {
    fillRegister();
    const std::string path = dir.file("p.kor");
    Bytes bad;
    bad.append(pointRecord(1, 1.0));
    bad.append(pointRecord(2, 2.0));
    // 64 + 24 = 88 is the offset in the file. The first record is sound, yet it must not reach the
    // register either.
    bad.put<double>(64 + 24, std::numeric_limits<double>::quiet_NaN());  // H of the second record
    writeBytes(path, bad.str());
    EXPECT_EQ(readPointFile(*store, path).status, FileStatus::BadNumbers);
    expectRegisterKept();
}

// Coordinates, heights and height classes no survey can have are refused
// naming the point; the heights that mark a point without height are kept.
TEST_F(PointFile, RefusesCoordinatesAndClassesOutsideASurveysRangesNamingThePoint) {
    fillRegister();
    const std::string path = dir.file("p.kor");
    // The cases come close to the limits from both sides: X 99999999 is taken and 1e8 refused, H
    // -10000 is taken and He -10000.5 refused, H 100000 is taken and 150000 refused.
    struct Case {
        std::size_t offset;
        double value;
        const char* detail;  // nullptr: accepted
    } cases[] = {
        {8, 1e160, "X = 1e+160"},   {16, -1e300, "Y = -1e+300"}, {8, 1e8, "X = 1e+08"},
        {24, -1e305, "H = -1e+305"}, {24, 1e7, "H = 1e+07"},     {32, -10000.5, "He = -10000.5"},
        {24, 150000.0, "H = 150000"},
        {8, 99999999.0, nullptr},   {24, 100000.0, nullptr},     {24, -10000.0, nullptr},
        {24, 10000.5, nullptr},     {32, 100000.0, nullptr},
        // offset 4: the height class (i32), two digits like the plan class
        {4, -1, "клас по височина -1 (от 0 до 99)"}, {4, 100, "клас по височина 100 (от 0 до 99)"},
        {4, 99, nullptr},           {4, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Bytes bytes;
        bytes.append(pointRecord(1, 1.0));
        bytes.append(pointRecord(300000017u, 2.0));  // type 3 ("от"), serial 17
        // The class is a 4-byte integer. A double put at offset 4 would also overwrite the first
        // half of X at 8..11.
        if (c.offset == 4)
            bytes.put<std::int32_t>(64 + 4, static_cast<std::int32_t>(c.value));
        else
            bytes.put<double>(64 + c.offset, c.value);
        writeBytes(path, bytes.str());
        const FileResult r = readPointFile(*store, path);
        if (!c.detail) {
            EXPECT_TRUE(r.ok());
            // An accepted file has replaced the two known points, so they are set up again for the
            // next case.
            store = std::make_unique<ProjectStore>();
            fillRegister();
            continue;
        }
        EXPECT_EQ(r.status, FileStatus::BadNumbers);
        EXPECT_EQ(r.message.utf8Text(), "Невъзможна стойност във файла " + path + ":\nточка от17: " + c.detail +
                                            "\nПроекта не може да бъре зареден");
        expectRegisterKept();
    }
}

// Every other field too: errors from 0 up to below the longest survey
// length, a correlation within -1..1, a number whose type the prefix table
// holds. The values at those edges are taken.
TEST_F(PointFile, RefusesErrorsCorrelationsAndNumbersNoSurveyHasNamingTheField) {
    fillRegister();
    const std::string path = dir.file("p.kor");
    // 1e8 is itself exact as a float, and floats of this size are 8 apart, hence the neighbour
    // 99999992. It is the largest error that is still accepted.
    const float largestError = std::nextafter(1e8f, 0.0f);  // 99999992 mm
    const std::string bound = " mm (от 0 до под 100000000 mm)";
    // The type of a number is the number divided by 100000000: 1999999999 gives 19, the last in
    // the table, and 2000000000 gives 20, which is refused. The float just above 1 is refused as r
    // although the message, with its rounding, shows it as 1.
    struct Case {
        std::size_t offset;  // 0: the number (u32); 40..56: a float field
        // A double holds each u32 exactly, so one field can carry both the numbers and the float
        // values.
        double value;
        std::string detail;  // empty: accepted
    } const cases[] = {
        {40, -5.0, "mx = -5" + bound},          {44, -3.0, "my = -3" + bound},
        {48, 7.0, "r = 7 (от -1 до 1)"},         {52, 1e30, "mh = 1e+30" + bound},
        {56, -1.0, "mhe = -1" + bound},          {40, 1e8, "mx = 1e+08" + bound},
        {44, std::nan(""), "my не е число"},     {56, -INFINITY, "mhe = -безкрайност"},     {52, INFINITY, "mh = безкрайност"},
        {48, std::nextafter(1.0f, 2.0f), "r = 1" + std::string(" (от -1 до 1)")},
        {40, 0.0, ""},                           {40, largestError, ""},
        {56, largestError, ""},                  {48, 1.0, ""},
        {48, -1.0, ""},                          {52, 0.0, ""},
        {0, 4294967295.0, "номер 4294967295 с вид 42 извън таблицата на кодовете (от 0 до 19)"},
        {0, 2000000000.0, "номер 2000000000 с вид 20 извън таблицата на кодовете (от 0 до 19)"},
        {0, 1999999999.0, ""},                   {0, 0.0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.offset) + " " + std::to_string(c.value));
        Bytes bytes;
        bytes.append(pointRecord(1, 1.0));
        bytes.append(pointRecord(300000017u, 2.0));  // type 3 ("от"), serial 17
        // Offset 0 replaces the number itself as an integer; the other cases keep the number
        // 300000017 and change one float of the second record.
        if (c.offset == 0)
            bytes.put<std::uint32_t>(64, static_cast<std::uint32_t>(c.value));
        else
            bytes.put<float>(64 + c.offset, static_cast<float>(c.value));
        writeBytes(path, bytes.str());
        const FileResult r = readPointFile(*store, path);
        if (c.detail.empty()) {
            EXPECT_TRUE(r.ok()) << r.message.utf8Text();
            store = std::make_unique<ProjectStore>();
            fillRegister();
            continue;
        }
        EXPECT_EQ(r.status, FileStatus::BadNumbers);
        // A number of unknown type has no prefix to build a name from, so the message goes
        // straight to the fault. In the other cases the point is named от17.
        const std::string point = c.offset == 0 ? "точка " : "точка от17: ";
        EXPECT_EQ(r.message.utf8Text(), "Невъзможна стойност във файла " + path + ":\n" + point + c.detail +
                                            "\nПроекта не може да бъре зареден");
        expectRegisterKept();
    }
}

TEST_F(PointFile, MissingFileGivesAnEmptyRegisterAndTheInformationBox) {
    fillRegister();
    const std::string path = dir.file("none.kor");
    const FileResult r = readPointFile(*store, path);
    // A missing file counts as success, so callers that need to tell it from a loaded one must
    // look at the status.
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.status, FileStatus::PointFileMissing);
    EXPECT_EQ(r.message.box, MessageKind::Information);
    EXPECT_EQ(r.message.caption, "PELOX");
    EXPECT_EQ(r.message.utf8Text(),
              "Не е намерен файл с координати " + path + "\nкъм зареждания проект!");
    // Unlike a refused file, a missing one clears the two points that were there.
    EXPECT_EQ(store->br_points, 0);

    // The path exists but is a folder, which is an error of opening and not a missing file.
    const FileResult folder = readPointFile(*store, dir.path());
    EXPECT_EQ(folder.status, FileStatus::CannotOpen);
    // The caption is held in CP1251 and has to be converted before it is compared with the UTF-8
    // literal.
    EXPECT_EQ(cp1251::toUtf8(folder.message.caption), "Грешка при отваряне на файл!");
}

TEST_F(PointFile, EmptyRegisterWritesAnEmptyFileAndAFailedSaveKeepsTheOldOne) {
    const std::string path = dir.file("p.kor");
    ASSERT_TRUE(writePointFile(*store, path).ok());
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(readBytes(path), "");

    // One record, while the register holds two points, so a save that got through would be seen in
    // the bytes.
    const std::string old = pointRecord(1, 1.0);
    writeBytes(path, old);
    fillRegister();
    FileResult r;
    {
        // The object is destroyed at the end of this block, before the old file is read back and
        // before the next save.
        FullDisk full;
        r = writePointFile(*store, path);
    }
    EXPECT_EQ(r.status, FileStatus::CannotWrite);
    EXPECT_EQ(cp1251::toUtf8(r.message.caption), "Грешка при записване на файл!");
    EXPECT_EQ(r.message.utf8Text(), "Не може да бъде записан файла: " + path + "!");
    EXPECT_EQ(readBytes(path), old);
    // The old file is the only entry, so the failed save has left no partial file beside it.
    EXPECT_EQ(entryCount(dir.path()), 1);

    // A folder that is not there: the file cannot even be made.
    const std::string nowhere = dir.file("Проект/Data/p.kor");
    // The writer does not create the missing folders. This failure has the same status as the full
    // disk but its own text.
    r = writePointFile(*store, nowhere);
    EXPECT_EQ(r.status, FileStatus::CannotWrite);
    EXPECT_EQ(r.message.utf8Text(), "Неможе да бъде отворен файла: " + nowhere);
}

}  // namespace
