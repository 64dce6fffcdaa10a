// How an adjustment tests itself: the global test of its unit-weight error
// against the a-priori one (chi-square interval of the ratio), and the
// standardised residual of every observation (w with the a-priori error, or
// Pope's tau with Me where the global test finds Me above its interval). The plan and the
// levelling adjustment both use it; the texts for listing, protocol and
// message box are in AdjustmentTestingTexts.cpp.
#pragma once

#include <string>
#include <vector>

struct ProjectStore;

namespace adjtest {

// Two-sided confidence level of the global test.
constexpr double GLOBAL_LEVEL = 0.95;
// Significance of the test of a single observation (3.29 for a normal w).
constexpr double OBSERVATION_ALPHA = 0.001;
// The box's share of false alarms on clean data beside the global test's
// upper tail, which boxes too: both together come on 1 - GLOBAL_LEVEL of
// clean networks, whatever their size. The network value of the
// standardised residuals holds at this level for all of them at once.
constexpr double NETWORK_ALPHA = (1.0 - GLOBAL_LEVEL) / 2.0;
// Where Me lies below this share of its interval's lower bound, the a-priori
// errors are more than twice what the data show: a gross error of several
// times the data's own error passes every test.
constexpr double BLIND_SHARE = 0.5;
// Largest standardised residuals the listing shows, and the box.
constexpr int LISTED_RESIDUALS = 10;
constexpr int BOXED_RESIDUALS = 5;
// Where the global test fails and no observation passes its critical value.
constexpr int UNFLAGGED_BOXED_RESIDUALS = 3;
// An observation whose redundancy number p*qvv is below this is controlled
// by no other: its residual is (almost) 0 whatever its error, and no
// standardised residual can be formed.
constexpr double MIN_REDUNDANCY = 0.001;

enum class Verdict {
    NotPossible,  // no redundancy: nothing to test
    Agrees,       // the ratio lies within its interval
    TooLarge,     // above: the observations contradict the a-priori errors
    TooSmall,     // below: the a-priori errors look too pessimistic
};

struct GlobalTest {
    int dof = 0;           // n - u
    double apriori = 0.0;  // a-priori error of unit weight
    double Me = 0.0;       // a-posteriori error of unit weight
    double ratio = 0.0;    // Me / apriori
    double low = 0.0, high = 0.0;  // two-sided interval of the ratio at GLOBAL_LEVEL
    Verdict verdict = Verdict::NotPossible;
    bool failed() const { return verdict == Verdict::TooLarge || verdict == Verdict::TooSmall; }
};

// The ratio Me / apriori and its interval sqrt(chi2(q, f) / f) for
// q = (1 -+ GLOBAL_LEVEL) / 2, f = dof. NotPossible for dof below 1 or an
// a-priori error that is not positive.
GlobalTest globalTest(double Me, double apriori, int dof);

// Two-sided critical value of a standard normal variate at alpha.
double normalCritical(double alpha);
// Critical value of Pope's tau with f degrees of freedom at alpha:
// sqrt(f) t / sqrt(f - 1 + t^2), t Student's with f - 1 degrees. For f below
// 2 no tau can exceed sqrt(f), which is returned.
double tauCritical(int dof, double alpha);
// Significance of each of `count` independent tests that together reach a
// false alarm with probability `familyAlpha` (Sidak): 1 - (1 - a)^(1/count).
double sidakAlpha(double familyAlpha, int count);

enum class Kind { Direction, Distance, HeightDiff };

struct Residual {
    int station = 0, target = 0;  // Stn rows
    Kind kind = Kind::Direction;
    double v = 0.0;      // residual [cc] for directions, [mm] otherwise
    double sigma = 0.0;  // its mean error at unit weight: sqrt(qvv)
    double w = 0.0;      // standardised residual
    int set = 0;         // a reading of repeated sets: its set, 1..k; 0 for an averaged observation
};

// The standardised residuals of one adjustment.
class OutlierTest {
public:
    // One observation: residual v, weight p and the cofactor qvv of the
    // residual (q_ll - a Q_xx a^T, in the units of 1/p). An observation
    // without redundancy (p * qvv below MIN_REDUNDANCY) is not tested. `set`
    // names a reading of repeated sets.
    void add(int station, int target, Kind kind, double v, double p, double qvv, int set = 0);
    // Room for `count` observations at once: a large network adds tens of
    // thousands, and growing by doubling copies and faults them in again.
    void reserve(int count);

