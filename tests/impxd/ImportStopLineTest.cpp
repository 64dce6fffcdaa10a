// An import stopped by the room of the data file names the first line it did
// not take; an import of the same file begun at that line takes the rest,
// so that the two together are the whole file: every station, every
// measurement, and every faulty line named once.
#include "ImpxdFixtures.h"

#include <random>
#include <regex>
#include <sstream>
#include <vector>

using namespace impxdtest;

namespace {

// A generated field book: its lines (1-based) and how many of the first lines
// are the header that a file begun elsewhere must keep.
struct FieldBook {
    std::vector<std::string> lines;
    int headerLines = 1;

    std::string text(int fromLine = 1) const {
        std::string t;
        for (int n = 1; n <= headerLines; ++n) t += lines[n - 1] + "\r\n";
        for (int n = std::max(fromLine, headerLines + 1); n <= static_cast<int>(lines.size()); ++n)
            t += lines[n - 1] + "\r\n";
        return t;
    }
};

// Stations 1001, 1002, ... each with 0..5 sightings with reading noise of a
// few cc and mm; now and then a sighting with a spoilt number, which the
// import names and leaves out.
FieldBook keywordBook(std::mt19937& random, int stations) {
    FieldBook book;
    book.lines.push_back(cp("ОБЕКТ: Полеви данни"));
    std::uniform_real_distribution<double> noise(-0.0010, 0.0010);
    for (int s = 0; s < stations; ++s) {
        book.lines.push_back(fmt("Stn %d Vi %.3f", 1001 + s, 1.4 + 0.01 * (s % 10)));
        const int sightings = static_cast<int>(random() % 6);
        for (int k = 0; k < sightings; ++k) {
            if (random() % 9 == 0) book.lines.push_back(" Nt 603 R 12.3x56");
            book.lines.push_back(fmt(" Nt %d R %.4f D %.3f", 2001 + k, 37.5 * k + noise(random),
                                     100.0 + 12.5 * k + noise(random)));
        }
    }
    return book;
}

// The same in the numeric flavour: parameter line and caption, stations
// "%ld  %6.3f", sightings in fixed columns, a block closed by "*".
FieldBook numericBook(std::mt19937& random, int stations) {
    FieldBook book;
    book.headerLines = 3;
    book.lines.push_back(cp("Обект: Тест"));
    book.lines.push_back("7 25 3 2 1 4 6 0 5 40 2 3 0 0");
    book.lines.push_back("  Nst      Vi     Nt     Vs       R          Z          S");
    std::uniform_real_distribution<double> noise(-0.0010, 0.0010);
    for (int s = 0; s < stations; ++s) {
        const int sightings = static_cast<int>(random() % 6);
        std::string station = fmt("%ld  %6.3f", 1001L + s, 1.5);
        if (sightings == 0) station += "  *";
        book.lines.push_back(station);
        for (int k = 0; k < sightings; ++k) {
            const std::string end = k + 1 == sightings ? "  *" : "";
            if (random() % 9 == 0) book.lines.push_back(fmt("%23ld", 603L) + "  1.600   12.3x56   100.0000   50.000");
            book.lines.push_back(fmt("%23ld", 2001L + k) + fmt(" %6.3lf", 1.6) +
                                 fmt("   %8.4lf", 37.5 * k + 1.0 + noise(random)) +
                                 fmt("   %8.4lf", 100.0 + noise(random)) +
                                 fmt("  %8.3lf", 100.0 + 12.5 * k + noise(random)) + end);
        }
    }
    return book;
}

int numberAfter(const std::string& report, const std::string& utf8Head) {
    const std::string text = cp1251::toUtf8(report);
    const std::size_t at = text.find(utf8Head);
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + utf8Head.size());
}

struct Read {
    impxd::MeasureImport result;
    int stopLine = -1;  // -1: read to the end
    int refused = -1;   // "невъведени редове"
};

Read readBook(const std::string& bytes, int maxStations = impxd::IMPORT_MAX_STATIONS,
              int maxMeasures = impxd::IMPORT_MAX_MEASURES) {
    impxd::MeasureOptions options;
    options.maxStations = maxStations;
    options.maxMeasures = maxMeasures;
    Read read;
    TempDir dir;
    Codes codes;
    impxd::readMeasureFile(dir.file("data.dpi", bytes), options, codes.table, someParams(), read.result);
    read.stopLine = numberAfter(read.result.report, "четенето е спряно на ред ");
    read.refused = numberAfter(read.result.report, "невъведени редове: ");
    return read;
}

// The stations of the reads one after the other: numbers, instrument
// heights and each one's measurements.
struct Station {
    std::int32_t number;
    float Vi;
    std::vector<MeasureRecord> measures;
};

std::vector<Station> stationsOf(const impxd::MeasureImport& r) {
    std::vector<Station> out;
    for (int j = 1; j < r.stationCount(); ++j) {
        Station s{r.stations[j].number, r.stations[j].instrumentHeight, {}};
        for (int m = r.stations[j].first; m < r.stations[j + 1].first; ++m) s.measures.push_back(r.measures[m]);
        out.push_back(s);
    }
    return out;
}

