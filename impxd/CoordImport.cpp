#include "impxd/CoordImport.h"

#include "impxd/DpiReaders.h"
#include "impxd/ImportReport.h"
#include "impxd/PointNames.h"
#include "impxd/RecodeTable.h"
#include "impxd/WrongFileHint.h"

#include "pelox/platform/Cp1251.h"
#include "pelox/store/PointNumbers.h"
#include "pelox/store/PointParts.h"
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
// Positions of the values in a row.
constexpr int PLAN_CLASS = 0, X_VALUE = 1, Y_VALUE = 2, HEIGHT_CLASS = 3, H_VALUE = 4, MX = 5, MY = 6, RXY = 7,
              MH = 8;

// What the file is, decided once from all its lines.
struct FileShape {
    // The converter's numeric flavour begins with the caption on line 2 and
    // keeps the DOS numbering of its DPI file; the other flavours do not.
    bool dosNumbers = false;
    bool measureFile = false;  // its lines look like measurements
    bool fullRows = false;     // some row holds all nine values
    // The caption names the eighth value Ms (the converter's numeric
    // flavour): a total error, no correlation.
    bool msColumn = false;
};

struct RowValues {
    long planClass = 0;
    long heightClass = 0;
    double v[ROW_VALUES] = {};
    std::string heightText;  // H as the file writes it, for the report
};

// What a row's height becomes in the register.
enum class RowHeight {
    Height,         // taken as it stands
    NoHeight,       // the file's own way of writing none
    TakenAsNone,    // a value that means "no height", not the marker itself
    Refused,        // no height of any kind: the plan position is still taken
};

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

FileShape shapeOf(const std::vector<TextLine>& lines) {
    FileShape shape;
    if (lines.size() > 1) {
        const std::vector<Token> second = splitTokens(lines[1].text);
        shape.dosNumbers = !second.empty() && startsWithNoCase(second[0].text, cp1251::lit("Номер"));
    }
    shape.measureFile = linesLookLikeMeasurements(lines);
    for (std::size_t n = 1; n < lines.size(); ++n) {
        const std::vector<Token> tokens = splitTokens(lines[n].text);
        shape.fullRows = shape.fullRows || (tokens.size() > ROW_VALUES && !isHeaderLine(tokens));
        if (tokens.empty() || !isHeaderLine(tokens)) continue;
        for (const Token& t : tokens) shape.msColumn = shape.msColumn || t.text == "Ms";
    }
    return shape;
}

// The number of values the row holds after its name: ROW_VALUES or
// SHORT_ROW_VALUES; 0 with a reason when the line is no row of points.
int rowValueCount(const TextLine& line, const std::vector<Token>& tokens, const FileShape& shape,
                  const char*& whyUtf8) {
    if (shape.measureFile || isParameterLine(tokens)) {
        whyUtf8 = "не е ред с координати";
        return 0;
    }
    const bool shortRow = tokens.size() > SHORT_ROW_VALUES && tokens.size() <= SHORT_ROW_VALUES + LONGEST_NAME_FIELDS;
    // The last line of a file of full rows, cut after its height, is no short row.
    if ((tokens.size() < ROW_VALUES + 1 && !shortRow) || (shortRow && !line.terminated && shape.fullRows)) {
        whyUtf8 = line.terminated ? "непознат ред" : "непълен ред";
        return 0;
    }
    return shortRow ? SHORT_ROW_VALUES : ROW_VALUES;
}

// The classes and numbers after the name; false when one is no value.
bool readRowValues(const TextLine& line, const std::vector<Token>& tokens, std::size_t first, int values,
                   RowValues& row, ImportReport& report) {
    for (int k = 0; k < values; ++k) {
        const std::string& t = tokens[first + static_cast<std::size_t>(k)].text;
        const bool isClass = k == PLAN_CLASS || k == HEIGHT_CLASS;
        long cls = 0;
        const bool good = isClass ? parseInteger(t, cls) && IsPointClass(cls) : parseNumber(t, row.v[k]);
        if (!good) {
            report.lineNotTaken(line, isClass ? "грешен клас" : "грешно число", t);
            return false;
        }
        if (k == PLAN_CLASS) row.planClass = cls;
        if (k == HEIGHT_CLASS) row.heightClass = cls;
        if (k == H_VALUE) row.heightText = t;
    }
    return true;
}

