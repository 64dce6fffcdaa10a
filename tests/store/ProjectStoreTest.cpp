/*
 * Pins down the state of a store without a project, the coordinate frames of the plan systems and
 * zones, and the byte layout of the file records. One helper lists the expected empty state, and
 * both a fresh store and a store reset after heavy use must pass it. The layout test builds raw
 * buffers by offset, copies them over the records and reads the fields back, so a moved, resized
 * or retyped field among those it fills shows up as a wrong value.
 */
#include "StoreFixture.h"

#include <cstring>

namespace {

// Everything resetProject and construction promise.
void expectNoProject(const ProjectStore& s) {
    EXPECT_EQ(s.projectPath, "untitled.plx");
    EXPECT_EQ(s.projectOpen, 0);
    EXPECT_EQ(s.projectModified, 0);
    EXPECT_EQ(s.dataModified, 0);
    EXPECT_EQ(s.br_points, 0);
    EXPECT_EQ(s.slotCount, 0);
    // Stations are numbered from 1 and the count is one past the last, so 1 means that there are
    // none. A reset to 0 would break that rule.
    EXPECT_EQ(s.stationCount, 1);
    EXPECT_EQ(s.stations[1].first, 1);
    EXPECT_TRUE(s.protocolText.empty());
    EXPECT_EQ(s.planStage, 0);
    EXPECT_EQ(s.heightStage, 0);
    EXPECT_EQ(s.networkPointCount, 1);
    EXPECT_EQ(s.firstNewPoint, 1);
    EXPECT_EQ(s.detailPointCount, 0);
    EXPECT_EQ(s.closedTraverseCount, 0);
    EXPECT_EQ(s.closedLevelLineCount, 0);
    EXPECT_EQ(s.codedLineCount, 0);

    // "Координатна система - 1970г." and "Балтийска" in cp1251.
    EXPECT_EQ(s.koorDat.planSystem,
              "\xCA\xEE\xEE\xF0\xE4\xE8\xED\xE0\xF2\xED\xE0 \xF1\xE8\xF1\xF2\xE5\xEC\xE0 - 1970\xE3.");
    EXPECT_EQ(s.koorDat.heightSystem, "\xC1\xE0\xEB\xF2\xE8\xE9\xF1\xEA\xE0");
    EXPECT_EQ(s.koorDat.zone, 9);
    EXPECT_EQ(s.koorDat.Xmin, 4440);
    EXPECT_EQ(s.koorDat.Xmax, 4720);
    EXPECT_EQ(s.koorDat.Ymin, 8360);
    EXPECT_EQ(s.koorDat.Ymax, 8760);
    // Pointers let one loop cover the six text fields; a text field added to commDat has to be
    // added here by hand.
    for (const std::string* f : {&s.commDat.object, &s.commDat.user, &s.commDat.date, &s.commDat.comment,
                                 &s.commDat.executor, &s.commDat.client})
        EXPECT_TRUE(f->empty());

    // Exact comparison of floats is sound here because these defaults are whole numbers, which a
    // float holds without rounding.
    const NetworkParams& p = s.params;
    EXPECT_EQ(p.Klasp, 8);
    EXPECT_EQ(p.Mr, 30.0f);
    EXPECT_EQ(p.a, 5.0f);
    EXPECT_EQ(p.b, 5.0f);
    EXPECT_EQ(p.c, 0.0f);
    EXPECT_EQ(p.tci, 5.0f);
    EXPECT_EQ(p.tcs, 5.0f);
    EXPECT_EQ(p.Klasv, 6);
    EXPECT_EQ(p.Mz, 50.0f);
    EXPECT_EQ(p.tvi, 5.0f);
    EXPECT_EQ(p.tvs, 5.0f);
    EXPECT_EQ(p.mdh, 50.0f);
    EXPECT_EQ(p.planWeightModel, 3);
    EXPECT_EQ(p.heightWeightModel, 3);
    EXPECT_EQ(p.geomLevelling, 0);
    EXPECT_EQ(p.H0, 0.0f);
    EXPECT_EQ(p.minAngleForward, 10.0f);
    EXPECT_EQ(p.minAngleLinearAngular, 10.0f);
    EXPECT_EQ(p.minAngleResection, 10.0f);
    EXPECT_EQ(p.minAngleLinear, 10.0f);
    EXPECT_EQ(p.EKNM, 0);
}

}  // namespace

