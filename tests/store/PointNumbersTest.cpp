/*
 * Checks that type, class and serial survive both integer packings of a point number and the
 * conversion between them, then that number texts begin with the prefix of the type. The register
 * form is unsigned and leads with the type; the point form is signed and leads with the class. The
 * text tests use the fixture because the prefix table is global and has to be put back between
 * tests.
 */
#include "StoreFixture.h"

#include "pelox/store/PointTexts.h"

TEST(PointNumbers, BothEncodingsDecodeAndConvert) {
    const std::uint32_t r = 1u * 100000000u + 3u * 1000000u + 45u;  // type 1, class 3
    EXPECT_EQ(makeRegisterNumber(1, 3, 45), r);
    EXPECT_EQ(registerType(r), 1u);
    EXPECT_EQ(registerClassOf(r), 3u);
    EXPECT_EQ(registerSerial(r), 45u);

    // The same three values with the upper two fields changed over: 301000045 here against
    // 103000045 above.
    const std::int32_t p = 3 * 100000000 + 1 * 1000000 + 45;  // class 3, type 1
    EXPECT_EQ(makePointNumber(3, 1, 45), p);
    EXPECT_EQ(pointClass(p), 3);
    EXPECT_EQ(pointType(p), 1);
    EXPECT_EQ(pointSerial(p), 45);

    EXPECT_EQ(registerNumberOf(p), r);
    EXPECT_EQ(pointNumberOf(r), p);
    EXPECT_EQ(registerNumberOf(999999), 999999u);  // a detail point keeps its serial
    EXPECT_TRUE(isDetailPoint(999999));
    EXPECT_FALSE(isDetailPoint(1000000));

    // Highest register number: type 42, class 94, serial 967295.
    EXPECT_EQ(registerType(4294967295u), 42u);
    EXPECT_EQ(registerClassOf(4294967295u), 94u);
    EXPECT_EQ(registerSerial(4294967295u), 967295u);
}

TEST_F(StoreTest, NumberTextsUseThePrefixOfTheType) {
    struct RCase { std::uint32_t number; const char* text; int cls; } rcases[] = {
        {123, " 123", 0},
        {100000000u + 3000000u + 45u, "\xF2\xF2" "45", 3},
        {500000000u + 12000000u + 999999u, "\xED\xF0" "999999", 12},
        {2500000007u, "7", 0},  // type 25 lies outside the table: no prefix
    };
    for (const RCase& c : rcases) {
        EXPECT_EQ(registerNumberText(c.number), c.text) << c.number;
        EXPECT_EQ(registerClass(c.number), c.cls) << c.number;
    }
    struct PCase { std::int32_t number; const char* text; } pcases[] = {
        {999999, "999999"},
        {0, "0"},
        {-5, "-5"},
        {301000045, "\xF2\xF2" "45"},   // class 3, type 1
        {302000007, "\xEF\xF2" "7"},    // class 3, type 2
        {1000000, "\xF2\xF2" "0"},      // class 0, type 1, serial 0
        {100000005, " 5"},              // class 1, type 0: the blank prefix
        {50000007, "7"},                // type 50: outside the table
    };
    for (const PCase& c : pcases) EXPECT_EQ(pointNumberText(c.number), c.text) << c.number;
}

TEST_F(StoreTest, NumberTextsFollowTheUserPrefixes) {
    // The new prefix gets index 6, and that index is the type in both packings: 600000001 in the
    // register form, 206000009 in the point form.
    ASSERT_EQ(store->addCode("AB"), 6);
    EXPECT_EQ(registerNumberText(makeRegisterNumber(6, 0, 1)), "AB1");
    EXPECT_EQ(pointNumberText(makePointNumber(2, 6, 9)), "AB9");
}
