// The texts of an adjustment's self-test: listing lines, protocol lines and
// the warning box (cp1251).
#include "pelox/compute/core/AdjustmentTesting.h"

#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/ProjectStore.h"

#include <algorithm>
#include <string>

namespace adjtest {

namespace {

const char* kindName(Kind kind) {
    switch (kind) {
    case Kind::Direction: return cp1251::lit("посока");
    case Kind::Distance: return cp1251::lit("дължина");
    case Kind::HeightDiff: return cp1251::lit("превишение");
    }
    return "";
}

const char* unitOf(Kind kind) { return kind == Kind::Direction ? "[cc]" : "[mm]"; }

const char* symbol(const OutlierTest& t) { return t.usesTau() ? "tau" : "w"; }

std::string name(const ProjectStore& s, int row) { return stnName(s, row); }

// "посока пт1(3) - пт5(5): v = 52.1[cc], w = 6.12"
std::string observationText(const ProjectStore& s, const OutlierTest& t, const Residual& r) {
    return cp1251::format("%s %s - %s: v = %.1lf%s, %s = %.2lf", kindName(r.kind), name(s, r.station).c_str(),
                          name(s, r.target).c_str(), r.v, unitOf(r.kind), symbol(t), r.w);
}

}  // namespace

std::string listingText(const ProjectStore& s, const Report& r, UnitNames names) {
    const GlobalTest& g = r.global;
    const char* Mr = names.apriori;
    std::string t;
    if (g.verdict == Verdict::NotPossible) {
        t += cp1251::format("\n     Глобален тест на изравнението: няма свръх измервания (n-u = %d),\n"
                            "     тестът не може да се направи.\n",
                            g.dof);
        return t;
    }
    t += cp1251::format("\n     Глобален тест на изравнението (доверителна вероятност %.0lf%%):\n", GLOBAL_LEVEL * 100.0);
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
        t += cp1251::format("       --> Me е над интервала: измерванията противоречат на априорните грешки\n"
                            "           (груба грешка, %s или твърде малки априорни грешки)!\n",
                            cp1251::lit(names.movedGiven));
        break;
    case Verdict::TooSmall:
        t += cp1251::format("       --> Me е под интервала: априорните грешки изглеждат твърде песимистични.\n");
        break;
    case Verdict::NotPossible: break;
    }

    const OutlierTest& o = r.outliers;
    if (o.residuals().empty()) {
        t += cp1251::format("\n     Няма измервания с контрол за нормирани поправки.\n");
        return t;
    }
    if (o.usesTau())
        t += cp1251::format("\n     Нормирани поправки по Поуп tau = v / (Me.sqrt(Qvv)), критична стойност %.2lf (alfa = %g):\n",
                            o.critical(), OBSERVATION_ALPHA);
    else
        t += cp1251::format("\n     Нормирани поправки w = v / (%s.sqrt(Qvv)), критична стойност %.2lf (alfa = %g):\n", Mr,
                            o.critical(), OBSERVATION_ALPHA);
    t += cp1251::format("       %11s  %11s  %-11s%9s%4s%8s\n", cp1251::lit("Станция"), cp1251::lit("Цел"),
                        cp1251::lit("Вид"), "v", "", symbol(o));
    const int listed = std::min(o.ordered(), LISTED_RESIDUALS);
    for (int i = 0; i < listed; ++i) {
        const Residual& e = o.residuals()[static_cast<size_t>(i)];
        t += cp1251::format("       %11s  %11s  %-11s%9.1lf%4s%8.2lf %s\n", name(s, e.station).c_str(),
                            name(s, e.target).c_str(), kindName(e.kind), e.v, unitOf(e.kind), e.w,
                            o.isFlagged(e) ? "*" : " ");
    }
    if (o.flagged() > 0)
        t += cp1251::format("     Измервания над критичната стойност (отбелязани с *): %d\n", o.flagged());
    else
        t += cp1251::format("     Няма измервания над критичната стойност.\n");
    return t;
}

std::string protocolText(const ProjectStore& s, const Report& r, UnitNames names) {
    const GlobalTest& g = r.global;
    if (g.verdict == Verdict::NotPossible)
        return cp1251::format("            Глобален тест: няма свръх измервания (n-u = %d) - не може да се направи\n",
                              g.dof);
    const char* verdict = "";
    switch (g.verdict) {
    case Verdict::Agrees: verdict = cp1251::lit("съгласува се"); break;
    case Verdict::TooLarge: verdict = cp1251::lit("над интервала - измерванията противоречат на априорните грешки!"); break;
    case Verdict::TooSmall: verdict = cp1251::lit("под интервала - априорните грешки изглеждат твърде песимистични"); break;
    case Verdict::NotPossible: break;
    }
    std::string t = cp1251::format("            Глобален тест: Me/%s = %.2lf, интервал %.2lf - %.2lf (%.0lf%%, n-u = %d) --> %s\n",
                                   names.apriori, g.ratio, g.low, g.high, GLOBAL_LEVEL * 100.0, g.dof, verdict);
    const OutlierTest& o = r.outliers;
    if (o.flagged() > 0)
        t += cp1251::format("            Измервания над критичната стойност %.2lf: %d; най-голяма нормирана поправка:\n"
                            "              %s\n",
                            o.critical(), o.flagged(), observationText(s, o, o.residuals().front()).c_str());
    return t;
}

std::string boxText(const ProjectStore& s, const Report& r, UnitNames names) {
    const GlobalTest& g = r.global;
    const OutlierTest& o = r.outliers;
    const bool tooLarge = g.verdict == Verdict::TooLarge;
    if (!tooLarge && o.flagged() == 0) return "";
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
        t += cp1251::format("Възможна груба грешка: измервания с нормирана поправка\nнад критичната стойност: %d\n",
                            o.flagged());
    }
    t += cp1251::format("Резултатите от изравнението са запазени.\n");
    // The worst observations first. Where none passes its critical value
    // (a gross error that Me carries spreads over its neighbours), the
    // largest still point to where the contradiction lies.
    int boxed = std::min(o.flagged(), BOXED_RESIDUALS);
    if (o.flagged() > 0) {
        t += cp1251::format("\nНад критичната стойност %.2lf, най-големите първи:\n", o.critical());
    } else if (o.ordered() > 0) {
        boxed = std::min(o.ordered(), UNFLAGGED_BOXED_RESIDUALS);
        t += cp1251::format("\nНяма измерване над критичната стойност %.2lf;\nнай-големите нормирани поправки:\n",
                            o.critical());
    }
    for (int i = 0; i < boxed; ++i) t += "  " + observationText(s, o, o.residuals()[static_cast<size_t>(i)]) + "\n";
    if (o.flagged() > boxed) t += cp1251::format("  ... и още %d над критичната стойност.\n", o.flagged() - boxed);
    return t;
}

}  // namespace adjtest
