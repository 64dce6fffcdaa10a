#include "impxd/DpiReaders.h"

#include <cstring>

namespace impxd {

namespace {

// Keywords that carry one number. The writers may glue a wide number to its
// keyword ("S12345.678", "Vs12.345", "h-123.4567").
struct ValueKey {
    const char* key;
    int decimals;  // what the writers print; checked on a cut last line
};
const ValueKey kObservationKeys[] = {{"Vs", 3}, {"R", 4}, {"Z", 4}, {"S", 3}, {"D", 3}, {"h", 3}};

// Index into kObservationKeys of a keyword token (exact, or glued to its
// number, which then goes to `glued`); -1 otherwise.
int observationKey(const std::string& token, std::string& glued) {
    glued.clear();
    for (int k = 0; k < 6; ++k) {
        const std::size_t len = std::strlen(kObservationKeys[k].key);
        if (token.compare(0, len, kObservationKeys[k].key) != 0) continue;
        if (token.size() == len) return k;
        if (isDottedNumber(token.substr(len))) {
            glued = token.substr(len);
            return k;
        }
    }
    return -1;
}

bool isViKey(const std::string& token, std::string& glued) {
    glued.clear();
    if (token == "Vi") return true;
    if (token.compare(0, 2, "Vi") == 0 && isDottedNumber(token.substr(2))) {
        glued = token.substr(2);
        return true;
    }
    return false;
}

bool isTag(const std::string& token, const MeasureOptions& options) {
    int cls = 0;
    return parseClassTag(token, options.classCode, cls) || parseClassTag(token, "KL", cls);
}

// Ends a point name: a keyword with its number, "Cd", "Nt", "Vi" or a tag.
bool endsName(const std::vector<Token>& tokens, std::size_t i, const MeasureOptions& options) {
    const std::string& t = tokens[i].text;
    if (t == "Cd" || t == "Nt" || isTag(t, options)) return true;
    std::string glued;
    const bool key = observationKey(t, glued) >= 0 || isViKey(t, glued);
    if (!key) return false;
    if (!glued.empty()) return true;
    if (i + 1 >= tokens.size()) return false;
    // Followed by something written as a number, even a spoilt one.
    const char c = tokens[i + 1].text[0];
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
}

// A point named "Nt" or "Cd": the name is followed by a keyword with its
// value (Vi, Vs, or the h and D of a levelling line), or at a station by
// the "Nt" of its sighting, where a keyword "Nt" or "Cd" would be followed by
// a name or a code.
bool keywordNamed(const std::vector<Token>& tokens, std::size_t i, bool station) {
    if (i + 1 >= tokens.size()) return false;
    const std::string& next = tokens[i + 1].text;
    if (station && next == "Nt") return true;
    std::string glued;
    if (!isViKey(next, glued) && observationKey(next, glued) < 0) return false;
    return !glued.empty() || (i + 2 < tokens.size() && isDottedNumber(tokens[i + 2].text));
}

// No name stands at tokens[i]: a keyword with its value ("Vi 1.540", "R
// 12.3456"; values are written with decimals, names end in whole numbers,
// so "R 5" stays a name) or "Cd", "Nt" (unless a point is named so).
bool nameMissing(const std::vector<Token>& tokens, std::size_t i, bool station) {
    const std::string& t = tokens[i].text;
    if (t == "Cd" || t == "Nt") return !keywordNamed(tokens, i, station);
    std::string glued;
    if (observationKey(t, glued) < 0 && !isViKey(t, glued)) return false;
    return !glued.empty() || (i + 1 < tokens.size() && isDottedNumber(tokens[i + 1].text));
}

// The class tag at tokens[i] ("KL3", or "KL" and the class apart); i moves
// past what it used. False when the class is missing or out of range.
bool takeTag(const std::vector<Token>& tokens, std::size_t& i, const MeasureOptions& options, int& pointClass) {
    std::size_t end = i + 1;
    long value = 0;
    if (tokens[i].text.size() == options.classCode.size() && end < tokens.size() &&
        parseInteger(tokens[end].text, value))
        ++end;
    const std::vector<Token> tag(tokens.begin() + static_cast<long>(i), tokens.begin() + static_cast<long>(end));
    bool bad = false;
    takeClassTags(tag, 0, options, pointClass, bad);
    i = end - 1;
    return !bad;
}

// The number of a keyword at tokens[i]: glued to it or the next token.
bool keywordValue(const std::vector<Token>& tokens, std::size_t& i, const std::string& glued, std::string& text,
                  double& value) {
    if (!glued.empty()) {
        text = glued;
    } else {
        if (i + 1 >= tokens.size()) return false;
        text = tokens[++i].text;
    }
    return parseNumber(text, value);
}

// The observation whose name begins at tokens[i]; i is past "Nt".
void readObservation(const TextLine& line, const std::vector<Token>& tokens, std::size_t i, DpiContext& ctx) {
    const MeasureOptions& options = ctx.options;
    if (i >= tokens.size() || nameMissing(tokens, i, false)) {
        ctx.report.lineNotTaken(line, "липсва име на точка");
        return;
    }
    const std::size_t nameStart = i++;
    while (i < tokens.size() && !endsName(tokens, i, options)) ++i;
    const std::string name = joinTokens(tokens, nameStart, i);

    Observation obs;
    bool seen[6] = {};
    std::size_t at[6] = {};
    int pointClass = -1;
    for (; i < tokens.size(); ++i) {
        const std::string& t = tokens[i].text;
        std::string glued;
        const int k = observationKey(t, glued);
        if (k >= 0) {
            std::string text;
            double v = 0;
            if (!keywordValue(tokens, i, glued, text, v)) {
                ctx.report.lineNotTaken(line, "грешно число след", t);
                return;
            }
            if (seen[k]) {
                ctx.report.lineNotTaken(line, "повторена стойност", t);
                return;
            }
            if (!line.terminated && decimalsOf(text) < kObservationKeys[k].decimals) {
                ctx.report.lineNotTaken(line, "непълен ред");
                return;
            }
            seen[k] = true;
            at[k] = i;
            switch (k) {
            case 0: obs.hasVs = true; obs.Vs = v; break;
            case 1: obs.hasR = true; obs.R = v; break;
            case 2: obs.hasZ = true; obs.Z = v; break;
            case 3: obs.hasS = v != 0.0; obs.S = v; break;
            case 4: obs.hasD = v != 0.0; obs.D = v; break;
            default: obs.hasH = true; obs.h = v; break;
            }
            continue;
        }
        if (t == "Cd") {
            bool bad = false;
            obs.code = takeClassTags(tokens, i + 1, options, pointClass, bad);
            if (bad) {
                ctx.report.lineNotTaken(line, "грешен клас на точката");
                return;
            }
            break;
        }
        if (isTag(t, options)) {
            if (!takeTag(tokens, i, options, pointClass)) {
                ctx.report.lineNotTaken(line, "грешен клас на точката", t);
                return;
            }
            continue;
        }
        ctx.report.lineNotTaken(line, "непознат текст", t);
        return;
    }
    // The converter writes a levelling sight with fixed fillers in a fixed
    // order, "Vs 0.000  Z 100.0000  h ... D ...", D always: no zenith angle
    // or signal height was measured, and a zenith angle would make the
    // trigonometric levelling replace the measured height difference. A
    // measured sighting comes in another order (the program's own export
    // writes Z before Vs, the converter's sightings D, when they have one,
    // before h) and keeps its zenith angle and signal height.
    const bool levellingOrder = at[0] < at[2] && at[2] < at[5] && seen[4] && at[5] < at[4];
    const bool levellingFillers = obs.hasZ && obs.Z == 100.0 && obs.hasVs && obs.Vs == 0.0 && levellingOrder;
    if (obs.hasH && levellingFillers && !obs.hasR && !obs.hasS) {
        obs.hasZ = false;
        obs.Z = 0.0;
        obs.hasVs = false;
        obs.Vs = 0.0;
    }
    ctx.builder.addObservation(line, name, false, pointClass, obs);
}

void readStation(const TextLine& line, const std::vector<Token>& tokens, DpiContext& ctx) {
    const MeasureOptions& options = ctx.options;
    std::size_t i = 1;
    if (i >= tokens.size() || nameMissing(tokens, i, true)) {
        ctx.report.lineNotTaken(line, "липсва име на станцията");
        ctx.builder.stationNotTaken();
        return;
    }
    const std::size_t nameStart = i++;
    while (i < tokens.size() && !endsName(tokens, i, options)) ++i;
    const std::string name = joinTokens(tokens, nameStart, i);

    double Vi = 0.0;
    bool seenVi = false;
    int pointClass = -1;
    std::size_t sight = 0;  // index of an "Nt" that continues the line
    for (; i < tokens.size(); ++i) {
        const std::string& t = tokens[i].text;
        std::string glued;
        if (isViKey(t, glued)) {
            std::string text;
            if (seenVi || !keywordValue(tokens, i, glued, text, Vi)) {
                ctx.report.lineNotTaken(line, seenVi ? "повторена стойност" : "грешно число след", "Vi");
                ctx.builder.stationNotTaken();
                return;
            }
            seenVi = true;
            continue;
        }
        if (t == "Nt") {
            sight = i;
            break;
        }
        bool bad = false;
        if (t == "Cd") {
            // A station code is not kept; a class tag in it counts.
            std::size_t end = i + 1;
            while (end < tokens.size() && tokens[end].text != "Nt") ++end;
            const std::vector<Token> code(tokens.begin() + static_cast<long>(i) + 1,
                                          tokens.begin() + static_cast<long>(end));
            takeClassTags(code, 0, options, pointClass, bad);
            i = end - 1;
            if (!bad) continue;
        } else if (isTag(t, options)) {
            bad = !takeTag(tokens, i, options, pointClass);
            if (!bad) continue;
        }
        ctx.report.lineNotTaken(line, bad ? "грешен клас на точката" : "непознат текст", t);
        ctx.builder.stationNotTaken();
        return;
    }
    ctx.builder.addStation(line, name, false, pointClass, Vi);
    if (sight > 0) readObservation(line, tokens, sight + 1, ctx);
}

struct ParamKey {
    const char* key;
    bool integer;
    std::size_t offset;
};
const ParamKey kParamKeys[] = {
    {"Klasp", true, offsetof(NetworkParams, Klasp)}, {"Mr", false, offsetof(NetworkParams, Mr)},
    {"a", false, offsetof(NetworkParams, a)},         {"b", false, offsetof(NetworkParams, b)},
    {"c", false, offsetof(NetworkParams, c)},         {"tci", false, offsetof(NetworkParams, tci)},
    {"tcs", false, offsetof(NetworkParams, tcs)},     {"Klasv", true, offsetof(NetworkParams, Klasv)},
    {"Mz", false, offsetof(NetworkParams, Mz)},       {"tvi", false, offsetof(NetworkParams, tvi)},
    {"tvs", false, offsetof(NetworkParams, tvs)},     {"mdh", false, offsetof(NetworkParams, mdh)},
};

void readParams(const TextLine& line, const std::vector<Token>& tokens, DpiContext& ctx) {
    NetworkParams p = ctx.params;
    for (std::size_t i = 1; i < tokens.size(); i += 2) {
        const ParamKey* key = nullptr;
        for (const ParamKey& k : kParamKeys)
            if (tokens[i].text == k.key) key = &k;
        if (!key) {
            ctx.report.lineNotTaken(line, "непознат параметър", tokens[i].text);
            return;
        }
        double v = 0;
        long n = 0;
        if (i + 1 >= tokens.size() ||
            (key->integer ? !parseInteger(tokens[i + 1].text, n) : !parseNumber(tokens[i + 1].text, v))) {
            ctx.report.lineNotTaken(line, "грешно число след", tokens[i].text);
            return;
        }
        char* field = reinterpret_cast<char*>(&p) + key->offset;
        if (key->integer) {
            const std::int32_t value = static_cast<std::int32_t>(n);
            std::memcpy(field, &value, sizeof value);
        } else {
            const float value = static_cast<float>(v);
            std::memcpy(field, &value, sizeof value);
        }
    }
    ctx.params = p;
    ctx.paramsFound = true;
}

bool isKeywordStart(const std::string& t) { return t == "Parm" || t == "Stn" || t == "Nt"; }

// A line of the keyword flavour: it starts with "Parm", "Stn" or "Nt" and
// does not read as a numeric line of a point so named. A numeric line
// follows the name with a value written with decimals (Vi, Vs) or, on a
// levelling line, with a second name and numbers only; a keyword line
// follows it with a name and keywords.
bool isKeywordLine(const std::vector<Token>& tokens) {
    if (tokens.empty() || !isKeywordStart(tokens[0].text)) return false;
    if (tokens.size() < 2) return true;
    if (isDottedNumber(tokens[1].text)) return false;
    // "Parm" names its first parameter; else it is a point so named.
    if (tokens[0].text == "Parm") {
        for (const ParamKey& k : kParamKeys)
            if (tokens[1].text == k.key) return true;
        return false;
    }
    for (std::size_t i = 2; i < tokens.size(); ++i) {
        const std::string& t = tokens[i].text;
        std::string glued;
        if (t == "Nt" || t == "Cd" || isViKey(t, glued) || observationKey(t, glued) >= 0) return true;
    }
    return false;
}

}  // namespace

bool isKeywordDpi(const std::vector<TextLine>& lines) {
    for (const TextLine& line : lines) {
        if (isKeywordLine(splitTokens(line.text))) return true;
    }
    return false;
}

void readKeywordDpi(const std::vector<TextLine>& lines, DpiContext& ctx) {
    for (std::size_t n = 0; n < lines.size() && !ctx.builder.stopped(); ++n) {
        const TextLine& line = lines[n];
        const std::vector<Token> tokens = splitTokens(line.text);
        if (tokens.empty()) continue;
        const std::string& first = tokens[0].text;
        if (n == 0 && !isKeywordStart(first)) continue;  // the object line
        if (first == "Parm") readParams(line, tokens, ctx);
        else if (first == "Stn") readStation(line, tokens, ctx);
        else if (first == "Nt") readObservation(line, tokens, 1, ctx);
        else if (readInstrumentLine(line, tokens, ctx)) continue;
        else if (first == "Cd") ctx.report.lineNotTaken(line, "код без измерване");
        else ctx.report.lineNotTaken(line, "непознат ред");
    }
}

std::string takeClassTags(const std::vector<Token>& tokens, std::size_t from, const MeasureOptions& options,
                          int& pointClass, bool& bad) {
    std::string code;
    for (std::size_t i = from; i < tokens.size(); ++i) {
        const std::string& t = tokens[i].text;
        int cls = -1;
        const bool tag = parseClassTag(t, options.classCode, cls);
        if (!tag && !parseClassTag(t, "KL", cls)) {
            if (!code.empty()) code += ' ';
            code += t;
            continue;
        }
        if (!options.classCheck) continue;  // classes not wanted: the tag is dropped
        if (!tag) {                          // the default tag when another code is set
            if (!code.empty()) code += ' ';
            code += t;
            continue;
        }
        long value = -1;
        if (cls < 0 && t.size() == options.classCode.size() && i + 1 < tokens.size() &&
            parseInteger(tokens[i + 1].text, value) && value >= 0 && value <= 20) {
            cls = static_cast<int>(value);
            ++i;
        }
        if (cls < 0) bad = true;
        else if (pointClass < 0) pointClass = cls;
    }
    return code;
}

}  // namespace impxd
