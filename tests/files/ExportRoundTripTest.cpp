// The DPI files and coordinate files that the export writes are read back by
// the import plug-in, through the entries the import command calls: the
// bundled example project is adjusted, its exchange files are written, and
// what the plug-in returns is compared, row by row, with the store under the
// rules of each format (what a flavour leaves out, the class that the
// numeric flavour drops, printed precision).
#include "files/ExportTestSupport.h"
#include "pelox/compute/chain/CalcChain.h"
#include "pelox/compute/core/ComputeHost.h"
#include "pelox/files/DataFile.h"
#include "pelox/files/ExportCoordinates.h"
#include "pelox/files/ExportDpi.h"
#include "pelox/files/ImportBinding.h"
#include "pelox/files/PointFile.h"
#include "pelox/files/ProjectFile.h"
#include "pelox/store/CodeTable.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

using namespace exporttest;
namespace fs = std::filesystem;
namespace mf = measureFlags;

namespace {

// The plug-in beside the test program (both are built into the build folder).
void loadPlugin(ImpxdPlugin& plugin) {
    ASSERT_TRUE(plugin.load()) << plugin.library.errorText();
    ASSERT_TRUE(plugin.readMeasure && plugin.readData);
}

class QuietComputeHost : public ComputeHost {
public:
    void showMessage(MessageKind, const std::string&, const std::string&) override {}
    void openAdjustmentParameters() override {}
    void beginWait() override {}
    void endWait() override {}
};

// The example project, loaded from a copy and adjusted to its end.
struct ComputedExample {
    filetest::TempDir dir;
    std::unique_ptr<ProjectStore> s = newStore();

    bool load() {
        std::error_code ec;
        fs::copy(fs::path(PELOX_SOURCE_DIR) / "examples", dir.path(), fs::copy_options::recursive, ec);
        if (ec) return false;
        DataFileListEntries list;
        std::vector<std::string> warnings;
        const std::string plx = dir.file("Primer.plx");
        if (!readProjectFile(*s, plx, list, warnings).ok()) return false;
        s->projectPath = plx;
        if (!readPointFile(*s, dir.file("Primer/Data/Primer.kor")).ok()) return false;
        if (!readDataFile(*s, dir.file("Primer/Data/Primer.pxd")).ok()) return false;
        QuietComputeHost host;
        return runAllStages(*s, host).finished();
    }

