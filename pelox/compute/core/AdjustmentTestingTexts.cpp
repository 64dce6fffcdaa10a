// The texts of an adjustment's self-test: listing lines, protocol lines and
// the warning box (cp1251).
#include "pelox/compute/core/AdjustmentTesting.h"

#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/ProjectStore.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace adjtest {

namespace {

const char* kindName(Kind kind) {
    switch (kind) {
    // Converted to cp1251 here, so callers pass the result straight to a format; verdictLine below
    // leaves that step to its caller.
    case Kind::Direction: return cp1251::lit("посока");
    case Kind::Distance: return cp1251::lit("дължина");
    case Kind::HeightDiff: return cp1251::lit("превишение");
    }
    return "";
}

// Matches the units Residual::v is kept in: cc for a direction, mm for a distance or a height
// difference. Print it only beside v, since w has no unit.
const char* unitOf(Kind kind) { return kind == Kind::Direction ? "[cc]" : "[mm]"; }

// Follows the scale that finish() chose: tau where the residuals were divided by Me, w where by
// the a-priori error. Ask the table that holds the residual, because observations and readings can
// differ.
const char* symbol(const OutlierTest& t) { return t.usesTau() ? "tau" : "w"; }

std::string name(const ProjectStore& s, int row) { return stnName(s, row); }

// "посока пт1(3) - пт5(5): v = 52.1[cc], w = 6.12", a reading
// "посока пт1(3) - пт5(5), серия 2: d = 25.0[cc], w = 8.33".
std::string observationText(const ProjectStore& s, const OutlierTest& t, const Residual& r) {
    // A set number above 0 marks a single reading. Its symbol is fixed as w because Report::finish
    // turns TooLarge into Agrees for the readings, so they are never scaled with Me.
    if (r.set > 0)
        return cp1251::format("%s %s - %s, серия %d: d = %.1lf%s, w = %.2lf", kindName(r.kind),
                              name(s, r.station).c_str(), name(s, r.target).c_str(), r.set, r.v, unitOf(r.kind), r.w);
    // The strings behind c_str() are temporaries that live to the end of this statement, long
    // enough for the format call. Storing the pointers first would leave them dangling.
    return cp1251::format("%s %s - %s: v = %.1lf%s, %s = %.2lf", kindName(r.kind), name(s, r.station).c_str(),
                          name(s, r.target).c_str(), r.v, unitOf(r.kind), symbol(t), r.w);
}

// Returns the literal unconverted: setsListing passes it through cp1251::lit. Any other caller
// must do the same before mixing it with cp1251 text.
const char* verdictLine(Verdict v) {
    switch (v) {
    case Verdict::Agrees: return "съгласува се";
    case Verdict::TooLarge: return "над интервала";
    case Verdict::TooSmall: return "под интервала";
    case Verdict::NotPossible: break;
    }
    return "";
}

// The rows of a table of standardised residuals, the largest first: "*"
// beyond the value of one observation, "!" beyond the network value.
std::string residualRows(const ProjectStore& s, const OutlierTest& o, bool readings) {
    std::string t;
    // Only the first ordered() entries are sorted, so a row beyond them must not be shown as one
    // of the largest. With 14 flagged of 40, ordered() is 14 and 10 rows are listed; with 6
    // residuals in all, 6 are.
    const int listed = std::min(o.ordered(), LISTED_RESIDUALS);
    for (int i = 0; i < listed; ++i) {
        const Residual& e = o.residuals()[static_cast<size_t>(i)];
        // The set column exists only for readings. An empty string otherwise lets one row format
        // serve both tables.
        const std::string set = readings ? cp1251::format("%6d", e.set) : std::string();
        // The widths repeat those of the two headings in setsListing and listingText and must
        // change with them. They count bytes, which equal letters in cp1251, so names must be
        // converted before padding.
        t += cp1251::format("       %11s  %11s  %-11s%s%9.1lf%4s%8.2lf %s %s\n", name(s, e.station).c_str(),
                            name(s, e.target).c_str(), kindName(e.kind), set.c_str(), e.v, unitOf(e.kind), e.w,
                            o.isFlagged(e) ? "*" : " ", o.isNetworkFlagged(e) ? "!" : " ");
    }
    return t;
}

// The counts come from finish() and cover the whole table, not just the listed rows. Neither
// includes the other by rule: for a family of 10 the normal network value is about 3.02, below the
// 3.29 of one observation, so a row can carry "!" without "*".
std::string countLines(const OutlierTest& o) {
    return cp1251::format("     Над критичната стойност за едно измерване (*): %d;"
                          " над тази за цялата мрежа (!): %d\n",
                          o.flagged(), o.networkFlagged());
}

// Which value the box follows and why, after the table's title.
std::string networkValueLines(const OutlierTest& o) {
    // The network value grows with the family. For 100 tests the Sidak share is 1 - 0.975^(1/100),
    // about 0.00025, which gives a normal value of about 3.66. The family counts observations and
    // readings together, so it can exceed the rows of this table. The percentages print as 2.5 and
    // 5.
    return cp1251::format("     Критична стойност за цялата мрежа %.2lf (отбелязана с !, по нея е съобщението):\n"
                          "       на чисти данни някоя от %d-те нормирани поправки я надхвърля с вероятност\n"
                          "       %.1lf%% (Шидак); заедно с горната граница на глобалния тест - %.0lf%%.\n",
                          o.networkCritical(), o.family(), NETWORK_ALPHA * 100.0, (1.0 - GLOBAL_LEVEL) * 100.0);
}

std::string setsListing(const ProjectStore& s, const Report& r, UnitNames names) {
    const SetScatter& sc = r.sets;
    const GlobalTest& g = sc.global;
    // An empty result lets listingText append this part without asking whether there were repeated
    // sets.
    if (g.verdict == Verdict::NotPossible) return "";
    std::string t = cp1251::format("\n     Разсейване на сериите около средните им стойности:\n");
    t += cp1251::format("       Me на единичния отчет = %.1lf%s     Me/%s = %.2lf     степени на свобода = %d\n", g.Me,
                        names.unit, names.apriori, g.ratio, g.dof);
    // This is the sets' own verdict. Report::finish softens TooLarge only in a copy, so a scatter
    // above its interval is still stated here although the readings were tested with the a-priori
    // error.
    t += cp1251::format("       Доверителен интервал на Me/%s:  %.2lf - %.2lf  --> %s\n", names.apriori, g.low, g.high,
                        cp1251::lit(verdictLine(g.verdict)));
    const OutlierTest& o = sc.readings;
    if (o.residuals().empty()) return t;
    // With an a-priori error of 10 cc, k = 3 and p = 3, the divisor is 10 * sqrt(2/3) = 8.16, so d
    // = 25 cc gives w = 3.06.
    t += cp1251::format("     Отклонения d на отчетите от средните, w = d / (%s.sqrt((k-1)/p)):\n", names.apriori);
    t += cp1251::format("       %11s  %11s  %-11s%6s%9s%4s%8s\n", cp1251::lit("Станция"), cp1251::lit("Цел"),
                        cp1251::lit("Вид"), cp1251::lit("Серия"), "d", "", "w");
    t += residualRows(s, o, true);
    t += countLines(o);
    return t;
}

// Each line of `text` behind `indent`.
std::string indented(const std::string& text, const char* indent) {
    std::string t;
    for (size_t at = 0; at < text.size();) {
        // Each piece keeps its own newline, so "a\nb\n" becomes two indented lines with no stray
        // indent after the last.
        const size_t end = text.find('\n', at);
        t += indent + text.substr(at, end == std::string::npos ? std::string::npos : end + 1 - at);
        // Must leave before the step below: npos + 1 wraps to 0 and the loop would start over
        // without end.
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return t;
}

bool isGiven(const ProjectStore& s, int row, UnitNames names) {
    // Valid rows run from 1 to networkPointCount - 1. The check has to come before Stn is indexed.
    if (row < 1 || row >= s.networkPointCount) return false;
    // The levelling tells a given benchmark by a height class number below the network's Klasv;
    // the plan network keeps its given points in the rows before firstNewPoint.
    return names.heights ? s.Stn[row].heightClass < s.params.Klasv : row < s.firstNewPoint;
}

// The marked observations and readings, the worst first.
std::vector<const Residual*> marked(const Report& r) {
    // The pointers lead into the vectors of `r`, so they hold only while the report lives and its
    // residuals are neither added to nor sorted again.
    std::vector<const Residual*> m;
    for (const OutlierTest* o : {&r.outliers, &r.sets.readings})
        for (int i = 0; i < o->ordered(); ++i) {
            // Looking at ordered() entries is enough: finish() makes it at least networkFlagged(),
            // and the flagged ones have the largest |w|, so they stand in that front part.
            const Residual& e = o->residuals()[static_cast<size_t>(i)];
            if (o->isNetworkFlagged(e)) m.push_back(&e);
        }
    // Each table is sorted by itself, not the two joined: observations 6.1 and 4.2 followed by a
    // reading 5.0 become 6.1, 5.0, 4.2. On equal values the observation stays first.
    std::stable_sort(m.begin(), m.end(), [](const Residual* a, const Residual* b) { return std::fabs(a->w) > std::fabs(b->w); });
    return m;
}

// Tells the table by address, so `e` must point at the element inside `r`; a copy of a reading
// would be taken for an observation. The result decides the symbol in observationText.
const OutlierTest& ownerOf(const Report& r, const Residual* e) {
    const auto& v = r.sets.readings.residuals();
    return !v.empty() && e >= v.data() && e < v.data() + v.size() ? r.sets.readings : r.outliers;
}

// The given points among the stations and targets of the named observations.
std::string givenPoints(const ProjectStore& s, const std::vector<const Residual*>& named, UnitNames names) {
    // Holds each row once, in order of first appearance, so the points of the worst observation
    // are named first.
    std::vector<int> rows;
    for (const Residual* e : named)
        for (int row : {e->station, e->target})
            if (isGiven(s, row, names) && std::find(rows.begin(), rows.end(), row) == rows.end()) rows.push_back(row);
    std::string t;
    // At most four names, to keep the line short; further ones are dropped without a mark.
    for (size_t i = 0; i < rows.size() && i < 4; ++i) t += (i ? ", " : "") + name(s, rows[i]);
    return t;
}

// The errors of unit weight the preliminary processing estimated, as the
// values to set.
std::string estimatesLines(const Report& r, UnitNames names);

// Me far below its interval: the tests cannot see, and what to set.
std::string blindLines(const Report& r, UnitNames names) {
    // Callers ask r.blind() first, since the wording states its outcome as fact. With a lower
    // bound of 0.70 the limit is 0.35, so a ratio of 0.20 brings this text and 0.40 does not.
    const GlobalTest& g = r.global;
    return cp1251::format("Тестовете на изравнението не могат да открият груби грешки:\n"
                          "Me/%s = %.2lf е далеч под доверителния интервал %.2lf - %.2lf.\n"
                          "Априорните грешки са над два пъти по-големи от тези на данните,\n"
                          "и грешка от няколко пъти тяхната минава незабелязана.\n",
                          names.apriori, g.ratio, g.low, g.high) +
           estimatesLines(r, names);
}

std::string estimatesLines(const Report& r, UnitNames names) {
    const DataEstimates& e = r.estimates;
    const GlobalTest& g = r.global;
    std::string t;
    // An estimate of 0 means there was no data for it. The distance constant is offered only along
    // with a unit-weight estimate.
    if (e.unitWeight > 0.0) {
        t += cp1251::format("Pogi оцени от същите данни (Pogi.lis): %s = %.1lf%s", names.apriori, e.unitWeight, names.unit);
        if (e.distance > 0.0) t += cp1251::format(", a = %.1lf[mm]", e.distance);
        t += cp1251::format(";\nзададени са %s = %.1lf%s. Задайте оценените стойности\n", names.apriori, g.apriori,
                            names.unit);
        // The remaining a-priori errors are to shrink by the same factor, which keeps the
        // proportions of the weights: an estimate of 2.5 against a set 10.0 gives 0.25. The
        // divisor is positive because globalTest reaches a verdict only for a positive a-priori
        // error.
        t += cp1251::format("(останалите априорни грешки - в отношение %.2lf).\n", e.unitWeight / g.apriori);
    } else {
        t += cp1251::format("Pogi няма оценка от многократни измервания; по изравнението\n"
                            "априорните грешки са около %.2lf пъти по-малки от зададените.\n",
                            g.ratio);
    }
    return t;
}

}  // namespace

std::string listingText(const ProjectStore& s, const Report& r, UnitNames names) {
    const GlobalTest& g = r.global;
    // Holds whichever symbol the adjustment uses, so for the levelling it is "m0" despite the
    // variable's name.
    const char* Mr = names.apriori;
    std::string t;
    // Without a verdict the ratio and the interval were never computed and finish() has emptied
    // the residuals, so only the degrees of freedom can be reported.
    if (g.verdict == Verdict::NotPossible) {
        t += cp1251::format("\n     Глобален тест на изравнението: няма свръх измервания (n-u = %d),\n"
                            "     тестът не може да се направи.\n",
                            g.dof);
        return t;
    }
    t += cp1251::format("\n     Глобален тест на изравнението (доверителна вероятност %.0lf%%):\n", GLOBAL_LEVEL * 100.0);
    // Tells the reader why this Me differs from the one printed above it by the adjustment.
    if (r.averagesOnly)
        t += cp1251::format("       Me на осреднените измервания (без разсейването на сериите) = %.1lf%s\n", g.Me,
                            names.unit);
    t += cp1251::format("       Me/%s = %.2lf     %s = %.1lf%s     степени на свобода n-u = %d\n", Mr, g.ratio, Mr,
                        g.apriori, names.unit, g.dof);
    t += cp1251::format("       Доверителен интервал на Me/%s:  %.2lf - %.2lf\n", Mr, g.low, g.high);
    switch (g.verdict) {
    case Verdict::Agrees:
        t += cp1251::format("       --> Me се съгласува с априорната грешка %s.\n", Mr);
        break;
    case Verdict::TooLarge:
        // The phrase for a moved point is stored as UTF-8 and needs converting. The symbol and the
        // unit are plain ASCII and go in as they are.
        t += cp1251::format("       --> Me е над интервала: измерванията противоречат на априорните грешки\n"
                            "           (груба грешка, %s или твърде малки априорни грешки)!\n",
                            cp1251::lit(names.movedGiven));
        break;
    case Verdict::TooSmall:
        t += cp1251::format("       --> Me е под интервала: априорните грешки изглеждат твърде песимистични.\n");
        // TooSmall alone is only a remark; the longer warning needs the ratio under half of the
        // lower bound.
        if (r.blind()) t += indented(blindLines(r, names), "           ");
        break;
    case Verdict::NotPossible: break;
    }

    const OutlierTest& o = r.outliers;
    // Happens when no observation reached MIN_REDUNDANCY. The readings are tested by themselves
    // and may still have a table, so the sets' part follows here too.
    if (o.residuals().empty()) {
        t += cp1251::format("\n     Няма измервания с контрол за нормирани поправки.\n");
        return t + setsListing(s, r, names);
    }
    // The heading must name the divisor finish() really used, or the printed v and w could not be
    // checked against each other.
    if (o.usesTau())
        t += cp1251::format("\n     Нормирани поправки по Поуп tau = v / (Me.sqrt(Qvv)), критична стойност %.2lf (alfa = %g):\n",
                            o.critical(), OBSERVATION_ALPHA);
    else
        t += cp1251::format("\n     Нормирани поправки w = v / (%s.sqrt(Qvv)), критична стойност %.2lf (alfa = %g):\n", Mr,
                            o.critical(), OBSERVATION_ALPHA);
    t += networkValueLines(o);
    t += cp1251::format("       %11s  %11s  %-11s%9s%4s%8s\n", cp1251::lit("Станция"), cp1251::lit("Цел"),
                        cp1251::lit("Вид"), "v", "", symbol(o));
    // For example v = 28 cc with Mr = 10 cc and Qvv = 0.64 gives w = 28 / (10 * 0.8) = 3.50: above
    // 3.29 and so "*", but without "!" in a family of 100, whose value is about 3.66.
    t += residualRows(s, o, false);
    t += countLines(o);
    return t + setsListing(s, r, names);
}

std::string protocolText(const ProjectStore& s, const Report& r, UnitNames names) {
    const GlobalTest& g = r.global;
    if (g.verdict == Verdict::NotPossible)
        return cp1251::format("            Глобален тест: няма свръх измервания (n-u = %d) - не може да се направи\n",
                              g.dof);
    // Each text is converted where it is assigned, so the format below takes the pointer without
    // another conversion.
    const char* verdict = "";
    switch (g.verdict) {
    case Verdict::Agrees: verdict = cp1251::lit("съгласува се"); break;
    case Verdict::TooLarge: verdict = cp1251::lit("над интервала - измерванията противоречат на априорните грешки!"); break;
    case Verdict::TooSmall: verdict = cp1251::lit("под интервала - априорните грешки изглеждат твърде песимистични"); break;
    case Verdict::NotPossible: break;
    }
    std::string t = cp1251::format("            Глобален тест: Me/%s = %.2lf, интервал %.2lf - %.2lf (%.0lf%%, n-u = %d) --> %s\n",
                                   names.apriori, g.ratio, g.low, g.high, GLOBAL_LEVEL * 100.0, g.dof, verdict);
    // Joins observations and readings, so the count below can exceed outliers.networkFlagged() and
    // the worst one may be a reading.
    const std::vector<const Residual*> worst = marked(r);
    if (!worst.empty())
        t += cp1251::format("            Над критичната стойност за цялата мрежа %.2lf: %d; най-голяма:\n"
                            "              %s\n",
                            r.outliers.networkCritical(), static_cast<int>(worst.size()),
                            observationText(s, ownerOf(r, worst.front()), *worst.front()).c_str());
    if (r.blind()) t += indented(blindLines(r, names), "            ");
    return t;
}

std::string blindBoxText(const Report& r, UnitNames names) {
    // boxText carries the same warning when it comes, so for one report at most one of the two
    // boxes has text.
    if (!r.blind() || r.boxed()) return "";
    return blindLines(r, names) + cp1251::format("Резултатите от изравнението са запазени.\n");
}

std::string boxText(const ProjectStore& s, const Report& r, UnitNames names) {
    if (!r.boxed()) return "";
    const GlobalTest& g = r.global;
    const OutlierTest& o = r.outliers;
    // If this is false, boxed() was true because of a value beyond the network limit, so `worst`
    // has at least one entry in the else branch below.
    const bool tooLarge = g.verdict == Verdict::TooLarge;
    const std::vector<const Residual*> worst = marked(r);
    std::string t;
    if (tooLarge) {
        t += cp1251::format("Глобалният тест на изравнението не е издържан:\n"
                            "Me/%s = %.2lf е над доверителния интервал %.2lf - %.2lf\n"
                            "(доверителна вероятност %.0lf%%, n-u = %d).\n"
                            "Измерванията противоречат на априорните грешки: груба грешка,\n"
                            "%s или твърде малки априорни грешки.\n",
                            names.apriori, g.ratio, g.low, g.high, GLOBAL_LEVEL * 100.0, g.dof,
                            cp1251::lit(names.movedGiven));
    } else {
        t += cp1251::format("Възможна груба грешка: %d с нормирана поправка над критичната\n"
                            "стойност за цялата мрежа %.2lf (на чисти данни някоя от %d-те\n"
                            "я надхвърля с вероятност %.1lf%%).\n",
                            static_cast<int>(worst.size()), o.networkCritical(), o.family(), NETWORK_ALPHA * 100.0);
    }
    t += cp1251::format("Резултатите от изравнението са запазени.\n");

    // The worst first. Where none passes the network value (a gross error
    // that Me carries spreads over its neighbours), the largest still point
    // to where the contradiction lies.
    std::vector<const Residual*> named(worst.begin(), worst.begin() + std::min<size_t>(worst.size(), BOXED_RESIDUALS));
    // Three cases: up to five marked values, or without any the largest three, or no list at all
    // where no observation could be tested.
    if (!worst.empty()) {
        t += cp1251::format("\nНад критичната стойност %.2lf, най-големите първи:\n", o.networkCritical());
    } else if (o.ordered() > 0) {
        // Reached only when the global test failed upward. These are taken from the observations
        // alone, and with just two ordered residuals both are named.
        for (int i = 0; i < std::min(o.ordered(), UNFLAGGED_BOXED_RESIDUALS); ++i)
            named.push_back(&o.residuals()[static_cast<size_t>(i)]);
        t += cp1251::format("\nНяма измерване над критичната стойност %.2lf;\nнай-големите нормирани поправки:\n",
                            o.networkCritical());
    }
    for (const Residual* e : named) t += "  " + observationText(s, ownerOf(r, e), *e) + "\n";
    // With 8 marked and 5 named this reports 3 more. When the unmarked largest are named, `worst`
    // is empty and the comparison keeps the subtraction from running below zero.
    if (worst.size() > named.size())
        t += cp1251::format("  ... и още %d над критичната стойност.\n", static_cast<int>(worst.size() - named.size()));

    t += cp1251::format("\nКакво да проверите:\n");
    // The advice matches the list above: it sends the reader to the "!" marks only when the
    // listing has some.
    if (!worst.empty())
        t += cp1251::format("- измерванията, отбелязани с ! в %s (станция, цел, вид);\n", names.listing);
    else if (!named.empty())
        t += cp1251::format("- най-големите нормирани поправки в %s (станция, цел, вид);\n", names.listing);
    // Drawn from the named observations, not from all marked ones, so each point suggested here
    // also appears in the lines above.
    const std::string given = givenPoints(s, named, names);
    if (!given.empty())
        t += cp1251::format(names.heights ? "- котите в регистъра на дадените репери %s;\n"
                                          : "- координатите в регистъра на дадените точки %s;\n",
                            given.c_str());
    if (tooLarge && worst.empty())
        t += cp1251::format("- никое измерване не се откроява: априорните грешки и модела\n"
                            "  на тежестите.\n");
    // Blind means a ratio below its interval, so this joins only a box raised by single
    // observations or readings, never one raised by the global test.
    if (r.blind()) t += "\n" + blindLines(r, names);
    return t;
}

}  // namespace adjtest
