/*
 * Checks the store's table of two-byte text prefixes: six built-in entries in front, added ones
 * following without gaps. The tests edit through the store and read the result back with codeText
 * and codeCount. Adding returns the index of the new entry or -1, while setting and deleting
 * return whether the edit was made. Refused edits must leave both the count and projectModified as
 * they were.
 */
#include "StoreFixture.h"

#include <string>

TEST_F(StoreTest, PrefixTableStartsWithTheBuiltInEntries) {
    const char* builtIn[] = {" ", "\xF2\xF2", "\xEF\xF2", "\xEE\xF2", "\xEB\xF2", "\xED\xF0"};
    for (int i = 0; i < 6; ++i) EXPECT_STREQ(codeText(i), builtIn[i]) << i;
    EXPECT_EQ(codeCount(), 6);
    // An unused slot, a negative index and MAXCODE itself must all read as an empty string, not
    // null.
    EXPECT_STREQ(codeText(6), "");
    EXPECT_STREQ(codeText(-1), "");
    EXPECT_STREQ(codeText(MAXCODE), "");
}

TEST_F(StoreTest, AddSetDeletePrefixes) {
    EXPECT_EQ(store->addCode("AB"), 6);
    EXPECT_EQ(codeCount(), 7);
    EXPECT_STREQ(codeText(6), "AB");
    EXPECT_STREQ(codeText(7), "");
    EXPECT_EQ(store->projectModified, 1);

    EXPECT_EQ(store->addCode("CDE"), 7);  // two bytes at most
    EXPECT_STREQ(codeText(7), "CD");
    EXPECT_EQ(store->addCode("F"), 8);
    EXPECT_EQ(store->addCode(""), -1);    // an empty entry would end the table
    EXPECT_EQ(codeCount(), 9);

    // The adds above have already raised the flag; without this reset the check after setCode
    // would prove nothing.
    store->projectModified = 0;
    EXPECT_TRUE(store->setCode(7, "XYZ"));
    EXPECT_STREQ(codeText(7), "XY");
    EXPECT_EQ(store->projectModified, 1);

    // Deleting entry 6 moves 7 and 8 down and clears 8.
    EXPECT_TRUE(store->deleteCode(6));
    EXPECT_STREQ(codeText(6), "XY");
    EXPECT_STREQ(codeText(7), "F");
    EXPECT_STREQ(codeText(8), "");
    EXPECT_EQ(codeCount(), 8);

    // The last entry: only it is cleared.
    EXPECT_TRUE(store->deleteCode(7));
    EXPECT_STREQ(codeText(6), "XY");
    EXPECT_STREQ(codeText(7), "");
}

TEST_F(StoreTest, PrefixEditsStayInsideTheTable) {
    store->projectModified = 0;
    // The capture spans all three out-of-range calls, and one matching message among them is
    // enough.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store->setCode(MAXCODE, "ZZ"));
    EXPECT_FALSE(store->setCode(-1, "ZZ"));
    EXPECT_FALSE(store->deleteCode(MAXCODE));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("FXASSERT(index < MAXCODE) failed."), std::string::npos) << err;
    EXPECT_FALSE(store->deleteCode(3));  // built-in prefixes stay
    EXPECT_FALSE(store->deleteCode(0));
    EXPECT_STREQ(codeText(3), "\xEE\xF2");
    EXPECT_EQ(codeCount(), 6);
    EXPECT_EQ(store->projectModified, 0);
}

TEST_F(StoreTest, FullPrefixTable) {
    for (int i = 6; i < MAXCODE; ++i) {
        // Each slot gets its own text, 6 "ag" up to 19 "at", so a moved entry shows where it came
        // from.
        const std::string text = {'a', static_cast<char>('a' + i)};
        ASSERT_EQ(store->addCode(text), i);
    }
    EXPECT_EQ(codeCount(), MAXCODE);
    EXPECT_EQ(store->addCode("zz"), -1);
    EXPECT_STREQ(codeText(19), "at");

    // Deleting from a full table moves entries up to 19 and clears 19.
    EXPECT_TRUE(store->deleteCode(18));
    EXPECT_STREQ(codeText(18), "at");
    EXPECT_STREQ(codeText(19), "");
    EXPECT_EQ(codeCount(), 19);
    EXPECT_EQ(store->addCode("zz"), 19);
    EXPECT_EQ(codeCount(), MAXCODE);
}