    // Writes with `writer` into a file of the temporary folder; its path.
    template <typename Writer>
    std::string write(const std::string& name, Writer writer) {
        const std::string path = dir.file(name);
        TextFile file;
        EXPECT_TRUE(file.open(path));
        EXPECT_TRUE(writer(file));
        EXPECT_TRUE(file.close());
        return path;
    }
};

struct Codes {
    char table[MAXCODE][3];
    Codes() { std::memcpy(table, CodeTable, sizeof table); }
};

// Station and measurement rows that take part, in row order.
struct Observed {
    const StationRecord* station;
    std::vector<const MeasureRecord*> measures;
};
std::vector<Observed> takingPart(const ProjectStore& s) {
    std::vector<Observed> out;
    for (int i = 1; i < s.stationCount; ++i) {
        if (!(s.stations[i].flags & stationFlags::TakesPart)) continue;
        Observed o{&s.stations[i], {}};
        for (int r = s.stations[i].first; r < s.stations[i + 1].first; ++r)
            if (s.measurements[r].flags & mf::TakesPart) o.measures.push_back(&s.measurements[r]);
        out.push_back(o);
    }
    return out;
}

// Angles compared on the circle: 399.99996 is written as 400.0000.
double angleGap(double a, double b) {
    return std::fabs(std::fmod(a - b + 600.0, 400.0) - 200.0);
}

// A point number as the numeric flavour carries it: no class, a typed (or
// station) serial cut to four digits; untyped targets stay as they are.
std::int32_t throughDosNumber(std::int32_t p, bool target) {
    if (target && p < 1000000) return p;
    std::int32_t serial = pointSerial(p);
    if (serial >= 10000) serial %= 10000;
    return makePointNumber(0, pointType(p), serial);
}

struct Slots {
    bool R = false, RinPlan = false, S = false, D = false, Z = false, Vs = false, h = false;
    double Rv = 0, Sv = 0, Dv = 0, Zv = 0, Vsv = 0, hv = 0;
};

// What the keyword flavour writes of a measurement.
Slots keywordSlots(const MeasureRecord& m) {
    Slots k;
    // The store's direction comes back, face II ones too (the file holds the
    // reading, the import reduces it again).
    k.R = k.RinPlan = m.direction >= 0.0 && (m.flags & mf::DirectionInPlan);
    k.Rv = m.direction;
    k.S = m.slopeDistance > 0.0 && (m.flags & mf::SlopeInPlan);
    k.Sv = m.slopeDistance;
    k.D = !k.S && m.horizDistance > 0.0 && (m.flags & mf::HorizInPlan);
    k.Dv = m.horizDistance;
    k.Z = m.zenith > 30.0 && (m.flags & mf::ZenithInPlan);
    k.Zv = m.zenith;
    k.Vs = std::fabs(m.signalHeight) < 15.0 && (m.flags & mf::SignalHeightGiven);
    k.Vsv = m.signalHeight;
    k.h = std::fabs(m.heightDiff) < 10000.0 && (m.flags & mf::HeightDiffInHeight);
    k.hv = m.heightDiff;
    return k;
}

// What the numeric flavour writes of a measurement (a written 0 reads as none).
Slots numericSlots(const MeasureRecord& m) {
    const auto all = [&](std::uint32_t bits) { return (m.flags & bits) == bits; };
    Slots k;
    const bool measured = (m.flags & mf::DirectionMeasured) && m.direction >= 0.0;
    k.Zv = (m.flags & mf::ZenithMeasured) ? m.zenith : 0.0;
    k.Rv = m.direction;
    k.R = measured;
    k.RinPlan = measured && (m.flags & mf::DirectionInPlan);
    k.Z = k.Zv > 0.0;
    if (all(mf::SlopeMeasured | mf::ZenithMeasured | mf::SlopeInPlan)) {
        k.S = m.slopeDistance > 0.0;
        k.Sv = m.slopeDistance;
    } else if (all(mf::HorizMeasured | mf::HorizInPlan)) {
        k.D = m.horizDistance > 0.0;
        k.Dv = m.horizDistance;
    }
    k.Vs = (m.flags & mf::SignalHeightGiven) != 0;
    k.Vsv = m.signalHeight;
    return k;
}

void expectMeasure(const MeasureRecord& read, const Slots& k, const std::string& where) {
    SCOPED_TRACE(where);
    EXPECT_EQ((read.flags & mf::DirectionMeasured) != 0, k.R);
    EXPECT_EQ((read.flags & mf::DirectionInPlan) != 0, k.RinPlan);
    if (k.R) {
        EXPECT_LT(angleGap(read.direction, k.Rv), 0.00006);
    }
    EXPECT_EQ((read.flags & mf::SlopeMeasured) != 0, k.S);
    if (k.S) {
        EXPECT_NEAR(read.slopeDistance, k.Sv, 0.0006);
    }
    EXPECT_EQ((read.flags & mf::HorizMeasured) != 0, k.D);
    if (k.D) {
        EXPECT_NEAR(read.horizDistance, k.Dv, 0.0006);
    }
    EXPECT_EQ((read.flags & mf::ZenithMeasured) != 0, k.Z);
    if (k.Z) {
        EXPECT_NEAR(read.zenith, k.Zv, 0.00006);
    }
    // A negative signal height is kept but not used.
    EXPECT_EQ((read.flags & mf::SignalHeightGiven) != 0, k.Vs && k.Vsv >= 0.0);
    if (k.Vs) {
        EXPECT_NEAR(read.signalHeight, k.Vsv, 0.0006);
    }
    EXPECT_EQ((read.flags & mf::HeightDiffMeasured) != 0, k.h);
    if (k.h) {
        EXPECT_NEAR(read.heightDiff, k.hv, 0.00006);
    }
}

}  // namespace