TEST_F(StoreTest, FreshStoreHasNoProject) {
    expectNoProject(*store);
    // The prefix count is asked of a free function, not of the store: the table is shared by the
    // whole program, so the helper above, which sees only a store, can't cover it.
    EXPECT_EQ(codeCount(), 6);
}

TEST_F(StoreTest, ResetStoreIsLikeAFreshOne) {
    ProjectStore& s = *store;
    // Everything below moves a field away from its empty value, since a field left at its default
    // would pass even if the reset forgot it. A new field in the helper needs a line here too.
    add(10);
    ASSERT_EQ(s.addCode("AB"), 6);
    s.projectPath = "/tmp/x/proj.plx";
    s.projectOpen = 1;
    s.dataModified = 1;
    s.commDat.object = "obj";
    s.commDat.client = "cl";
    s.koorDat = makeKoorDat(planSystemLocal(), 3, heightSystemLocal());
    s.params.Klasp = 3;
    s.params.mdh = 0.0f;
    s.params.geomLevelling = 1;
    s.stationCount = 12;
    s.stations[1].first = 7;
    s.protocolText = "run";
    s.planStage = 3;
    s.heightStage = 2;
    s.networkPointCount = 40;
    s.firstNewPoint = 9;
    s.detailPointCount = 100;
    s.closedTraverseCount = 5;
    s.closedLevelLineCount = 4;
    s.codedLineCount = 3;

    s.resetProject();
    expectNoProject(s);
    EXPECT_EQ(codeCount(), 6);  // the user prefixes of the old project are gone
    // Index 6 is now past the end of the table, and asking for it yields an empty text.
    EXPECT_STREQ(codeText(6), "");
}

TEST_F(StoreTest, DataModifiedIsSetOnlyByItsOperation) {
    // The two flags are independent: marking the data as changed must not mark the project as
    // changed.
    store->setDataModified();
    EXPECT_EQ(store->dataModified, 1);
    EXPECT_EQ(store->projectModified, 0);
}

TEST(ZoneFrames, FrameByPlanSystemAndZone) {
    // The four zones of the 1970 system have frames of their own, each 280 km by 400 km. The other
    // systems get one wide frame whatever the zone, though the zone itself is still kept in the
    // result.
    struct Case { const char* system; int zone; ZoneFrame frame; } cases[] = {
        {planSystem1970(), 9, {4440, 4720, 8360, 8760}},
        {planSystem1970(), 7, {4580, 4860, 9400, 9800}},
        {planSystem1970(), 5, {4460, 4740, 9380, 9780}},
        {planSystem1970(), 3, {4600, 4880, 8380, 8780}},
        {planSystem1950(), 9, {0, 5000, 0, 9999}},
        {planSystemLocal(), 5, {0, 5000, 0, 9999}},
    };
    for (const Case& c : cases) {
        const KoorDat k = makeKoorDat(c.system, c.zone, heightSystemBlackSea());
        EXPECT_EQ(k.Xmin, c.frame.Xmin) << c.zone;
        EXPECT_EQ(k.Xmax, c.frame.Xmax) << c.zone;
        EXPECT_EQ(k.Ymin, c.frame.Ymin) << c.zone;
        EXPECT_EQ(k.Ymax, c.frame.Ymax) << c.zone;
        EXPECT_EQ(k.zone, c.zone);
    }
}

// The records are read from files as raw bytes: fill a buffer by the documented
// layout and look at the fields.
namespace {
template <typename T>
void put(unsigned char* buf, std::size_t offset, T value) {
    // Copying bytes works at offsets that are not aligned for T. The callers name T explicitly
    // because it decides how many bytes are written; a literal such as 2 would otherwise go in as
    // an int.
    std::memcpy(buf + offset, &value, sizeof value);
}
}  // namespace

