#include "pelox/files/PointFileSalvage.h"

#include "files/FileTestSupport.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/ProjectStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

using namespace filetest;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// A 64-byte record: u32 number at 0, f64 X, Y, H, He at 8..39, f32 mx at 40
// (the other errors zero).
std::string record(std::uint32_t number, double x, double h = 250.0, float mx = 0.01f) {
    Bytes b(64);
    b.put<std::uint32_t>(0, number).put<double>(8, x).put<double>(16, 8000.0).put<double>(24, h).put<double>(32, h);
    b.put<float>(40, mx);
    return b.str();
}

class PointFileSalvage : public ::testing::Test {
protected:
    void SetUp() override { store = std::make_unique<ProjectStore>(); }
    std::unique_ptr<ProjectStore> store;
    TempDir dir;
    std::vector<DroppedPointRow> dropped;
};

TEST_F(PointFileSalvage, SoundRecordsAreTakenAndTheOthersNamed) {
    // Values at the edges of what a survey can have are sound; just beyond
    // them, or no number at all, they are not.
    struct Row {
        std::uint32_t number;
        double x, h;
        float mx;
        const char* fault;  // null: kept
    } const rows[] = {
        {300, 4650000.0, 250.0, 0.01f, nullptr},
        {640062, 1e12, 250.0, 0.01f, "X"},
        {100, 99999999.0, -10000.0, 0.01f, nullptr},  // |X| just below 10^8 m, H at -10 km
        {101, -1e8, 250.0, 0.01f, "X"},
        {102, 5.0, -10000.5, 0.01f, "H"},
        {103, NaN, 250.0, 0.01f, "X"},
        {104, 5.0, 250.0, std::numeric_limits<float>::infinity(), ""},
        {200, 5.0, 100000.0, 0.01f, nullptr},  // the no-height marker
    };
    std::string bytes;
    for (const Row& r : rows) bytes += record(r.number, r.x, r.h, r.mx);
    const std::string path = dir.file("p.kor");
    writeBytes(path, bytes);

    const FileResult result = readPointFileSalvaging(*store, path, dropped);
    EXPECT_EQ(result.status, FileStatus::Ok);
    ASSERT_EQ(store->br_points, 3);
    EXPECT_EQ(store->registerNumberAt(1), 100u);  // sorted by number
    EXPECT_EQ(store->registerNumberAt(2), 200u);
    EXPECT_EQ(store->registerNumberAt(3), 300u);

    std::size_t d = 0;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        if (!rows[i].fault) continue;
        ASSERT_LT(d, dropped.size());
        EXPECT_EQ(dropped[d].row, i + 1);
        EXPECT_EQ(dropped[d].number, rows[i].number);
        EXPECT_EQ(dropped[d].field, rows[i].fault) << "record " << i + 1;
        ++d;
    }
    EXPECT_EQ(dropped.size(), d);
    EXPECT_EQ(readBytes(path), bytes);  // reading changes nothing on the disk
}

TEST_F(PointFileSalvage, OtherOutcomesAreThoseOfThePlainReader) {
    writeBytes(dir.file("good.kor"), record(1, 10.0) + record(2, 20.0));
    EXPECT_EQ(readPointFileSalvaging(*store, dir.file("good.kor"), dropped).status, FileStatus::Ok);
    EXPECT_EQ(store->br_points, 2);
    EXPECT_TRUE(dropped.empty());
    EXPECT_EQ(readPointFileSalvaging(*store, dir.file("none.kor"), dropped).status, FileStatus::PointFileMissing);
    EXPECT_TRUE(dropped.empty());
}

TEST_F(PointFileSalvage, DamagedFileIsKeptUnderAFreeName) {
    const std::string path = dir.file("p.kor");
    writeBytes(path, "first");
    EXPECT_EQ(keepDamagedFile(path), path + ".bad");
    writeBytes(path, "second");
    EXPECT_EQ(keepDamagedFile(path), path + ".bad2");
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(readBytes(path + ".bad"), "first");
    EXPECT_EQ(readBytes(path + ".bad2"), "second");
    EXPECT_EQ(keepDamagedFile(dir.file("none.kor")), "");
}

TEST_F(PointFileSalvage, MessageNamesRowsAndWhereTheFileWasKept) {
    std::vector<DroppedPointRow> rows;
    for (std::size_t i = 1; i <= 23; ++i) rows.push_back({i, static_cast<std::uint32_t>(640000 + i), "X", 1e12});
    rows[1].field = "He";
    rows[1].value = NaN;
    const FileResult r = droppedPointsMessage(rows, "/a/Данни/p.kor.bad");
    EXPECT_EQ(r.message.box, MessageKind::Information);
    const std::string text = r.message.utf8Text();
    EXPECT_NE(text.find("запис 1, точка  640001: X = 1e+12\n"), std::string::npos) << text;
    EXPECT_NE(text.find("запис 2, точка  640002: He не е число\n"), std::string::npos) << text;
    EXPECT_NE(text.find("запис 20, точка  640020"), std::string::npos);
    EXPECT_EQ(text.find("запис 21,"), std::string::npos);
    EXPECT_NE(text.find("... и още 3\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - std::string("\n/a/Данни/p.kor.bad").size()), "\n/a/Данни/p.kor.bad");

    const std::string readOnly = droppedPointsMessage(rows, "").message.utf8Text();
    EXPECT_NE(readOnly.find("само за четене"), std::string::npos);
}

}  // namespace