TEST(ExportRoundTrip, DpiFilesOfBothFlavoursReadBackAsWritten) {
    ImpxdPlugin plugin;
    ASSERT_NO_FATAL_FAILURE(loadPlugin(plugin));
    ComputedExample ex;
    ASSERT_TRUE(ex.load());
    // The example's field book is all face I with slope distances; four of
    // its sightings are changed to show the other cases the files carry. The
    // store holds a face II direction reduced to face I: the zenith angle
    // alone makes a sighting face II.
    ProjectStore& s = *ex.s;
    const int first = s.stations[1].first;
    ASSERT_GE(s.stations[2].first - first, 4);
    MeasureRecord& faceTwo = s.measurements[first];
    faceTwo.zenith = 400.0 - faceTwo.zenith;
    // A face II direction that the plan network does not use ("-" in the
    // numeric flavour, left out by the keyword flavour).
    MeasureRecord& faceTwoUnused = s.measurements[first + 3];
    faceTwoUnused.zenith = 400.0 - faceTwoUnused.zenith;
    faceTwoUnused.flags &= ~mf::DirectionInPlan;
    MeasureRecord& levelled = s.measurements[first + 1];
    levelled.flags &= ~(mf::SlopeMeasured | mf::SlopeInPlan);
    levelled.flags |= mf::HorizMeasured | mf::HorizInPlan | mf::HeightDiffMeasured | mf::HeightDiffInHeight;
    levelled.horizDistance = 1234.567;
    levelled.heightDiff = -12.3456;
    s.measurements[first + 2].flags &= ~mf::DirectionInPlan;
    const std::vector<Observed> expected = takingPart(s);
    ASSERT_GT(expected.size(), 2u);

    enum Flavour { Numeric, Keyword, Mik };
    for (Flavour flavour : {Numeric, Keyword, Mik}) {
        SCOPED_TRACE(flavour);
        const std::string path = ex.write("net.dpi", [&](TextFile& f) {
            return flavour == Numeric ? exportDpiDos(s, f, cp1251::fromUtf8("PELOX - Пример"))
                                      : exportDpi(s, f, flavour == Mik);
        });
        Codes codes;
        MeasureRequest request;
        request.path = path;
        request.classCheck = true;  // "KL" tags give the points their classes
        MeasureResult back;
        ASSERT_TRUE(callReadMeasure(plugin, request, codes.table, back));
        ASSERT_EQ(back.readOk, 1) << cp1251::toUtf8(back.report);
        ASSERT_EQ(checkMeasureResult(back), "");
        EXPECT_NE(cp1251::toUtf8(back.report).find("невъведени редове: 0"), std::string::npos)
            << cp1251::toUtf8(back.report);

        ASSERT_TRUE(back.paramsGiven);
        EXPECT_EQ(back.params.Klasp, s.params.Klasp);
        EXPECT_EQ(back.params.Klasv, s.params.Klasv);
        const double step = flavour == Numeric ? 1.0 : 0.1;  // "%.0f" or "%.1f"
        EXPECT_NEAR(back.params.Mr, s.params.Mr, step / 2 + 1e-6);
        EXPECT_NEAR(back.params.Mz, s.params.Mz, step / 2 + 1e-6);

        ASSERT_EQ(back.count - 1, static_cast<int>(expected.size()));
        const StationRecord* stations = back.stations.get();
        for (size_t i = 0; i < expected.size(); ++i) {
            const StationRecord& want = *expected[i].station;
            const StationRecord& got = stations[i + 1];
            const std::string where = "station " + std::to_string(want.number);
            EXPECT_EQ(got.number, flavour == Numeric ? throughDosNumber(want.number, false) : want.number) << where;
            EXPECT_NEAR(got.instrumentHeight, want.instrumentHeight, 0.0006) << where;
            ASSERT_EQ(stations[i + 2].first - got.first, static_cast<int>(expected[i].measures.size())) << where;
            for (size_t k = 0; k < expected[i].measures.size(); ++k) {
                const MeasureRecord& m = *expected[i].measures[k];
                const MeasureRecord& r = back.measures.get()[static_cast<size_t>(got.first) + k];
                const std::string target = where + " target " + std::to_string(m.target);
                EXPECT_EQ(r.target, flavour == Numeric ? throughDosNumber(m.target, true) : m.target) << target;
                expectMeasure(r, flavour == Numeric ? numericSlots(m) : keywordSlots(m), target);
            }
        }
    }
}

