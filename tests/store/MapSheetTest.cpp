#include "StoreFixture.h"

#include "pelox/store/MapSheet.h"

TEST_F(StoreTest, MapSheetNamesInZone9) {
    // Zone 9 frame: X 4440..4720 km, Y 8360..8760 km. Letters in cp1251:
    // А C0, Б C1, В C2, Г C3, а E0, б E1, в E2, г E3.
    struct Case { double X, Y; const char* name; } cases[] = {
        // 20 km south of the north edge, 60 km east of the west edge:
        // block row 1, column 2; cell row 9, column 9.
        {4700000.0, 8420000.0, "K-9-2-\xC3-\xE0-(137)"},
        {4720000.0, 8360000.0, "K-9-1-\xC0-\xE0-(1)"},        // north-west corner
        {4720001.0, 8360000.0, "<\xED\xE5\xEE\xEF\xF0\xE5\xE4\xE5\xEB\xE5\xED>"},
        {4720000.0, 8359999.0, "<\xED\xE5\xEE\xEF\xF0\xE5\xE4\xE5\xEB\xE5\xED>"},
        {4679999.0, 8360001.0, "K-9-11-\xC0-\xE0-(1)"},       // the second block row starts at 11
        {4680001.0, 8399999.0, "K-9-1-\xC3-\xE3-(256)"},      // last cell of block 1
        {4709999.0, 8360001.0, "K-9-1-\xC0-\xE2-(65)"},       // cell row 5: second row band
        {4719999.0, 8370001.0, "K-9-1-\xC0-\xE1-(5)"},        // cell column 5: second column band
        // The south-east corner belongs to the last block and cell.
        {4440000.0, 8760000.0, "K-9-70-\xC3-\xE3-(256)"},
    };
    for (const Case& c : cases) EXPECT_EQ(store->mapSheetName(c.X, c.Y), c.name) << c.X << " " << c.Y;
}

TEST_F(StoreTest, MapSheetNameOfARegisterPointUsesTheZoneOfTheProject) {
    store->koorDat = makeKoorDat(planSystem1970(), 7, heightSystemBaltic());  // X 4580..4860, Y 9400..9800
    PointRecord p = pointWith(5);
    ASSERT_EQ(store->insertPointAt(p, 1), REGISTER_OK);
    p.X = 4860000.0;
    p.Y = 9400000.0;
    ASSERT_TRUE(store->replacePointAt(p, 1));
    EXPECT_EQ(store->pointMapSheetName(1), "K-7-1-\xC0-\xE0-(1)");
    EXPECT_EQ(mapSheetNameIn(defaultKoorDat(), 4860000.0, 9400000.0),
              "<\xED\xE5\xEE\xEF\xF0\xE5\xE4\xE5\xEB\xE5\xED>");
}
