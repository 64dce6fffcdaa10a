#include "impxd/CoordImport.h"

#include "impxd/DpiReaders.h"
#include "impxd/ImportReport.h"
#include "impxd/PointNames.h"
#include "impxd/WrongFileHint.h"

#include "pelox/platform/Cp1251.h"
#include "pelox/store/PointNumbers.h"
#include "pelox/store/SurveyRanges.h"

#include <cmath>

namespace impxd {

namespace {

constexpr int ROW_VALUES = 9;        // class, X, Y, height class, H, mx, my, rxy (or ms), mh
// A row typed by hand may stop after the height: class, X, Y, height class, H.
constexpr int SHORT_ROW_VALUES = 5;
constexpr std::size_t LONGEST_NAME_FIELDS = 2;  // a prefix and a number may stand apart ("ST 4")
// The parameter line of a numeric DPI file: twelve or fourteen numbers.
constexpr std::size_t DPI_PARAMETER_FIELDS = 12;

bool isHeaderLine(const std::vector<Token>& tokens) {
    const std::string& t = tokens[0].text;
    return t == "Par" || startsWithNoCase(t, cp1251::lit("Номер"));
}

// Numbers alone, more of them than a name and a row's values: the
// parameter line of a measurement file.
bool isParameterLine(const std::vector<Token>& tokens) {
    if (tokens.size() < DPI_PARAMETER_FIELDS) return false;
    double v = 0.0;
    for (const Token& t : tokens)
        if (!parseNumber(t.text, v)) return false;
    return true;
}

struct RowValues {
    long planClass = 0;
    long heightClass = 0;
    double v[ROW_VALUES] = {};
};

}  // namespace

bool readCoordinateFile(const std::string& path, char (*codeTable)[3], std::vector<PointRecord>& points,
                        std::string& reportText) {
    ImportReport report;
    points.clear();
    std::vector<TextLine> lines;
    if (!readImportText(path, report, lines)) {
        reportText = report.text();
        return false;
    }

    // The converter's numeric flavour begins with the caption on line 2 and
    // keeps the DOS numbering of its DPI file; the other flavours do not.
    bool dosNumbers = false;
    if (lines.size() > 1) {
        const std::vector<Token> second = splitTokens(lines[1].text);
        dosNumbers = !second.empty() && startsWithNoCase(second[0].text, cp1251::lit("Номер"));
    }

    const bool measureFile = linesLookLikeMeasurements(lines);
    if (measureFile) report.add("Редовете на файла приличат на измервания: изберете \"DPI файл\".\n");

    bool fullRows = false;
    for (std::size_t n = 1; n < lines.size(); ++n) {
        const std::vector<Token> tokens = splitTokens(lines[n].text);
        fullRows = fullRows || (tokens.size() > ROW_VALUES && !isHeaderLine(tokens));
    }

    NameResolver names(codeTable, nullptr);
    for (std::size_t n = 1; n < lines.size(); ++n) {
        const TextLine& line = lines[n];
        const std::vector<Token> tokens = splitTokens(line.text);
        if (tokens.empty() || isHeaderLine(tokens)) continue;
        if (measureFile || isParameterLine(tokens)) {
            report.lineNotTaken(line, "не е ред с координати");
            continue;
        }
        const bool shortRow = tokens.size() > SHORT_ROW_VALUES &&
                              tokens.size() <= SHORT_ROW_VALUES + LONGEST_NAME_FIELDS;
        // The last line of a file of full rows, cut after its height, is no short row.
        if ((tokens.size() < ROW_VALUES + 1 && !shortRow) || (shortRow && !line.terminated && fullRows)) {
            report.lineNotTaken(line, line.terminated ? "непознат ред" : "непълен ред");
            continue;
        }
        const int values = shortRow ? SHORT_ROW_VALUES : ROW_VALUES;
        const std::size_t first = tokens.size() - static_cast<std::size_t>(values);
        RowValues row;
        bool good = true;
        for (int k = 0; k < values && good; ++k) {
            const std::string& t = tokens[first + static_cast<std::size_t>(k)].text;
            if (k == 0) good = parseInteger(t, row.planClass) && row.planClass >= 0 && row.planClass <= 99;
            else if (k == 3) good = parseInteger(t, row.heightClass) && row.heightClass >= 0 && row.heightClass <= 99;
            else good = parseNumber(t, row.v[k]);
            if (!good) report.lineNotTaken(line, k == 0 || k == 3 ? "грешен клас" : "грешно число", t);
        }
        if (!good) continue;
        if (!IsSurveyCoordinate(row.v[1]) || !IsSurveyCoordinate(row.v[2]) || !IsPointHeight(row.v[4])) {
            report.lineNotTaken(line, "координата или кота извън обхвата");
            continue;
        }
        if (!line.terminated && !shortRow && decimalsOf(tokens.back().text) < 2) {
            report.lineNotTaken(line, "непълен ред");
            continue;
        }
        const std::string name = joinTokens(tokens, 0, first);
        const double X = row.v[1], Y = row.v[2], H = row.v[4];
        // The converter's numeric header row of the coordinate system.
        if (dosNumbers && points.empty() && (name == "1970" || name == "1950") && X == 0.0 && Y == 0.0) continue;
        if (static_cast<int>(points.size()) >= IMPORT_MAX_POINTS) {
            report.add("Точките са повече от %d: четенето е спряно на ред %d.\n", IMPORT_MAX_POINTS, line.number);
            break;
        }
        ResolvedName resolved;
        const char* why = nullptr;
        if (!names.resolve(name, dosNumbers, resolved, why)) {
            report.lineNotTaken(line, why, name);
            continue;
        }
        PointRecord p{};
        p.number = makeRegisterNumber(static_cast<std::uint32_t>(resolved.type),
                                      static_cast<std::uint32_t>(row.planClass),
                                      static_cast<std::uint32_t>(resolved.serial));
        // Height 0 in class 0 is how the coordinate file writes a point
        // without height, the marker (or any height from 10000 m up to it)
        // how the stages and the lists write it; in any other class 0.000 m
        // is a height. A point without height has no height class or error.
        const bool noHeight = IsNoHeight(H) || (H == 0.0 && row.heightClass == 0);
        p.heightClass = noHeight ? 0 : static_cast<std::int32_t>(row.heightClass);
        p.X = X;
        p.Y = Y;
        p.H = noHeight ? NOHEIGHT : H;
        p.He = 0.0;
        p.mx = static_cast<float>(row.v[5]);
        p.my = static_cast<float>(row.v[6]);
        // The converter's numeric caption names this column Ms: not a correlation.
        p.r = std::fabs(row.v[7]) <= 1.0 ? static_cast<float>(row.v[7]) : 0.0f;
        p.mh = noHeight ? 0.0f : static_cast<float>(row.v[8]);
        points.push_back(p);
    }
    reportNames(report, names);
    report.add("Въведени точки: %d, невъведени редове: %d\n", static_cast<int>(points.size()),
               report.rejectedLines());
    const bool ok = !points.empty();
    if (!ok) report.add("Във файла няма точки, които могат да бъдат въведени.\n");
    // The coordinate entry takes no recode table.
    reportUnnumberable(report, names, false);
    reportText = report.text();
    return ok;
}

}  // namespace impxd