TEST(ExportRoundTrip, CoordinateFilesReadBackAsTheAdjustedPoints) {
    ImpxdPlugin plugin;
    ASSERT_NO_FATAL_FAILURE(loadPlugin(plugin));
    ComputedExample ex;
    ASSERT_TRUE(ex.load());
    const ProjectStore& s = *ex.s;
    ASSERT_GT(s.networkPointCount, 3);
    const double Me = s.Np[0].mAlpha;

    for (bool dos : {false, true}) {
        SCOPED_TRACE(dos ? "DOS flavour" : "coordinate file");
        Host host;
        const std::string path = ex.write("net.kor", [&](TextFile& f) { return exportKor(s, f, dos, host); });
        EXPECT_TRUE(host.questions.empty());
        Codes codes;
        PointResult back;
        ASSERT_TRUE(callReadData(plugin, path, codes.table, back));
        ASSERT_EQ(back.readOk, 1) << cp1251::toUtf8(back.report);
        ASSERT_EQ(checkPointResult(back), "");
        ASSERT_EQ(back.count, s.networkPointCount - 1) << cp1251::toUtf8(back.report);
        for (int i = 1; i < s.networkPointCount; ++i) {
            const NetworkPoint& p = s.Stn[i];
            const PointRecord& r = back.points.get()[i - 1];
            SCOPED_TRACE("row " + std::to_string(i));
            EXPECT_EQ(r.number, makeRegisterNumber(static_cast<std::uint32_t>(pointType(p.number)),
                                                   static_cast<std::uint32_t>(pointClass(p.number)),
                                                   static_cast<std::uint32_t>(pointSerial(p.number))));
            EXPECT_NEAR(r.X, p.X, 0.0006);
            EXPECT_NEAR(r.Y, p.Y, 0.0006);
            if (p.H > 10000.0) {
                EXPECT_EQ(r.heightClass, 0);
                EXPECT_GT(r.H, 10000.0);
            } else {
                EXPECT_EQ(r.heightClass, p.heightClass);
                EXPECT_NEAR(r.H, p.H, 0.00006);
                EXPECT_NEAR(r.mh, p.mh, 0.006);
            }
            EXPECT_NEAR(r.mx, Me * std::sqrt(p.Qxx), 0.06);
            EXPECT_NEAR(r.my, Me * std::sqrt(p.Qyy), 0.06);
            const double rxy = i >= s.firstNewPoint ? p.Qxy / std::sqrt(static_cast<double>(p.Qxx) * p.Qyy) : 0.0;
            EXPECT_NEAR(r.r, rxy, 0.0006);
        }
    }
}