// The first line is the object line of a file with a header; a file typed
// without one begins with its first row, taken like any other.
bool isCoordinateRow(const TextLine& line, const std::vector<Token>& tokens, const FileShape& shape) {
    if (tokens.empty() || isHeaderLine(tokens)) return false;
    const char* why = nullptr;
    const int values = rowValueCount(line, tokens, shape, why);
    if (values == 0 || tokens.size() <= static_cast<std::size_t>(values)) return false;
    ImportReport quiet;
    RowValues row;
    return readRowValues(line, tokens, tokens.size() - static_cast<std::size_t>(values), values, row, quiet);
}

// Height 0 in class 0 is how the coordinate file writes a point without
// height, the marker how the stages and the lists write it; in any other
// class 0.000 m is a height. Any other value that means "no height" (from
// 10000 m up to the marker), or that is no height at all, loses only the
// height, and the report says so.
RowHeight heightOf(const RowValues& row) {
    const double H = row.v[H_VALUE];
    if ((H == 0.0 && row.heightClass == 0) || H == NOHEIGHT) return RowHeight::NoHeight;
    if (HasPointHeight(H)) return RowHeight::Height;
    return IsNoHeight(H) ? RowHeight::TakenAsNone : RowHeight::Refused;
}

void reportHeight(const TextLine& line, const RowValues& row, RowHeight height, ImportReport& report) {
    if (height == RowHeight::TakenAsNone)
        report.lineNote(line, "точката е въведена без кота (кота от 10000 m нагоре означава \"без кота\"):",
                        row.heightText);
    if (height == RowHeight::Refused)
        report.lineNote(line, "котата е извън обхвата и не е въведена; точката е въведена без кота:", row.heightText);
}

// The row's errors as the register keeps them (floats) are errors a survey
// can have; a point without height keeps no height error.
bool accuraciesHold(const RowValues& row, RowHeight height) {
    const auto kept = [&row](int k) { return IsPointError(static_cast<float>(row.v[k])); };
    return kept(MX) && kept(MY) && (height != RowHeight::Height || kept(MH));
}

// The eighth value is the correlation of X and Y, where the file has one.
bool correlationHolds(const RowValues& row, const FileShape& shape, int values) {
    return shape.msColumn || values < ROW_VALUES || IsCorrelation(row.v[RXY]);
}

// A negative coordinate (a local system): the network computations need X
// and Y of at least NO_PLAN_BELOW.
void reportPositionBelowLimit(const TextLine& line, const RowValues& row, ImportReport& report) {
    const double X = row.v[X_VALUE], Y = row.v[Y_VALUE];
    if (X > -NO_PLAN_BELOW && Y > -NO_PLAN_BELOW) return;
    report.lineNote(line, "координатите са въведени, но изчисленията на мрежата искат X и Y от поне 0.001 m:",
                    cp1251::formatRaw("X = %.3f, Y = %.3f", X, Y));
}

// A point without height has no height class or error.
PointRecord pointOf(const ResolvedName& name, const RowValues& row, RowHeight height, const FileShape& shape) {
    const bool hasHeight = height == RowHeight::Height;
    PointRecord p{};
    p.number = makeRegisterNumber(static_cast<std::uint32_t>(name.type), static_cast<std::uint32_t>(row.planClass),
                                  static_cast<std::uint32_t>(name.serial));
    p.heightClass = hasHeight ? static_cast<std::int32_t>(row.heightClass) : 0;
    p.X = row.v[X_VALUE];
    p.Y = row.v[Y_VALUE];
    p.H = hasHeight ? row.v[H_VALUE] : NOHEIGHT;
    p.He = 0.0;
    p.mx = static_cast<float>(row.v[MX]);
    p.my = static_cast<float>(row.v[MY]);
    p.r = shape.msColumn ? 0.0f : static_cast<float>(row.v[RXY]);
    p.mh = hasHeight ? static_cast<float>(row.v[MH]) : 0.0f;
    return p;
}