void expectSameStations(const std::vector<Station>& a, const std::vector<Station>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t j = 0; j < a.size(); ++j) {
        SCOPED_TRACE("station " + std::to_string(j + 1));
        EXPECT_EQ(a[j].number, b[j].number);
        EXPECT_EQ(a[j].Vi, b[j].Vi);
        ASSERT_EQ(a[j].measures.size(), b[j].measures.size());
        for (std::size_t m = 0; m < a[j].measures.size(); ++m) {
            EXPECT_EQ(a[j].measures[m].target, b[j].measures[m].target);
            EXPECT_EQ(a[j].measures[m].direction, b[j].measures[m].direction);
            EXPECT_EQ(a[j].measures[m].horizDistance, b[j].measures[m].horizDistance);
            EXPECT_EQ(a[j].measures[m].slopeDistance, b[j].measures[m].slopeDistance);
        }
    }
}

}  // namespace

// The case in small: a data file with room for three more stations
// takes the first three; the report names the fourth station's line.
TEST(ImportStopLine, TheStationLimitNamesTheFirstStationNotTaken) {
    std::string d = cp("ОБЕКТ: Тест\n");  // 1
    d += "Stn 1 Vi 1.5\n Nt 11 R 1.0000\n";   // 2-3
    d += "Stn 2 Vi 1.5\n Nt 12 R 2.0000\n";   // 4-5
    d += "Stn 3 Vi 1.5\n Nt 13 R 3.0000\n";   // 6-7
    d += "Stn 4 Vi 1.5\n Nt 14 R 4x0000\n";   // 8-9, a spoilt number after the stop
    d += "Stn 5 Vi 1.5\n Nt 15 R 5.0000\n";   // 10-11
    const Read read = readBook(d, 3);
    ASSERT_EQ(read.result.stationCount(), 4);
    EXPECT_EQ(read.result.measureCount(), 3);
    EXPECT_TRUE(contains(read.result.report, "Станциите са повече от 3: четенето е спряно на ред 8.\n"))
        << read.result.report;
    EXPECT_EQ(read.refused, 0) << read.result.report;
    EXPECT_FALSE(contains(read.result.report, "Ред 9")) << read.result.report;

    // Room for two measurements: the station whose third would not fit is
    // not taken at all; reading stops at its line.
    const Read measures = readBook(d, 10, 2);
    ASSERT_EQ(measures.result.stationCount(), 3);
    EXPECT_EQ(measures.result.measureCount(), 2);
    EXPECT_TRUE(contains(measures.result.report, "Измерванията са повече от 2: четенето е спряно на ред 6.\n"))
        << measures.result.report;
    // Room for exactly the file: nothing stops.
    EXPECT_EQ(readBook(d, 5, 5).stopLine, -1);
}

TEST(ImportStopLine, AnImportBegunAtTheStopLineTakesTheRest) {
    for (const bool numeric : {false, true}) {
        for (unsigned seed : {3u, 41u, 2024u, 77777u}) {
            SCOPED_TRACE(std::string(numeric ? "numeric" : "keyword") + " seed " + std::to_string(seed));
            std::mt19937 random(seed);
            const FieldBook book = numeric ? numericBook(random, 40) : keywordBook(random, 40);
            const Read whole = readBook(book.text());
            ASSERT_GT(whole.result.stationCount(), 40);
            const int allStations = whole.result.stationCount() - 1;
            const int allMeasures = whole.result.measureCount();
            // The room of a data file nearly full, in stations or in rows.
            const struct {
                int stations, measures;
            } rooms[] = {{static_cast<int>(random() % allStations), impxd::IMPORT_MAX_MEASURES},
                         {impxd::IMPORT_MAX_STATIONS, static_cast<int>(random() % allMeasures)},
                         {static_cast<int>(random() % allStations), static_cast<int>(random() % allMeasures)}};
            for (const auto& room : rooms) {
                SCOPED_TRACE("room " + std::to_string(room.stations) + " " + std::to_string(room.measures));
                const Read part = readBook(book.text(), room.stations, room.measures);
                ASSERT_GT(part.stopLine, book.headerLines) << part.result.report;
                EXPECT_LE(part.result.stationCount() - 1, room.stations);
                EXPECT_LE(part.result.measureCount(), room.measures);
                // Reading stops at a station's line, never within a station.
                const std::string stopped = book.lines[part.stopLine - 1];
                EXPECT_TRUE(numeric ? stopped[0] != ' ' : stopped.rfind("Stn", 0) == 0) << stopped;

                const Read rest = readBook(book.text(part.stopLine));
                std::vector<Station> both = stationsOf(part.result);
                const std::vector<Station> later = stationsOf(rest.result);
                both.insert(both.end(), later.begin(), later.end());
                expectSameStations(both, stationsOf(whole.result));
                EXPECT_EQ(part.refused + rest.refused, whole.refused);
            }
        }
    }
}