namespace {

constexpr double NONE = -1e9;  // the value is not in the file

// A sighting at a range edge and what each flavour must give back: values
// worked out from the printed decimals by hand.
struct EdgeSight {
    const char* name;
    double R, Z, S, D, h;
    float Vs;
    std::uint32_t flags;
    double keywordR, keywordZ, keywordS, keywordD, keywordH;
    double numericR, numericZ, numericS, numericD;
    bool numericRinPlan;
    double numericVs;
};

constexpr std::uint32_t SIGHT = mf::TakesPart | mf::DirectionMeasured | mf::DirectionInPlan | mf::ZenithMeasured |
                                mf::ZenithInPlan | mf::SlopeMeasured | mf::SlopeInPlan;
constexpr std::uint32_t LEVELLED = mf::TakesPart | mf::DirectionMeasured | mf::DirectionInPlan | mf::HorizMeasured |
                                   mf::HorizInPlan | mf::HeightDiffMeasured | mf::HeightDiffInHeight;

const EdgeSight kEdgeSights[] = {
    // 399.99996 prints as 400.0000: the direction is 0.
    {"direction just under 400", 399.99996, 100.0, 100.0, 0, 0, 0, SIGHT,
     0.0, 100.0, 100.0, NONE, NONE, 0.0, 100.0, 100.0, NONE, true, NONE},
    // Face II: the reading 350 goes out, 150 comes back; Z stays below 400.
    {"face II zenith just under 400", 150.0, 399.99996, 50.0, 0, 0, 0, SIGHT,
     150.0, 399.9999, 50.0, NONE, NONE, 150.0, 399.9999, 50.0, NONE, true, NONE},
    // Z prints as 200.0000, which the import takes for face II: the reading
    // written is 210, the import reduces it to 10 again.
    {"zenith rounding onto face II", 10.0, 199.99996, 50.0, 0, 0, 0, SIGHT,
     10.0, 200.0, 50.0, NONE, NONE, 10.0, 200.0, 50.0, NONE, true, NONE},
    {"slope distance just under 100 km", 1.0, 100.0, 99999.9996, 0, 0, 0, SIGHT,
     1.0, 100.0, 99999.999, NONE, NONE, 1.0, 100.0, 99999.999, NONE, true, NONE},
    {"distance and height difference just under their limits", 2.0, 0, 0, 99999.9999, -9999.99996, 0, LEVELLED,
     2.0, NONE, NONE, 99999.999, -9999.9999, 2.0, NONE, NONE, 99999.999, true, NONE},
    // 0.0004 m would print as 0.000, which is "no distance".
    {"sub-millimetre distance", 3.0, 100.0, 0.0004, 0, 0, 0, SIGHT,
     3.0, 100.0, 0.001, NONE, NONE, 3.0, 100.0, 0.001, NONE, true, NONE},
    // "-0.0000" is "no direction" in the numeric flavour: 400 is written.
    {"unused direction 0", 0.0, 100.0, 10.0, 0, 0, 0, SIGHT & ~mf::DirectionInPlan,
     NONE, 100.0, 10.0, NONE, NONE, 0.0, 100.0, 10.0, NONE, false, NONE},
    // 0.0000 is "no zenith angle"; the keyword flavour leaves out Z up to 30.
    {"zenith just above 0", 4.0, 0.00001, 10.0, 0, 0, 0, SIGHT,
     4.0, NONE, 10.0, NONE, NONE, 4.0, 0.0001, 10.0, NONE, true, NONE},
    // A horizontal sight without a direction, its signal height 0: the
    // converter's levelling sight carries "Vs 0.000  Z 100.0000" as fillers
    // before its h, this line carries them as measured values after D.
    {"horizontal sight without direction, signal height 0", -1.0, 100.0, 0, 25.5, 1.2345, 0.0f,
     mf::TakesPart | mf::ZenithMeasured | mf::ZenithInPlan | mf::HorizMeasured | mf::HorizInPlan |
         mf::HeightDiffMeasured | mf::HeightDiffInHeight | mf::SignalHeightGiven,
     NONE, 100.0, NONE, 25.5, 1.2345, NONE, 100.0, NONE, 25.5, true, 0.0},
    // A leg just under 100 km: the numeric flavour writes its length in km,
    // 99.99999 and not 100.00000, which the import would refuse.
    {"leg just under 100 km", -1.0, 0, 0, 99999.996, 1.0, 0,
     mf::TakesPart | mf::HorizMeasured | mf::HeightDiffMeasured | mf::HeightDiffInHeight,
     NONE, NONE, NONE, 99999.996, 1.0, NONE, NONE, NONE, 99999.99, true, NONE},
    // " 16.000" is "no signal height" in the numeric flavour.
    {"signal height 16 m", 5.0, 100.0, 10.0, 0, 0, 16.0f, SIGHT | mf::SignalHeightGiven,
     5.0, 100.0, 10.0, NONE, NONE, 5.0, 100.0, 10.0, NONE, true, 16.0},
};

void expectValue(bool present, double got, double want, const char* what) {
    EXPECT_EQ(present, want != NONE) << what;
    if (present && want != NONE) {
        EXPECT_LT(std::fabs(got - want), 1e-9) << what << " " << got << " " << want;
    }
}

}  // namespace

