#include "impxd/DpiReaders.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace impxd {

namespace {

// The value the system writes for a signal height that is not given.
constexpr double NO_SIGNAL_HEIGHT = 16.0;

// The column captions after the parameters. A station named like them ("NS",
// "Nst1") has its instrument height on the line: a caption has no number.
bool isCaption(const std::vector<Token>& tokens) {
    if (tokens.empty()) return false;
    const std::string& t = tokens[0].text;
    if (!(startsWithNoCase(t, "NS") && (t.size() == 2 || startsWithNoCase(t, "Nst")))) return false;
    return std::none_of(tokens.begin(), tokens.end(), [](const Token& k) { return isDottedNumber(k.text); });
}

bool captionIsLevelling(const std::vector<Token>& tokens) {
    for (const Token& t : tokens)
        if (t.text == "h") return true;
    return false;
}

// "-" written apart from its number ("  -  12.3456") is joined to it. Each
// token keeps the index of the raw token it begins with in `from`.
std::vector<Token> joinMinusSigns(const std::vector<Token>& tokens, std::vector<std::size_t>& from) {
    std::vector<Token> out;
    from.clear();
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        from.push_back(i);
        if (tokens[i].text == "-" && i + 1 < tokens.size()) {
            out.push_back(Token{"-" + tokens[i + 1].text, tokens[i].offset});
            ++i;
        } else {
            out.push_back(tokens[i]);
        }
    }
    return out;
}

// A field meant as a number (it has a decimal point and begins like one)
// but spoilt: the line is reported rather than read as a name or a code.
bool looksNumeric(const std::string& t) {
    const char c = t[0];
    return t.find('.') != std::string::npos && ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.') &&
           !isDottedNumber(t);
}

// Index of the first spoilt number in tokens[from..to), or `to`.
std::size_t firstSpoilt(const std::vector<Token>& tokens, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to && i < tokens.size(); ++i)
        if (looksNumeric(tokens[i].text)) return i;
    return to;
}

// First token from index 1 on that is a number with a decimal point.
std::size_t firstDotted(const std::vector<Token>& tokens) {
    for (std::size_t i = 1; i < tokens.size(); ++i)
        if (isDottedNumber(tokens[i].text)) return i;
    return tokens.size();
}

struct NumericReader {
    DpiContext& ctx;
    bool systemLayout = false;   // the system's own: Vs R Z S on every target line
    bool levellingFile = false;  // only levelling blocks

    // The parameter line: fourteen numbers (the system), twelve (the
    // converter), or class, error for unit weight and length of a levelling.
    bool readParams(const TextLine& line, const std::vector<Token>& tokens) {
        std::size_t count = 0;
        double values[14] = {};
        while (count < tokens.size() && count < 14 && parseNumber(tokens[count].text, values[count])) ++count;
        NetworkParams& p = ctx.params;
        if (count >= 12 && (count == tokens.size())) {
            p.Klasp = static_cast<std::int32_t>(std::lround(values[0]));
            p.Mr = static_cast<float>(values[1]);
            p.a = static_cast<float>(values[2]);
            p.b = static_cast<float>(values[3]);
            p.c = static_cast<float>(values[4]);
            p.tci = static_cast<float>(values[5]);
            p.tcs = static_cast<float>(values[6]);
            p.Klasv = static_cast<std::int32_t>(std::lround(values[8]));
            p.Mz = static_cast<float>(values[9]);
            p.tvi = static_cast<float>(values[10]);
            p.tvs = static_cast<float>(values[11]);
            systemLayout = count == 14;
            ctx.paramsFound = true;
            return true;
        }
        if (count == 3 && tokens.size() > 3 && tokens[3].text[0] == '(') {
            p.Klasv = static_cast<std::int32_t>(std::lround(values[0]));
            p.mdh = static_cast<float>(values[1]);
            p.geomLevelling = 1;
            levellingFile = true;
            ctx.paramsFound = true;
            return true;
        }
        long whole = 0;
        if (tokens.size() >= 8 && parseInteger(tokens[0].text, whole)) {
            // Too long for a station line: a parameter line with a bad field.
            ctx.report.lineNotTaken(line, "грешен ред с параметри", count < tokens.size() ? tokens[count].text : "");
            return true;
        }
        return false;
    }