    // Standardises every residual: with the a-priori error against the
    // normal critical value where the global test agrees or finds Me below
    // its interval, with Me against Pope's tau where Me is above it; orders
    // them by |w|, the largest first (only as many as the texts need). The
    // network value holds at NETWORK_ALPHA for `family` tests at once (0:
    // these residuals alone).
    void finish(const GlobalTest& global, int family = 0);

    int size() const { return static_cast<int>(residuals_.size()); }
    bool usesTau() const { return usesTau_; }
    // Critical value of one observation at OBSERVATION_ALPHA.
    double critical() const { return critical_; }
    // Critical value for the whole network, and the family it holds for.
    double networkCritical() const { return networkCritical_; }
    int family() const { return family_; }
    // Tested observations; after finish() the first min(size, ordered())
    // stand in order of |w|, the largest first.
    const std::vector<Residual>& residuals() const { return residuals_; }
    int ordered() const { return ordered_; }
    // Observations beyond the critical value.
    int flagged() const { return flagged_; }
    bool isFlagged(const Residual& r) const;
    // Observations beyond the network value: what the box speaks of.
    int networkFlagged() const { return networkFlagged_; }
    bool isNetworkFlagged(const Residual& r) const;

private:
    std::vector<Residual> residuals_;
    bool usesTau_ = false;
    double critical_ = 0.0;
    double networkCritical_ = 0.0;
    int family_ = 0;
    int flagged_ = 0;
    int networkFlagged_ = 0;
    int ordered_ = 0;
};

// Where the weights count repeated sets: the scatter of the single readings
// about their means, tested on its own degrees of freedom (the readings less
// one mean each). The residual of a reading is its difference from the mean,
// its cofactor (k - 1) / p with p the weight of the mean of k.
struct SetScatter {
    GlobalTest global;  // NotPossible where no observation has two sets
    OutlierTest readings;
};

// The a-priori errors of unit weight that the preliminary processing
// estimated from the same data (face differences, two-way observations); 0
// where it had no data for one.
struct DataEstimates {
    double unitWeight = 0.0;  // [cc] of a direction, [mm] of a height difference
    double distance = 0.0;    // the constant part of a distance [mm]
};

// What an adjustment found out about itself, for its listing, its protocol
// and the box.
struct Report {
    GlobalTest global;
    OutlierTest outliers;
    // The weights count the repeated sets: the tests take Me of the averaged
    // observations alone, which differs from the Me the adjustment states.
    bool averagesOnly = false;
    SetScatter sets;
    DataEstimates estimates;
    // The global test, the residuals and the sets' scatter: one family for
    // the network value.
    void finish(double Me, double apriori, int dof);
    // Me so far below its interval that the tests cannot find gross errors:
    // the listing and the protocol say so, and the box where it comes.
    bool blind() const;
    // Whether the adjustment gives reason for the box: a contradiction the
    // tests found.
    bool boxed() const;
};

// What the texts call the a-priori error of unit weight, its unit, a given
// point that moved, and the listing (UTF-8): "Mr", "[cc]", a given point and
// Pipm.lis for the plan network, "m0", "[mm]", a benchmark and Pinm.lis for
// the levelling.
struct UnitNames {
    const char* apriori;
    const char* unit;
    const char* movedGiven;
    const char* listing;
    bool heights;  // given points are the benchmarks of the levelling
};
constexpr UnitNames PLAN_UNITS{"Mr", "[cc]", "преместена дадена точка", "Pipm.lis", false};
constexpr UnitNames LEVELLING_UNITS{"m0", "[mm]", "преместен даден репер", "Pinm.lis", true};

// Listing lines (cp1251) after the line of Me: the global test and the
// largest standardised residuals with station, target and kind, those beyond
// the critical value of one observation marked "*", those beyond the network
// value "!"; the scatter of repeated sets likewise.
std::string listingText(const ProjectStore& s, const Report& r, UnitNames names);
// Protocol lines: the verdict of the global test and the worst observation
// when it lies beyond the network value.
std::string protocolText(const ProjectStore& s, const Report& r, UnitNames names);
// The text of the warning box, or "" when the adjustment gives no reason for
// one: the global test above its interval (ratio, interval, what it means;
// the results stay), the observations and readings beyond the network value,
// the worst first (without any, the largest standardised residuals); then
// where to look next, and where the tests cannot see, the a-priori errors
// to set.
std::string boxText(const ProjectStore& s, const Report& r, UnitNames names);

// The text of the box of its own where the tests cannot see and no other box
// comes (that one says it): the ratio, its interval and the errors Pogi
// estimated as the values to set; "" otherwise.
std::string blindBoxText(const Report& r, UnitNames names);

}  // namespace adjtest
