#include "pelox/files/ExportDpi.h"

#include "pelox/files/ExportSupport.h"
#include "pelox/store/FaceTwo.h"
#include "pelox/store/PointNumbers.h"
#include "pelox/store/PointTexts.h"

#include <cmath>

using exports::fin;

namespace {

namespace mf = measureFlags;

bool has(std::uint32_t flags, std::uint32_t bits) { return (flags & bits) == bits; }

// Calls station(row) for every station that takes part and measure(record)
// for each of its measurements that take part, in row order.
template <typename Station, typename Measure>
void forEachTakingPart(const ProjectStore& s, Station station, Measure measure) {
    int end = s.stationCount;
    if (end > MAXPOINTS - 1) end = MAXPOINTS - 1;  // the sentinel row must be a row too
    for (int i = 1; i < end; ++i) {
        const StationRecord& st = s.stations[i];
        if (!(st.flags & stationFlags::TakesPart)) continue;
        station(st);
        int first = st.first < 1 ? 1 : st.first;
        int last = s.stations[i + 1].first;
        if (last > MAXMEASURES) last = MAXMEASURES;
        for (int r = first; r < last; ++r)
            if (s.measurements[r].flags & mf::TakesPart) measure(s.measurements[r]);
    }
}

long dosNumber(std::int32_t p) {
    long m = p % 1000000;
    if (m >= 10000) m %= 10000;
    if (p % 100000000 >= 1000000) {
        long t = (p / 1000000) % 100 + 9;
        if (t == 14) t = 20;
        m += 10000 * t;
    }
    return m;
}

int classOf(std::int32_t number) { return pointClass(number); }

// The store holds a face II direction reduced to face I; the file gives the
// reading as the instrument gave it, which the import reduces again. Only a
// line that also carries the zenith angle marks the sighting as face II, so
// only such a line gets the reading back.
double instrumentDirection(const MeasureRecord& m, bool zenithWritten) {
    return zenithWritten ? faceTwoHalfTurn(m.direction, m.zenith) : m.direction;
}

std::string maybeMik(const std::string& cp, bool mik) { return mik ? cp1251::toMik(cp) : cp; }

}  // namespace

long dosStationNumber(std::int32_t number) { return dosNumber(number); }

long dosTargetNumber(std::int32_t number) { return number < 1000000 ? number : dosNumber(number); }

bool exportDpiDos(const ProjectStore& s, TextFile& out, const std::string& windowTitle) {
    const NetworkParams& p = s.params;
    out.printf("Обект: %s\n", windowTitle.c_str());
    out.printf("%d %.0f %.0f %.0f %.0f %.0f %.0f 0 %d %.0f %.0f %.0f 0 0\n", p.Klasp, fin(p.Mr), fin(p.a), fin(p.b),
               fin(p.c), fin(p.tci), fin(p.tcs), p.Klasv, fin(p.Mz), fin(p.tvi), fin(p.tvs));
    out.printf("  Nst      Vi     Nt     Vs       R          Z          S\n");
    bool open = false;
    auto closeBlock = [&] {
        if (open) out.printf("  *\n");
        open = false;
    };
    forEachTakingPart(
        s,
        [&](const StationRecord& st) {
            closeBlock();
            out.printf("%ld  %6.3f", dosStationNumber(st.number), fin(st.instrumentHeight));
            open = true;
        },
        [&](const MeasureRecord& m) {
            out.printf("\n%23ld", dosTargetNumber(m.target));
            if (m.flags & mf::SignalHeightGiven)
                out.printf(" %6.3lf", fin(m.signalHeight));
            else
                out.printf(" 16.000");
            const bool zenith = (m.flags & mf::ZenithMeasured) != 0;
            if (has(m.flags, mf::DirectionMeasured | mf::DirectionInPlan))
                out.printf("   %8.4lf", fin(instrumentDirection(m, zenith)));
            else  // only a measured direction is a reading to give back
                out.printf("  -%8.4lf",
                           fin(instrumentDirection(m, zenith && (m.flags & mf::DirectionMeasured))));
            out.printf("   %8.4lf", (m.flags & mf::ZenithMeasured) ? fin(m.zenith) : 0.0);
            if (has(m.flags, mf::SlopeMeasured | mf::ZenithMeasured | mf::SlopeInPlan))
                out.printf("  %8.3lf", fin(m.slopeDistance));
            else if (has(m.flags, mf::HorizMeasured | mf::HorizInPlan))
                out.printf("  -%8.3lf", fin(m.horizDistance));
            else
                out.printf("  %8.3lf", 0.0);
        });
    closeBlock();
    return true;
}

bool exportDpi(const ProjectStore& s, TextFile& out, bool mik) {
    const NetworkParams& p = s.params;
    out.write(maybeMik(cp1251::format("ОБЕКТ: %s", s.commDat.object.c_str()), mik));
    out.write("\n");
    out.printf(" Parm Klasp %d Mr %.1f a %.1f b %.1f c %.1f", p.Klasp, fin(p.Mr), fin(p.a), fin(p.b), fin(p.c));
    out.printf(" tci %.1f tcs %.1f\n", fin(p.tci), fin(p.tcs));
    out.printf(" Parm Klasv %d Mz %.1f tvi %.1f tvs %.1f\n", p.Klasv, fin(p.Mz), fin(p.tvi), fin(p.tvs));
    forEachTakingPart(
        s,
        [&](const StationRecord& st) {
            const std::string name = maybeMik(pointNumberText(st.number), mik);
            std::string field = mik ? name : cp1251::format("%10s", name.c_str());
            if (classOf(st.number) != 0) field += cp1251::format(" KL%-2d", classOf(st.number));
            out.printf("Stn %s Vi %6.3lf\n", field.c_str(), fin(st.instrumentHeight));
        },
        [&](const MeasureRecord& m) {
            out.printf("Nt %11s ", maybeMik(pointNumberText(m.target), mik).c_str());
            std::string line;
            const bool zenith = m.zenith > 30.0 && (m.flags & mf::ZenithInPlan);
            if (m.direction >= 0.0 && (m.flags & mf::DirectionInPlan))
                line += cp1251::format(" R%9.4lf ", fin(instrumentDirection(m, zenith)));
            else
                line += cp1251::format("%12s", " ");
            if (m.slopeDistance > 0.0 && (m.flags & mf::SlopeInPlan))
                line += cp1251::format(" S%9.3lf ", fin(m.slopeDistance));
            else if (m.horizDistance > 0.0 && (m.flags & mf::HorizInPlan))
                line += cp1251::format(" D%9.3lf ", fin(m.horizDistance));
            else
                line += cp1251::format("%12s", " ");
            if (zenith)
                line += cp1251::format(" Z%10.4lf ", fin(m.zenith));
            else
                line += cp1251::format("%12s", " ");
            if (std::fabs(m.signalHeight) < 15.0 && (m.flags & mf::SignalHeightGiven))
                line += cp1251::format(" Vs%6.3lf ", fin(m.signalHeight));
            else
                line += cp1251::format("%10s", " ");
            if (std::fabs(m.heightDiff) < 10000.0 && (m.flags & mf::HeightDiffInHeight))
                line += cp1251::format(" h%9.4lf ", fin(m.heightDiff));
            else
                line += cp1251::format("%10s", " ");
            if (classOf(m.target) != 0) line += cp1251::format(" KL%-2d", classOf(m.target));
            out.printf("%s\n", line.c_str());
        });
    return true;
}