TEST(Records, FileLayoutsMatchTheDocumentedOffsets) {
    // The sizes come first: the copies below take sizeof the record from buffers of exactly these
    // lengths, so a record that grew would read past its buffer.
    EXPECT_EQ(sizeof(PointRecord), 64u);
    EXPECT_EQ(sizeof(StationRecord), 20u);
    EXPECT_EQ(sizeof(MeasureRecord), 72u);
    EXPECT_EQ(sizeof(NetworkParams), 80u);
    EXPECT_EQ(sizeof(NetworkPoint), 80u);

    unsigned char pb[64] = {};
    // A value above 2147483647, which would come back negative if the field were signed.
    put<std::uint32_t>(pb, 0, 3000000123u);
    put<std::int32_t>(pb, 4, 7);
    put<double>(pb, 8, 4567890.125);
    put<double>(pb, 32, -1.5);
    put<float>(pb, 48, 0.25f);
    put<float>(pb, 56, 3.5f);
    PointRecord pr;
    std::memcpy(&pr, pb, sizeof pr);
    EXPECT_EQ(pr.number, 3000000123u);
    EXPECT_EQ(pr.heightClass, 7);
    EXPECT_EQ(pr.X, 4567890.125);
    EXPECT_EQ(pr.He, -1.5);
    EXPECT_EQ(pr.r, 0.25f);
    EXPECT_EQ(pr.mhe, 3.5f);

    unsigned char sb[20] = {};
    put<std::int32_t>(sb, 0, 301000045);
    put<std::int32_t>(sb, 4, 12);
    put<float>(sb, 12, 1.625f);
    put<std::uint16_t>(sb, 16, 1);
    StationRecord st;
    std::memcpy(&st, sb, sizeof st);
    EXPECT_EQ(st.number, 301000045);
    EXPECT_EQ(st.first, 12);
    EXPECT_EQ(st.instrumentHeight, 1.625f);
    EXPECT_EQ(st.flags, stationFlags::TakesPart);

    unsigned char mb[72] = {};
    put<std::int32_t>(mb, 0, 17);
    put<double>(mb, 8, 123.4567);
    put<double>(mb, 40, -0.125);
    put<float>(mb, 48, 1.5f);
    // 0x883 is 0x800 + 0x80 + 0x2 + 0x1, four bits for the four flags expected below.
    put<std::uint32_t>(mb, 52, 0x883u);
    // Five bytes, so that the closing zero of the four-character code is copied with it.
    std::memcpy(mb + 56, "1102", 5);
    MeasureRecord m;
    std::memcpy(&m, mb, sizeof m);
    EXPECT_EQ(m.target, 17);
    EXPECT_EQ(m.direction, 123.4567);
    EXPECT_EQ(m.heightDiff, -0.125);
    EXPECT_EQ(m.signalHeight, 1.5f);
    EXPECT_EQ(m.flags, measureFlags::TakesPart | measureFlags::DirectionMeasured |
                           measureFlags::DirectionInPlan | measureFlags::HeightDiffInHeight);
    EXPECT_STREQ(m.code, "1102");

    unsigned char nb[80] = {};
    put<std::int32_t>(nb, 0, 8);
    put<std::int32_t>(nb, 28, 6);
    put<std::int16_t>(nb, 48, 2);
    put<std::int16_t>(nb, 52, 1);
    put<float>(nb, 56, 12.5f);
    put<float>(nb, 72, 7.0f);
    // 68134 does not fit in 16 bits, so this also proves that the field is wider than the short
    // fields before it.
    put<std::int32_t>(nb, 76, 68134);
    NetworkParams np;
    std::memcpy(&np, nb, sizeof np);
    EXPECT_EQ(np.Klasp, 8);
    EXPECT_EQ(np.Klasv, 6);
    EXPECT_EQ(np.planWeightModel, 2);
    EXPECT_EQ(np.geomLevelling, 1);
    EXPECT_EQ(np.H0, 12.5f);
    EXPECT_EQ(np.minAngleLinear, 7.0f);
    EXPECT_EQ(np.EKNM, 68134);
}