TEST(ExportRoundTrip, ValuesAtTheRangeEdgesReadBackAsPrinted) {
    ImpxdPlugin plugin;
    ASSERT_NO_FATAL_FAILURE(loadPlugin(plugin));
    auto s = newStore();
    s->stations[1] = StationRecord{1, 1, 0, -0.00001f, stationFlags::TakesPart, {}};
    int row = 1;
    for (const EdgeSight& e : kEdgeSights) {
        MeasureRecord& m = s->measurements[row];
        m = MeasureRecord{};
        m.target = 10 + row++;
        m.direction = e.R;
        m.zenith = e.Z;
        m.slopeDistance = e.S;
        m.horizDistance = e.D;
        m.heightDiff = e.h;
        m.signalHeight = e.Vs;
        m.flags = e.flags;
    }
    s->stations[2].first = row;
    s->stationCount = 2;

    filetest::TempDir dir;
    for (bool numeric : {false, true}) {
        SCOPED_TRACE(numeric ? "numeric" : "keyword");
        const std::string path = dir.file("edge.dpi");
        TextFile f;
        ASSERT_TRUE(f.open(path));
        if (numeric) exportDpiDos(*s, f, "T");
        else exportDpi(*s, f, false);
        ASSERT_TRUE(f.close());
        const std::string text = filetest::readBytes(path);
        EXPECT_EQ(text.find("-0."), std::string::npos) << text;

        Codes codes;
        MeasureRequest request;
        request.path = path;
        request.maxSignalHeight = 20.0f;
        MeasureResult back;
        ASSERT_TRUE(callReadMeasure(plugin, request, codes.table, back));
        ASSERT_EQ(back.readOk, 1) << cp1251::toUtf8(back.report);
        EXPECT_NE(cp1251::toUtf8(back.report).find("невъведени редове: 0"), std::string::npos)
            << cp1251::toUtf8(back.report) << text;
        ASSERT_EQ(back.count, 2);
        EXPECT_EQ(back.stations.get()[1].instrumentHeight, 0.0f);
        ASSERT_EQ(back.stations.get()[2].first - 1, row - 1);
        for (int k = 1; k < row; ++k) {
            const EdgeSight& e = kEdgeSights[k - 1];
            const MeasureRecord& r = back.measures.get()[k];
            SCOPED_TRACE(e.name);
            const bool hasR = r.flags & mf::DirectionMeasured;
            const double R = r.direction;
            expectValue(hasR, R, numeric ? e.numericR : e.keywordR, "R");
            if (numeric && hasR) {
                EXPECT_EQ((r.flags & mf::DirectionInPlan) != 0, e.numericRinPlan);
            }
            expectValue(r.flags & mf::ZenithMeasured, r.zenith, numeric ? e.numericZ : e.keywordZ, "Z");
            expectValue(r.flags & mf::SlopeMeasured, r.slopeDistance, numeric ? e.numericS : e.keywordS, "S");
            expectValue(r.flags & mf::HorizMeasured, r.horizDistance, numeric ? e.numericD : e.keywordD, "D");
            // The numeric flavour carries a height difference only as a leg's.
            const bool leg = (e.flags & mf::HeightDiffMeasured) && (e.flags & mf::HorizMeasured) &&
                             !(e.flags & (mf::DirectionMeasured | mf::ZenithMeasured | mf::SlopeMeasured));
            expectValue(r.flags & mf::HeightDiffMeasured, r.heightDiff, numeric && !leg ? NONE : e.keywordH, "h");
            if (numeric) {
                expectValue(r.flags & mf::SignalHeightGiven, r.signalHeight, e.numericVs, "Vs");
            }
        }
    }
}