    void readStation(const TextLine& line, const std::vector<Token>& tokens) {
        int pointClass = -1;
        bool bad = false;
        std::size_t vi = firstDotted(tokens);
        if (vi == tokens.size()) {
            long whole = 0;
            // The converter's dummy station "1   1".
            if (tokens.size() >= 2 && parseInteger(tokens.back().text, whole)) vi = tokens.size() - 1;
        }
        double Vi = 0;
        // What follows Vi is the station's code, whatever it looks like.
        const std::size_t valuesEnd = std::min(vi + 1, tokens.size());
        const std::size_t spoilt = firstSpoilt(tokens, 0, valuesEnd);
        if (spoilt < valuesEnd) {
            ctx.report.lineNotTaken(line, "грешно число", tokens[spoilt].text);
            ctx.builder.stationNotTaken();
            return;
        }
        if (vi >= tokens.size() || !parseNumber(tokens[vi].text, Vi)) {
            ctx.report.lineNotTaken(line, "непознат ред на станция");
            ctx.builder.stationNotTaken();
            return;
        }
        takeClassTags(tokens, vi + 1, ctx.options, pointClass, bad);
        if (bad) {
            ctx.report.lineNotTaken(line, "грешен клас на точката");
            ctx.builder.stationNotTaken();
            return;
        }
        ctx.builder.addStation(line, joinTokens(tokens, 0, vi), true, pointClass, Vi);
    }

    // The values after Vs fill the places R, Z and S in this order; the
    // converter's lines may leave out places (older files) and tell angles
    // (4 decimals) from distances (3). Whatever follows the last place a
    // number can fill is the code, numbers and all: a code never becomes a
    // value. "-0.0000" in the R place, 0.0000 in the Z place and 0.000 in the
    // S place stand for a value that is not there.
    void readObservation(const TextLine& line, const std::vector<Token>& raw) {
        std::vector<std::size_t> from;
        const std::vector<Token> tokens = joinMinusSigns(raw, from);
        const std::size_t vs = firstDotted(tokens);
        const std::size_t nameSpoilt = firstSpoilt(tokens, 0, vs);
        if (nameSpoilt < vs) {
            ctx.report.lineNotTaken(line, "грешно число", tokens[nameSpoilt].text);
            return;
        }
        if (vs >= tokens.size()) {
            ctx.report.lineNotTaken(line, "непознат ред на измерване");
            return;
        }
        Observation obs;
        double v = 0;
        parseNumber(tokens[vs].text, v);
        obs.hasVs = !(v == NO_SIGNAL_HEIGHT && decimalsOf(tokens[vs].text) == 3);
        obs.Vs = v;

        enum Place { R_PLACE, Z_PLACE, S_PLACE, NO_PLACE };
        int place = R_PLACE;  // the next place a value can fill
        int values = 0;
        std::size_t i = vs + 1;
        for (; i < tokens.size() && place != NO_PLACE && isDottedNumber(tokens[i].text); ++i, ++values) {
            const std::string& t = tokens[i].text;
            parseNumber(t, v);
            const bool marked = t[0] == '-';
            const int decimals = decimalsOf(t);
            const bool angle = systemLayout ? place < S_PLACE : decimals == 4;
            if (decimals != (angle ? 4 : 3)) {
                ctx.report.lineNotTaken(line, "непълен или непознат ред", t);
                return;
            }
            if (angle && place == S_PLACE) break;  // no angle after the zenith angle: the code
            if (angle && place == R_PLACE) {
                obs.hasR = !(marked && v == 0.0);
                if (systemLayout) {
                    // "-" marks a measured direction that the plan network does not use.
                    obs.R = std::fabs(v);
                    obs.directionInPlan = !marked;
                } else {
                    // The converter writes the instrument's direction, negative ones too.
                    obs.R = v;
                }
                place = Z_PLACE;
            } else if (angle) {
                if (marked) {
                    ctx.report.lineNotTaken(line, "отрицателен зенитен ъгъл");
                    return;
                }
                obs.hasZ = v != 0.0;
                obs.Z = v;
                place = S_PLACE;
            } else {
                // "-" marks a horizontal distance in place of the slope one.
                (marked ? obs.hasD : obs.hasS) = v != 0.0;
                (marked ? obs.D : obs.S) = std::fabs(v);
                place = NO_PLACE;
            }
        }
        // A spoilt number where a value may still stand is a bad value.
        if (place != NO_PLACE && i < tokens.size() && looksNumeric(tokens[i].text)) {
            ctx.report.lineNotTaken(line, "грешно число", tokens[i].text);
            return;
        }
        if (systemLayout && values != 3) {
            ctx.report.lineNotTaken(line, "непълен ред");
            return;
        }
        int pointClass = -1;
        bool bad = false;
        obs.code = takeClassTags(raw, i < tokens.size() ? from[i] : raw.size(), ctx.options, pointClass, bad);
        if (bad) {
            ctx.report.lineNotTaken(line, "грешен клас на точката");
            return;
        }
        ctx.builder.addObservation(line, joinTokens(tokens, 0, vs), true, pointClass, obs);
    }

