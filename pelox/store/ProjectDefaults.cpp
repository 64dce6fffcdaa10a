// Defaults of a new project: adjustment parameters and coordinate system.
#include "pelox/platform/Cp1251.h"
#include "pelox/store/Records.h"

#include <ctime>

NetworkParams defaultNetworkParams() {
    // The braces zero every field, including the reserved bytes, which are stored in the data file
    // along with the rest of the record.
    NetworkParams p{};
    p.Klasp = 8;
    p.Mr = 30.0f;
    p.a = 5.0f;
    p.b = 5.0f;
    p.c = 0.0f;
    p.tci = 5.0f;
    p.tcs = 5.0f;
    p.Klasv = 6;
    p.Mz = 50.0f;
    p.tvi = 5.0f;
    p.tvs = 5.0f;
    p.mdh = 50.0f;
    p.planWeightModel = 3;
    p.heightWeightModel = 3;
    p.geomLevelling = 0;
    p.H0 = 0.0f;
    p.minAngleForward = 10.0f;
    p.minAngleLinearAngular = 10.0f;
    p.minAngleResection = 10.0f;
    p.minAngleLinear = 10.0f;
    p.EKNM = 0;
    return p;
}

const char* planSystem1970() { return cp1251::lit("Координатна система - 1970г."); }
const char* planSystem1950() { return cp1251::lit("Координатна система - 1950г."); }
const char* planSystemLocal() { return cp1251::lit("Локална"); }
const char* heightSystemBaltic() { return cp1251::lit("Балтийска"); }
const char* heightSystemBlackSea() { return cp1251::lit("Черноморска"); }
const char* heightSystemLocal() { return cp1251::lit("Локална"); }

ZoneFrame zoneFrameTable(const std::string& planSystem, int zone) {
    // The match is on the exact cp1251 bytes: the same name in UTF-8 would get this wide frame,
    // and the zone would be ignored.
    if (planSystem != planSystem1970()) return {0, 5000, 0, 9999};
    switch (zone) {
    case 9: return {4440, 4720, 8360, 8760};
    case 7: return {4580, 4860, 9400, 9800};
    case 5: return {4460, 4740, 9380, 9780};
    // No zone is refused: every value other than 9, 7 and 5 ends here.
    default: return {4600, 4880, 8380, 8780};
    }
}

KoorDat makeKoorDat(const std::string& planSystem, int zone, const std::string& heightSystem) {
    const ZoneFrame f = zoneFrameTable(planSystem, zone);
    KoorDat k;
    k.planSystem = planSystem;
    // The zone is kept as passed, even where the frame did not depend on it.
    k.zone = zone;
    k.Xmin = f.Xmin;
    k.Xmax = f.Xmax;
    k.Ymin = f.Ymin;
    k.Ymax = f.Ymax;
    k.heightSystem = heightSystem;
    return k;
}

KoorDat defaultKoorDat() { return makeKoorDat(planSystem1970(), 9, heightSystemBaltic()); }

std::string todayDateText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // The result goes into the local struct, not into the static buffer that localtime shares
    // between callers.
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%d.%m.%Y", &local);
    // The suffix is added outside the format, so strftime handles ASCII only.
    return std::string(text) + cp1251::lit("г.");
}
