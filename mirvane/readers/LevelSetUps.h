#pragma once
// The staff readings of a levelling line grouped by the set-up they were
// measured from, shared by the readers of level data. A level writes a
// set-up's back and fore readings in the order it measured them: BF, BFFB,
// alternating (odd set-ups back first, even ones fore first) and their mix.
//
// A back reading joins the set-up held while that set-up has no back
// reading or one to the same point; a back reading to another point begins
// the next set-up. A fore or intermediate reading joins its point's
// readings in the set-up held. A fore reading to a second point after a
// complete set-up is either a further foresight of that set-up or the first
// reading of the next set-up measured fore first: the next reading decides
// (only a back reading to a third point makes it the next set-up's).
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

  struct Rules {
    // A back reading to another point that replaces one without any fore
    // reading after it is reported.
    bool warnReplacedBack = true;
  };

  LevelSetUps(LegWriter write, Rules rules) : write_(std::move(write)), rules_(rules) {}
  explicit LevelSetUps(LegWriter write) : LevelSetUps(std::move(write), Rules()) {}

  void back(const std::string& name, double reading, double distance,
            const std::string& code = {});
  void fore(const std::string& name, double reading, double distance,
            const std::string& code = {});
  void intermediate(const std::string& name, double reading, double distance,
                    const std::string& code = {});

  // Writes the set-up held: at the end of the file, at a record that starts
  // a set-up, and before anything else goes to the DPI file.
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
  Target* target(const std::string& name, bool fore);
  void add(const std::string& name, bool fore, const Sight& sight);
  void settleUndecided();  // a further foresight of the set-up held after all

  LegWriter write_;
  Rules rules_;
  std::string backName_;
  std::vector<Sight> backs_;
  std::vector<Target> targets_;     // in the order first measured
  std::optional<Target> undecided_;  // a foresight the next reading places
};

}  // namespace mirvane