// The converter's numeric header row of the coordinate system.
bool isSystemRow(const FileShape& shape, const std::vector<PointRecord>& points, const std::string& name,
                 const RowValues& row) {
    return shape.dosNumbers && points.empty() && (name == "1970" || name == "1950") && row.v[X_VALUE] == 0.0 &&
           row.v[Y_VALUE] == 0.0;
}

}  // namespace

bool readCoordinateFile(const std::string& path, char (*codeTable)[3], std::vector<PointRecord>& points,
                        std::string& reportText) {
    return readCoordinateFile(path, std::string(), codeTable, points, reportText);
}

bool readCoordinateFile(const std::string& path, const std::string& recodePath, char (*codeTable)[3],
                        std::vector<PointRecord>& points, std::string& reportText) {
    ImportReport report;
    points.clear();
    RecodeTable recode;
    readRecodeTable(recodePath, codeTable, recode, report);
    std::vector<TextLine> lines;
    if (!readImportText(path, report, lines)) {
        reportText = report.text();
        return false;
    }
    const FileShape shape = shapeOf(lines);
    if (shape.measureFile) report.add("Редовете на файла приличат на измервания: изберете \"DPI файл\".\n");

    NameResolver names(codeTable, &recode);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const TextLine& line = lines[n];
        const std::vector<Token> tokens = splitTokens(line.text);
        if (tokens.empty() || isHeaderLine(tokens)) continue;
        if (n == 0 && !isCoordinateRow(line, tokens, shape)) continue;
        const char* why = nullptr;
        const int values = rowValueCount(line, tokens, shape, why);
        if (values == 0) {
            report.lineNotTaken(line, why);
            continue;
        }
        const std::size_t first = tokens.size() - static_cast<std::size_t>(values);
        RowValues row;
        if (!readRowValues(line, tokens, first, values, row, report)) continue;
        if (!IsSurveyCoordinate(row.v[X_VALUE]) || !IsSurveyCoordinate(row.v[Y_VALUE])) {
            report.lineNotTaken(line, "координата извън обхвата");
            continue;
        }
        const std::string name = joinTokens(tokens, 0, first);
        if (isSystemRow(shape, points, name, row)) continue;
        if (static_cast<int>(points.size()) >= IMPORT_MAX_POINTS) {
            report.add("Точките са повече от %d: четенето е спряно на ред %d.\n", IMPORT_MAX_POINTS, line.number);
            break;
        }
        const RowHeight height = heightOf(row);
        if (!accuraciesHold(row, height)) {
            report.lineNotTaken(line, "грешка извън обхвата (от 0 до под 100 km)");
            continue;
        }
        if (!correlationHolds(row, shape, values)) {
            report.lineNotTaken(line, "корелация Rxy извън -1 до 1",
                                tokens[first + static_cast<std::size_t>(RXY)].text);
            continue;
        }
        ResolvedName resolved;
        if (!names.resolve(name, shape.dosNumbers, resolved, why)) {
            report.lineNotTaken(line, why, name);
            continue;
        }
        reportHeight(line, row, height, report);
        reportPositionBelowLimit(line, row, report);
        points.push_back(pointOf(resolved, row, height, shape));
    }
    reportNames(report, names);
    report.add("Въведени точки: %d, невъведени редове: %d\n", static_cast<int>(points.size()),
               report.rejectedLines());
    const bool ok = !points.empty();
    if (!ok) report.add("Във файла няма точки, които могат да бъдат въведени.\n");
    reportUnnumberable(report, names, true);
    reportText = report.text();
    return ok;
}

}  // namespace impxd