    // Levelling lines: backsight and point (the first line of a block) or the
    // point alone, the height difference [m], the distance [km] with five
    // decimals, and perhaps a code. The index of the distance, or size().
    static std::size_t levellingDistanceAt(const std::vector<Token>& tokens, std::size_t names) {
        // The height difference may be spoilt: the line is then refused for
        // it, its backsight still standing.
        for (std::size_t k = names + 1; k < tokens.size(); ++k)
            if (decimalsOf(tokens[k].text) == 5 && isDottedNumber(tokens[k].text) &&
                (isDottedNumber(tokens[k - 1].text) || looksNumeric(tokens[k - 1].text)))
                return k;
        return tokens.size();
    }

    static bool looksLikeLevelling(const std::vector<Token>& tokens) {
        return levellingDistanceAt(tokens, 2) < tokens.size();
    }

    // A sighting line (indented; values after Vs among levelling lines) where
    // a station or a levelling sight was due: the converter writes sightings
    // without a station line of their own (its station lines begin with the
    // name), and sightings among levelling lines. They belong to the station
    // before them, as in the keyword flavour.
    static bool indented(const TextLine& line) {
        return !line.text.empty() && (line.text[0] == ' ' || line.text[0] == '\t');
    }

    static bool looksLikeSighting(const TextLine& line, const std::vector<Token>& tokens) {
        if (!indented(line)) return false;
        const std::size_t vs = firstDotted(tokens);
        return vs + 1 < tokens.size() && isDottedNumber(tokens[vs + 1].text);
    }

    // A levelling sight has its distance in km with 5 decimals. A last line
    // cut short within it is no sighting: its second number, the height
    // difference, has 4 decimals where a sighting's Vs has 3.
    static bool sightingAmongLevelling(const TextLine& line, const std::vector<Token>& tokens) {
        if (levellingDistanceAt(tokens, 1) < tokens.size() || !looksLikeSighting(line, tokens)) return false;
        return line.terminated || decimalsOf(tokens[firstDotted(tokens)].text) == 3;
    }

    bool levellingValues(const TextLine& line, const std::vector<Token>& tokens, std::size_t at, Observation& obs) {
        double h = 0, km = 0;
        if (!parseNumber(tokens[at - 1].text, h)) {
            ctx.report.lineNotTaken(line, "грешно число", tokens[at - 1].text);
            return false;
        }
        parseNumber(tokens[at].text, km);
        if (km < 0) {
            ctx.report.lineNotTaken(line, "отрицателно разстояние");
            return false;
        }
        int pointClass = -1;
        bool bad = false;
        obs.code = takeClassTags(tokens, at + 1, ctx.options, pointClass, bad);
        if (bad) {
            ctx.report.lineNotTaken(line, "грешен клас на точката");
            return false;
        }
        obs.hasH = true;
        obs.h = h;
        obs.hasD = km > 0;
        obs.D = km * 1000.0;
        return true;
    }

    void readLevellingStart(const TextLine& line, const std::vector<Token>& tokens) {
        std::size_t at = levellingDistanceAt(tokens, 2);
        if (at >= tokens.size()) at = levellingDistanceAt(tokens, 1);  // the point's name empty
        std::string backsight;
        std::string point;
        // No distance found gives tokens.size(): in a line of three fields (a
        // sight without its distance, a note) that is 3, yet nothing is there.
        const bool found = at < tokens.size();
        if (found && at == 3) {
            backsight = tokens[0].text;
            point = tokens[1].text;
        } else if (found && line.text.size() > 17 && line.text[8] == ' ' && line.text[17] == ' ' &&
                   tokens[at - 1].offset > 17 && (at < 2 || tokens[at - 2].offset < 17)) {
            // Names with blanks: both are written in 8 columns, the height
            // difference after them (a longer name does not fit this way).
            backsight = trimBlanks(line.text.substr(0, 8));
            point = trimBlanks(line.text.substr(9, 8));
        }
        Observation obs;
        if (!backsight.empty() && point.empty()) {
            // The backsight stands; the sight without a name is not taken.
            ctx.builder.addStation(line, backsight, true, -1, 0.0);
            ctx.report.lineNotTaken(line, "липсва име на точка");
            return;
        }
        if (backsight.empty() || point.empty()) {
            ctx.report.lineNotTaken(line, line.terminated ? "непознат ред на нивелация" : "непълен ред");
            ctx.builder.stationNotTaken();
            return;
        }
        // The backsight stands whatever the sight's values, as in the keyword flavour.
        ctx.builder.addStation(line, backsight, true, -1, 0.0);
        if (levellingValues(line, tokens, at, obs)) ctx.builder.addObservation(line, point, true, -1, obs);
    }