TEST(ExportRoundTrip, CoordinateRowsAtTheRangeEdgesReadBackAsPrinted) {
    ImpxdPlugin plugin;
    ASSERT_NO_FATAL_FAILURE(loadPlugin(plugin));
    const struct {
        std::uint32_t number;
        double X, Y, H;
        int heightClass;
        float mx, my, r, mh;
        double backX, backY, backH;  // what the printed decimals give; H 100000: none
        int backClass;
    } cases[] = {
        // X prints as 99999999.999, not as 10^8; -0.0001 and -0.00001 as 0.
        {makeRegisterNumber(1, 0, 1), 99999999.9996, -0.0001, -0.00001, 3, 1234.5f, 99999.9f, -1.0f, 12345.67f,
         99999999.999, 0.0, 0.0, 3},
        {makeRegisterNumber(1, 99, 2), -99999999.9999, 5.0, 100000.0, 7, 0.0f, 0.0f, 0.5f, 0.0f,
         -99999999.999, 5.0, 100000.0, 0},
        // Wide classes and errors: each field keeps a blank before it.
        // (10000 m itself is already "no height": the highest height is just below it.)
        {makeRegisterNumber(2, 20, 999999), 4701234.5, 8502000.25, 9999.999, 99, 999.9f, 0.1f, 1.0f, 99999.99f,
         4701234.5, 8502000.25, 9999.999, 99},
        // A height that 4 decimals would round onto 10000 m ("no height")
        // stays the highest height a row prints.
        {makeRegisterNumber(2, 20, 4), 4701235.5, 8502001.25, 9999.99996, 4, 0.0f, 0.0f, 0.0f, 3.0f,
         4701235.5, 8502001.25, 9999.9999, 4},
    };
    constexpr int kCases = static_cast<int>(sizeof cases / sizeof cases[0]);
    auto s = newStore();
    for (const auto& c : cases)
        ASSERT_NO_FATAL_FAILURE(addRegisterPoint(*s, c.number, c.X, c.Y, c.H, c.heightClass, c.mx, c.my, c.r, c.mh));
    filetest::TempDir dir;
    for (bool dos : {false, true}) {
        SCOPED_TRACE(dos ? "DOS flavour" : "coordinate file");
        const std::string path = dir.file("edge.kor");
        Host host;
        TextFile f;
        ASSERT_TRUE(f.open(path));
        ASSERT_TRUE(exportKor(*s, f, dos, host));
        ASSERT_TRUE(f.close());
        const std::string text = filetest::readBytes(path);
        EXPECT_EQ(text.find("-0."), std::string::npos) << text;
        Codes codes;
        PointResult back;
        ASSERT_TRUE(callReadData(plugin, path, codes.table, back));
        ASSERT_EQ(back.count, kCases) << cp1251::toUtf8(back.report) << text;
        for (int i = 0; i < kCases; ++i) {
            const auto& c = cases[i];
            const PointRecord& r = back.points.get()[i];
            SCOPED_TRACE(i);
            EXPECT_EQ(r.number, c.number);
            EXPECT_EQ(r.X, c.backX);
            EXPECT_EQ(r.Y, c.backY);
            EXPECT_EQ(r.H, c.backH);
            EXPECT_EQ(r.heightClass, c.backClass);
            if (c.backH != 100000.0) {
                EXPECT_EQ(r.mh, c.mh);
            }
            EXPECT_EQ(r.mx, c.mx);
            EXPECT_EQ(r.my, c.my);
            EXPECT_EQ(r.r, c.r);
        }
    }
}

