#pragma once
// The staff readings of a levelling line grouped by the set-up they were
// measured from, shared by the readers of level data. A level writes a
// set-up's back and fore readings in the order it measured them: BF, BFFB,
// alternating (odd set-ups back first, even ones fore first) and their mix.
// Few files mark where a set-up begins, so the order of the readings has to
// tell it; a level set up again on the same point (points levelled one after
// another from a benchmark) gives back readings to one point in two set-ups.
//
// A set-up is measured through when each of its foresights has been read as
// often as its back point; after that only a reading of the same kind and
// point as its last one can repeat the measurement in reverse order (BF FB,
// FB BF):
// - A back reading to another point than the set-up's back point begins the
//   next set-up; one that replaces a back reading with no fore or
//   intermediate reading after it is reported.
// - A back reading to the set-up's back point joins the set-up while it has
//   no foresight yet or owes a back reading (a foresight read more often
//   than the back). After a set-up measured through by a back reading the
//   next reading decides: a fore reading to the set-up's foresight keeps it
//   in the set-up (FBBF), anything else makes it the next set-up's first.
//   After any other set-up with a foresight it begins the next set-up: the
//   level set up again on the same point.
// - A fore reading to the set-up's foresight joins it, unless the set-up was
//   measured through by a back reading: then it begins the next set-up,
//   measured fore first. A fore reading to a second point after a set-up
//   with a foresight is either a further foresight of that set-up or the
//   first reading of the next set-up measured fore first: the next reading
//   decides (only a back reading to a third point, or to the set-up's own
//   back point when the set-up owes none, makes it the next set-up's).
// - An intermediate reading joins its point's readings in the set-up held.
// Readings of one point in one set-up are one height difference, from their
// mean, with its length once.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mirvane {

// One height difference of a set-up: from its back point to `point`.
struct LevelLeg {
  std::string back;
  std::string point;
  double dh = 0.0;        // mean back reading - mean reading of the point [m]
  double distance = 0.0;  // mean back distance + mean distance of the point [m]
  bool foresight = false;  // false: an intermediate sight
  std::string code;
};

// The staff reading a line of a level file holds.
enum class StaffReading { None, Back, Fore, Intermediate };

class LevelSetUps {
 public:
  // Gets the legs of each set-up in the order their points were first
  // measured; `first` for the set-up's first leg.
  using LegWriter = std::function<void(const LevelLeg& leg, bool first)>;

  explicit LevelSetUps(LegWriter write) : write_(std::move(write)) {}

  void back(const std::string& name, double reading, double distance,
            const std::string& code = {});
  void fore(const std::string& name, double reading, double distance,
            const std::string& code = {});
  void intermediate(const std::string& name, double reading, double distance,
                    const std::string& code = {});

  // A record of the file that begins a set-up (an SDR set-up record): writes
  // the set-up held. Up to the next such record or close(), the file has
  // said what one set-up is, and back readings to different points within it
  // are reported whatever came between them.
  void beginSetUp();

  // Writes the set-up held: at the end of the file, at a record that starts
  // a station, and before anything else goes to the DPI file.
  void close();

 private:
  struct Sight {
    double reading = 0.0;
    double distance = 0.0;
    std::string code;
  };
  // The readings of one point of a set-up.
  struct Target {
    std::string name;
    bool fore = false;
    std::vector<Sight> sights;
  };

  bool holding() const { return !backs_.empty() || !targets_.empty(); }
  bool holdsFore() const;
  // Some foresight read more often than the back point.
  bool owesBack() const;
  // Every foresight read as often as the back point, the last reading a
  // back reading.
  bool measuredThroughByBack() const;
  Target* target(const std::string& name, bool fore);
  void add(const std::string& name, bool fore, const Sight& sight);
  void addBack(const Sight& sight);
  void settleUndecided();  // a further foresight of the set-up held after all
  // The repeated back reading held: the set-up's own, or the next set-up's first.
  void keepHeldBack();
  void startWithHeldBack();
  void reportDifferentBack(const std::string& name);
  void writeSetUp();

  LegWriter write_;
  std::string backName_;
  std::vector<Sight> backs_;
  std::vector<Target> targets_;     // in the order first measured
  bool lastBack_ = false;           // the set-up's last reading was a back reading
  std::optional<Target> undecided_;  // a foresight the next reading places
  std::optional<Sight> heldBack_;    // a back reading to backName_ the next reading places
  bool fileSetUp_ = false;           // the file began the set-up (beginSetUp)
  std::string fileSetUpBack_;        // the point of its last back reading
};

}  // namespace mirvane