    void readLevellingSight(const TextLine& line, const std::vector<Token>& tokens) {
        const std::size_t at = levellingDistanceAt(tokens, 1);
        Observation obs;
        if (at >= tokens.size()) {
            ctx.report.lineNotTaken(line, line.terminated ? "непознат ред на нивелация" : "непълен ред");
            return;
        }
        if (!levellingValues(line, tokens, at, obs)) return;
        ctx.builder.addObservation(line, joinTokens(tokens, 0, at - 1), true, -1, obs);
    }

    enum class LineKind { Station, LevellingStart, LevellingSight, Sighting };

    // The kind of a line, decided here alone. A block's first line that
    // begins with a name followed by a number with decimals is a station
    // (name, Vi, code), whatever its code holds, as is the converter's
    // stand-in "1   1" of sightings before any station: a levelling line follows
    // its backsight with the point's name, and its name-less form is
    // indented (the backsight in 8 columns). Within a block, a line with a
    // height difference and a distance in km is a levelling sight, unless
    // it is a sighting among levelling lines.
    LineKind lineKind(const TextLine& line, const std::vector<Token>& tokens, bool blockStart,
                      bool levellingBlock) const {
        // A name, then a height difference and kilometres.
        const bool oneName = tokens.size() > 2 && levellingDistanceAt(tokens, 1) == 2;
        if (blockStart) {
            long whole = 0;
            const bool dummy = tokens.size() == 2 && parseInteger(tokens[1].text, whole);  // "1   1"
            if (!indented(line) && tokens.size() >= 2 && (isDottedNumber(tokens[1].text) || dummy))
                return LineKind::Station;
            if (levellingFile || looksLikeLevelling(tokens) || (indented(line) && oneName))
                return LineKind::LevellingStart;
            if (indented(line) && !isDottedNumber(tokens[0].text)) return LineKind::Sighting;
            return LineKind::Station;
        }
        if (levellingBlock ? !sightingAmongLevelling(line, tokens) : oneName)
            return LineKind::LevellingSight;  // after a station line it belongs to that station
        return LineKind::Sighting;
    }

    void read(const std::vector<TextLine>& lines) {
        std::size_t n = 1;  // line 1 is the object line
        bool headerDone = false;
        bool blockStart = true;
        bool levellingBlock = false;
        for (; n < lines.size() && !ctx.builder.stopped(); ++n) {
            const TextLine& line = lines[n];
            std::vector<Token> tokens = splitTokens(line.text);
            if (tokens.empty()) continue;
            if (!headerDone) {
                if (n == 1 && readParams(line, tokens)) continue;
                if (isCaption(tokens)) {
                    if (captionIsLevelling(tokens)) levellingFile = true;
                    continue;
                }
                headerDone = true;
            }
            // An instrument line stands between the blocks.
            if (blockStart && readInstrumentLine(line, tokens, ctx)) continue;
            const bool blockEnd = tokens.back().text == "*";
            if (blockEnd) tokens.pop_back();
            if (!tokens.empty()) {
                const LineKind kind = lineKind(line, tokens, blockStart, levellingBlock);
                if (blockStart) levellingBlock = kind == LineKind::LevellingStart;
                blockStart = false;
                switch (kind) {
                case LineKind::Station: readStation(line, tokens); break;
                case LineKind::LevellingStart: readLevellingStart(line, tokens); break;
                case LineKind::LevellingSight: readLevellingSight(line, tokens); break;
                case LineKind::Sighting: readObservation(line, tokens); break;
                }
            }
            if (blockEnd) blockStart = true;
        }
    }
};

}  // namespace

void readNumericDpi(const std::vector<TextLine>& lines, DpiContext& ctx) {
    NumericReader reader{ctx};
    reader.read(lines);
}

}  // namespace impxd
