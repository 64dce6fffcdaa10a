// The exports of a store built from the input, read back through the
// plug-in: every value a survey can have comes back as the value the file
// printed, in the keyword, MIK and numeric DPI flavours and in both
// coordinate files. Values lean to the range edges, where rounding meets the
// limits the import checks.
#include "fuzz/FuzzSupport.h"

#include "impxd/ImpxdApi.h"
#include "pelox/compute/core/WorkingCopy.h"
#include "pelox/files/ExportCoordinates.h"
#include "pelox/files/ExportDpi.h"
#include "pelox/files/ExportHost.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/CodeTable.h"
#include "pelox/store/PointNumbers.h"
#include "pelox/store/ProjectStore.h"
#include "pelox/store/SurveyRanges.h"

#include <fx.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

extern "C" int _readmeasure(const FX::FXString*, const FX::FXString*, StationRecord**, int*, MeasureRecord**,
                            NetworkParams**, const FX::FXString*, const FX::FXString*, int, float, char (*)[3],
                            FX::FXString**);
extern "C" int _readdata(const FX::FXString*, const FX::FXString*, PointRecord**, int*, char (*)[3],
                         FX::FXString**);

namespace {

namespace mf = measureFlags;

// Above the numeric flavour's "16.000" for "not given", so that a given 16 m
// must come back as given.
constexpr float MAX_SIGNAL_HEIGHT = 20.0f;

// The input as a stream of choices; past its end every choice is 0.
class Choices {
public:
    Choices(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool more() const { return at_ < size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::uint64_t word() {
        std::uint64_t w = 0;
        for (int i = 0; i < 8; ++i) w = w << 8 | byte();
        return w;
    }
    int below(int n) { return static_cast<int>(byte() % n); }
    // A value of [lo, hi], most often next to one of the two ends.
    double value(double lo, double hi) {
        const int mode = below(4);
        const double fraction = static_cast<double>(word() >> 11) / 9007199254740992.0;  // [0, 1)
        const double near = fraction * 0.001;
        double v = mode == 0 ? lo + fraction * (hi - lo) : mode == 1 ? hi - near : mode == 2 ? lo + near : 0.0;
        if (mode == 3) {
            const std::uint64_t raw = word();
            std::memcpy(&v, &raw, sizeof v);
        }
        return std::isfinite(v) && v >= lo && v <= hi ? v : lo;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

class AnswerOk : public ExportHost {
public:
    bool askOkCancel(const std::string&, const std::string&) override { return true; }
    void showInformation(const std::string&, const std::string&) override {}
    void showError(const std::string&, const std::string&) override {}
};

std::int32_t pointNumber(Choices& in, bool mayBeDetail) {
    // Mostly four digits at most, which the numeric flavour keeps; now and
    // then five or more, which it must refuse rather than cut.
    const int serial = in.below(8) == 0 ? 10000 + in.below(250) * 397 : 1 + in.below(200) * 49;
    if (mayBeDetail && in.below(4) == 0) return serial;
    return makePointNumber(in.below(21), 1 + in.below(5), serial);
}

// A gap of `limit` or less between what was stored and what came back; a
// float field adds its own rounding.
void expectNear(double stored, double back, double limit, const char* what, bool isFloat = false) {
    if (!(std::fabs(stored - back) <= limit + std::fabs(stored) * (isFloat ? 2e-7 : 1e-15))) {
        std::fprintf(stderr, "%s: stored %.17g, read back %.17g\n", what, stored, back);
        fuzz::fail("an exported value did not come back");
    }
}
void expectSame(bool stored, bool back, const char* what) {
    if (stored != back) {
        std::fprintf(stderr, "%s: %s in the store, %s read back\n", what, stored ? "present" : "absent",
                     back ? "present" : "absent");
        fuzz::fail("an exported value did not come back");
    }
}
double angleGap(double a, double b) { return std::fabs(std::fmod(a - b + 600.0, 400.0) - 200.0); }

void buildStore(ProjectStore& s, Choices& in) {
    s.resetProject();
    s.projectOpen = 1;
    const int stations = 1 + in.below(4);
    int row = 1;
    for (int i = 1; i <= stations; ++i) {
        StationRecord& st = s.stations[i];
        st = StationRecord{};
        st.number = pointNumber(in, false);
        st.first = row;
        // An instrument height the store can hold: a survey height, as a float.
        st.instrumentHeight = static_cast<float>(in.value(-MAXSURVEYHEIGHT, MAXSURVEYHEIGHT));
        if (st.instrumentHeight >= MAXSURVEYHEIGHT)
            st.instrumentHeight = std::nextafter(static_cast<float>(MAXSURVEYHEIGHT), 0.0f);
        st.flags = stationFlags::TakesPart;
        const int sights = in.below(6);
        for (int k = 0; k < sights; ++k) {
            MeasureRecord& m = s.measurements[row++];
            m = MeasureRecord{};
            m.target = pointNumber(in, true);
            m.flags = mf::TakesPart | (static_cast<std::uint32_t>(in.word()) & 0xFFEu);
            m.direction = in.below(8) == 0 ? -1.0 : in.value(0.0, std::nextafter(FULLCIRCLEGON, 0.0));
            m.zenith = in.value(0.0, std::nextafter(FULLCIRCLEGON, 0.0));
            m.slopeDistance = in.value(0.0, std::nextafter(MAXSURVEYDISTANCE, 0.0));
            m.horizDistance = in.value(0.0, std::nextafter(MAXSURVEYDISTANCE, 0.0));
            m.heightDiff = in.value(-MAXSURVEYHEIGHT, MAXSURVEYHEIGHT);
            m.signalHeight = static_cast<float>(in.value(-MAX_SIGNAL_HEIGHT, MAX_SIGNAL_HEIGHT));
        }
    }
    s.stations[stations + 1] = StationRecord{};
    s.stations[stations + 1].first = row;
    s.stationCount = stations + 1;

    const int points = in.below(6);
    for (int k = 0; k < points; ++k) {
        PointRecord p{};
        p.number = makeRegisterNumber(static_cast<std::uint32_t>(in.below(6)), static_cast<std::uint32_t>(in.below(100)),
                                      static_cast<std::uint32_t>(in.word() % SERIAL_LIMIT));
        p.X = in.value(-std::nextafter(MAXSURVEYCOORDINATE, 0.0), std::nextafter(MAXSURVEYCOORDINATE, 0.0));
        p.Y = in.value(-std::nextafter(MAXSURVEYCOORDINATE, 0.0), std::nextafter(MAXSURVEYCOORDINATE, 0.0));
        p.H = in.below(4) == 0 ? 100000.0 : in.value(-MAXSURVEYHEIGHT, MAXSURVEYHEIGHT);
        p.heightClass = in.below(MAXPOINTCLASS + 1);
        p.mx = static_cast<float>(in.value(0.0, 1e7));
        p.my = static_cast<float>(in.value(0.0, 1e7));
        p.r = static_cast<float>(in.value(-1.0, 1.0));
        p.mh = static_cast<float>(in.value(0.0, 1e7));
        const int at = s.findPoint(p.number);
        if (at < 1 && s.insertPointAt(p, -at) != REGISTER_OK) break;
    }
}

// The measurement as each flavour carries it; NAN: not in the file.
struct Carried {
    double R = NAN, Z = NAN, S = NAN, D = NAN, h = NAN, Vs = NAN;
    bool RinPlan = true;
};

Carried keywordCarries(const MeasureRecord& m) {
    Carried c;
    if (m.direction >= 0.0 && (m.flags & mf::DirectionInPlan)) c.R = m.direction;
    if (m.slopeDistance > 0.0 && (m.flags & mf::SlopeInPlan)) c.S = m.slopeDistance;
    else if (m.horizDistance > 0.0 && ((m.flags & mf::HorizInPlan) || isLevellingLeg(m.flags)))
        c.D = m.horizDistance;  // a leg's length weighs its height difference
    if (m.zenith > 30.0 && (m.flags & mf::ZenithInPlan)) c.Z = m.zenith;
    if (std::fabs(m.signalHeight) < 15.0 && (m.flags & mf::SignalHeightGiven)) c.Vs = m.signalHeight;
    if (std::fabs(m.heightDiff) < MAXSURVEYHEIGHT && (m.flags & mf::HeightDiffInHeight)) c.h = m.heightDiff;
    return c;
}

Carried numericCarries(const MeasureRecord& m) {
    const auto all = [&](std::uint32_t bits) { return (m.flags & bits) == bits; };
    Carried c;
    if ((m.flags & mf::DirectionMeasured) && m.direction >= 0.0) {
        c.R = m.direction;
        c.RinPlan = (m.flags & mf::DirectionInPlan) != 0;
    }
    if ((m.flags & mf::ZenithMeasured) && m.zenith > 0.0) c.Z = m.zenith;
    if (all(mf::SlopeMeasured | mf::ZenithMeasured | mf::SlopeInPlan)) {
        if (m.slopeDistance > 0.0) c.S = m.slopeDistance;
    } else if (all(mf::HorizMeasured | mf::HorizInPlan) && m.horizDistance > 0.0) {
        c.D = m.horizDistance;
    }
    if (m.flags & mf::SignalHeightGiven) c.Vs = m.signalHeight;
    return c;
}

bool carriesValue(const Carried& c) {
    return !std::isnan(c.R) || !std::isnan(c.Z) || !std::isnan(c.S) || !std::isnan(c.D) || !std::isnan(c.h);
}

// The printed decimals give half a step; a value carried onto the last step
// inside a limit, a whole one.
void compareMeasure(const MeasureRecord& m, const MeasureRecord& r, const Carried& c) {
    expectSame(!std::isnan(c.R), r.flags & mf::DirectionMeasured, "R");
    if (!std::isnan(c.R)) {
        if (!(angleGap(c.R, r.direction) <= 0.0001 + 1e-9)) expectNear(c.R, r.direction, -1.0, "R");
        expectSame(c.RinPlan, r.flags & mf::DirectionInPlan, "R in plan");
    }
    expectSame(!std::isnan(c.Z), r.flags & mf::ZenithMeasured, "Z");
    if (!std::isnan(c.Z)) expectNear(c.Z, r.zenith, 0.0001, "Z");
    expectSame(!std::isnan(c.S), r.flags & mf::SlopeMeasured, "S");
    if (!std::isnan(c.S)) expectNear(c.S, r.slopeDistance, 0.001, "S");
    expectSame(!std::isnan(c.D), r.flags & mf::HorizMeasured, "D");
    if (!std::isnan(c.D)) expectNear(c.D, r.horizDistance, 0.001, "D");
    expectSame(!std::isnan(c.h), r.flags & mf::HeightDiffMeasured, "h");
    if (!std::isnan(c.h)) expectNear(c.h, r.heightDiff, 0.0001, "h");
    // Used between 0 and the maximum as printed; next to either end the
    // rounding decides, and the value is what is compared.
    const bool used = !std::isnan(c.Vs) && c.Vs >= 0.0 && c.Vs <= MAX_SIGNAL_HEIGHT;
    const bool atEnd = !std::isnan(c.Vs) && (std::fabs(c.Vs) < 0.0005 || std::fabs(c.Vs - MAX_SIGNAL_HEIGHT) < 0.0005);
    if (!atEnd) expectSame(used, r.flags & mf::SignalHeightGiven, "Vs");
    if (r.flags & mf::SignalHeightGiven) expectNear(c.Vs, r.signalHeight, 0.0005, "Vs", true);
    (void)m;
}

std::int32_t throughDosNumber(std::int32_t p, bool target) {
    if (target && p < TYPE_FACTOR_P) return p;
    return makePointNumber(0, pointType(p), pointSerial(p) % 10000);
}

enum Flavour { KEYWORD, MIK, NUMERIC };

void checkDpi(const ProjectStore& s, Flavour flavour) {
    const std::string path = fuzz::scratchPath("export.dpi");
    {
        TextFile f;
        if (!f.open(path)) fuzz::fail("the export file cannot be opened");
        if (flavour == NUMERIC && !exportDpiDos(s, f, "F")) {
            // Refused: it must name a point it cannot hold, and write nothing.
            f.close();
            if (dosUnwritablePoints(s).empty()) fuzz::fail("the numeric export refused without naming a point");
            std::error_code ec;
            if (std::filesystem::file_size(path, ec) != 0) fuzz::fail("the numeric export refused but wrote lines");
            return;
        }
        if (flavour != NUMERIC && !exportDpi(s, f, flavour == MIK)) {
            // Refused: it must name a point whose type has no prefix, and write nothing.
            f.close();
            if (keywordUnwritablePoints(s).empty()) fuzz::fail("the keyword export refused without naming a point");
            std::error_code ec;
            if (std::filesystem::file_size(path, ec) != 0) fuzz::fail("the keyword export refused but wrote lines");
            return;
        }
        f.close();
    }
    initCodeTable();
    const FX::FXString fxPath(path.c_str()), ext("DPI"), recode(""), classCode("KL");
    StationRecord* stations = nullptr;
    MeasureRecord* measures = nullptr;
    NetworkParams params = s.params;
    NetworkParams* block = &params;
    FX::FXString* report = nullptr;
    int count = 0;
    _readmeasure(&fxPath, &ext, &stations, &count, &measures, &block, &recode, &classCode, 1, MAX_SIGNAL_HEIGHT,
                 CodeTable, &report);
    if (count != s.stationCount || !stations || !measures) {
        std::fprintf(stderr, "%s\n", report ? cp1251::toUtf8(report->text()).c_str() : "");
        fuzz::fail("the exported stations did not come back");
    }
    for (int i = 1; i < s.stationCount; ++i) {
        const StationRecord& want = s.stations[i];
        const StationRecord& got = stations[i];
        if (got.number != (flavour == NUMERIC ? throughDosNumber(want.number, false) : want.number))
            fuzz::fail("a station came back with another number");
        // A height that three decimals would carry onto 10000 m is written as
        // the highest instrument height a line prints.
        const double wantVi = std::round(want.instrumentHeight * 1e3) / 1e3 >= MAXSURVEYHEIGHT
                                  ? MAXSURVEYHEIGHT - 0.001
                                  : want.instrumentHeight;
        expectNear(wantVi, got.instrumentHeight, 0.0005, "Vi", true);
        // A sighting whose values the flavour leaves out is a line with no
        // measured value, which the import refuses by its line.
        std::vector<int> kept;
        for (int k = want.first; k < s.stations[i + 1].first; ++k)
            if (carriesValue(flavour == NUMERIC ? numericCarries(s.measurements[k]) : keywordCarries(s.measurements[k])))
                kept.push_back(k);
        if (stations[i + 1].first - got.first != static_cast<int>(kept.size())) {
            std::fprintf(stderr, "%s\n", report ? cp1251::toUtf8(report->text()).c_str() : "");
            fuzz::fail("a station came back with other sightings");
        }
        for (std::size_t k = 0; k < kept.size(); ++k) {
            const MeasureRecord& m = s.measurements[kept[k]];
            const MeasureRecord& r = measures[got.first + static_cast<int>(k)];
            if (r.target != (flavour == NUMERIC ? throughDosNumber(m.target, true) : m.target))
                fuzz::fail("a sighting came back with another target");
            compareMeasure(m, r, flavour == NUMERIC ? numericCarries(m) : keywordCarries(m));
        }
    }
    std::free(stations);
    std::free(measures);
}

void checkKor(const ProjectStore& s, bool dos) {
    const std::string path = fuzz::scratchPath("export.kor");
    {
        TextFile f;
        AnswerOk host;
        if (!f.open(path)) fuzz::fail("the export file cannot be opened");
        exportKor(s, f, dos, host);
        f.close();
    }
    initCodeTable();
    const FX::FXString fxPath(path.c_str()), ext("KOR");
    PointRecord* points = nullptr;
    FX::FXString* report = nullptr;
    int count = 0;
    _readdata(&fxPath, &ext, &points, &count, CodeTable, &report);
    if (count != s.br_points || (count > 0 && !points)) {
        std::fprintf(stderr, "%s\n", report ? cp1251::toUtf8(report->text()).c_str() : "");
        fuzz::fail("the exported points did not come back");
    }
    for (int i = 0; i < count; ++i) {
        PointRecord p{};
        s.getPointAt(i + 1, p);
        const PointRecord& r = points[i];
        if (r.number != p.number) fuzz::fail("a point came back with another number");
        expectNear(p.X, r.X, 0.001, "X");
        expectNear(p.Y, r.Y, 0.001, "Y");
        expectNear(p.mx, r.mx, 0.05, "mx", true);
        expectNear(p.my, r.my, 0.05, "my", true);
        expectNear(p.r, r.r, 0.0005, "r", true);
        const bool hasHeight = HasPointHeight(p.H);
        // Height 0 in class 0 is how the file says "no height".
        const bool writtenAsNone = !hasHeight || (p.heightClass == 0 && std::fabs(p.H) < 0.00005);
        if (writtenAsNone) {
            if (!IsNoHeight(r.H) || r.heightClass != 0) fuzz::fail("a point without height came back with one");
            continue;
        }
        if (r.heightClass != p.heightClass) fuzz::fail("a height class did not come back");
        // A height that four decimals would carry onto 10000 m is written as
        // the highest height a row prints.
        const double writtenH = std::round(p.H * 1e4) / 1e4 >= MAXSURVEYHEIGHT ? MAXSURVEYHEIGHT - 0.0001 : p.H;
        expectNear(writtenH, r.H, 0.00005, "H");
        expectNear(p.mh, r.mh, 0.005, "mh", true);
    }
    std::free(points);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto store = std::make_unique<ProjectStore>();
    initCodeTable();
    Choices in(data, size);
    buildStore(*store, in);
    for (Flavour flavour : {KEYWORD, MIK, NUMERIC}) checkDpi(*store, flavour);
    for (bool dos : {false, true}) checkKor(*store, dos);
    return 0;
}