// A level's leg (a height difference and its length, nothing else) is written
// as a leg by every flavour: the numeric one as its levelling sight within
// the station's block (h, then the length in km with five decimals), the
// keyword ones with D and h, the length beside sightings too, where it is no
// plan distance. Read back it is a leg again, beside the station's sightings.
TEST(ExportRoundTrip, ALevellingLegReadsBackAsALegInEveryFlavour) {
    ImpxdPlugin plugin;
    ASSERT_NO_FATAL_FAILURE(loadPlugin(plugin));
    auto s = newStore();
    const std::uint32_t leg = mf::TakesPart | mf::HorizMeasured | mf::HeightDiffMeasured | mf::HeightDiffInHeight;
    const std::uint32_t sight = mf::TakesPart | mf::DirectionMeasured | mf::DirectionInPlan | mf::ZenithMeasured |
                                mf::ZenithInPlan | mf::SlopeMeasured | mf::SlopeInPlan | mf::SignalHeightGiven;
    s->stations[1] = StationRecord{makePointNumber(5, 0, 1), 1, 0, 1.5f, stationFlags::TakesPart, {}};
    s->stations[2] = StationRecord{makePointNumber(8, 0, 40), 3, 0, 0.0f, stationFlags::TakesPart, {}};
    s->stations[3].first = 4;
    s->stationCount = 3;
    MeasureRecord& a = s->measurements[1];
    a.target = makePointNumber(5, 0, 2);
    a.direction = 12.3456;
    a.zenith = 99.8765;
    a.slopeDistance = 432.109;
    a.signalHeight = 1.5f;
    a.flags = sight;
    MeasureRecord& b = s->measurements[2];
    b.target = makePointNumber(8, 0, 40);
    b.horizDistance = 72.443;
    b.heightDiff = -0.3890;
    b.flags = leg;  // imported beside sightings: no plan distance
    MeasureRecord& c = s->measurements[3];
    c.target = makePointNumber(5, 0, 2);
    c.horizDistance = 118.2;
    c.heightDiff = 1.2345;
    c.flags = leg | mf::HorizInPlan;

    filetest::TempDir dir;
    for (int flavour = 0; flavour < 3; ++flavour) {
        SCOPED_TRACE(flavour);
        const std::string path = dir.file("leg.dpi");
        TextFile f;
        ASSERT_TRUE(f.open(path));
        if (flavour == 0) exportDpiDos(*s, f, "T");
        else exportDpi(*s, f, flavour == 2);
        ASSERT_TRUE(f.close());
        const std::string text = filetest::readBytes(path);
        if (flavour == 0) {
            EXPECT_NE(text.find("\r\n                     40    -0.3890    0.07244  *\r\n"), std::string::npos) << text;
        } else {
            EXPECT_NE(text.find(" D   72.443 "), std::string::npos) << text;
        }
        Codes codes;
        MeasureRequest request;
        request.path = path;
        MeasureResult back;
        ASSERT_TRUE(callReadMeasure(plugin, request, codes.table, back));
        ASSERT_EQ(back.readOk, 1) << cp1251::toUtf8(back.report);
        EXPECT_NE(cp1251::toUtf8(back.report).find("невъведени редове: 0"), std::string::npos)
            << cp1251::toUtf8(back.report) << text;
        ASSERT_EQ(back.count, 3);
        ASSERT_EQ(back.stations.get()[3].first, 4);
        const double lengthStep = flavour == 0 ? 0.005 : 0.0005;  // km with 5 decimals, or m with 3
        const struct {
            int row;
            double D, h;
        } legs[] = {{2, 72.443, -0.3890}, {3, 118.2, 1.2345}};
        for (const auto& l : legs) {
            const MeasureRecord& r = back.measures.get()[l.row];
            SCOPED_TRACE(l.row);
            EXPECT_EQ(r.flags & (mf::DirectionMeasured | mf::ZenithMeasured | mf::SlopeMeasured), 0u);
            ASSERT_TRUE(r.flags & mf::HorizMeasured);
            ASSERT_TRUE(r.flags & mf::HeightDiffMeasured);
            EXPECT_NEAR(r.horizDistance, l.D, lengthStep);
            EXPECT_NEAR(r.heightDiff, l.h, 0.00005);
            // Beside a sighting the leg's length stays out of the plan.
            EXPECT_FALSE(r.flags & mf::HorizInPlan);
        }
        EXPECT_TRUE(back.measures.get()[1].flags & mf::SlopeMeasured);
    }
}
