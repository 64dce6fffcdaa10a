#pragma once
// The staff readings of a levelling line grouped by the set-up they were
// measured from, shared by the readers of level data. A level writes a
// set-up's back and fore readings in the order it measured them: BF, BFFB,
// alternating (odd set-ups back first, even ones fore first) and their mix.
// A reading belongs to the set-up held when that set-up has no reading of
// its kind yet or one to the same point; otherwise it begins the next
// set-up, which writes the one held. A set-up measured twice is one height
// difference, the mean of its two, with its length once.

#include <functional>
#include <string>
#include <vector>

namespace mirvane {

// One height difference of a set-up: from its back point to `point`.
struct LevelLeg {
  std::string back;
  std::string point;
  double dh = 0.0;        // mean back reading - reading of the point [m]
  double distance = 0.0;  // mean back distance + distance of the point [m]
  bool foresight = false;  // false: an intermediate sight
  std::string code;
};

class LevelSetUps {
 public:
  // Gets the legs of each set-up in turn: its intermediate sights in the
  // order measured, then its foresight; `first` for the set-up's first leg.
  using LegWriter = std::function<void(const LevelLeg& leg, bool first)>;

  // What a set-up without a back reading gives: nothing, or legs from the
  // preset back point with a back reading of 0 (a format whose records name
  // the back point apart from its reading).
  enum class WithoutBack { Nothing, FromPresetPoint };

  explicit LevelSetUps(LegWriter write, WithoutBack withoutBack = WithoutBack::Nothing)
      : write_(std::move(write)), withoutBack_(withoutBack) {}

  void back(const std::string& name, double reading, double distance,
            const std::string& code = {});
  void fore(const std::string& name, double reading, double distance,
            const std::string& code = {});
  void intermediate(const std::string& name, double reading, double distance,
                    const std::string& code = {});

  // Writes the set-up held: at the end of the line or the file, and before
  // anything else goes to the DPI file.
  void close();

  // The back point of set-ups that have no back reading (a benchmark or a
  // set-up record naming it); a back reading sets it too.
  void presetBack(const std::string& name) { presetBack_ = name; }

  // Whether a set-up holds readings not yet written.
  bool holding() const { return !backs_.empty() || !fores_.empty() || !intermediates_.empty(); }

 private:
  struct Sight {
    std::string name;
    double reading = 0.0;
    double distance = 0.0;
    std::string code;
  };

  // Whether a reading to `name` joins `held`, the readings of its kind so far.
  static bool joins(const std::vector<Sight>& held, const std::string& name) {
    return held.empty() || held.front().name == name;
  }
  void clear();

  LegWriter write_;
  WithoutBack withoutBack_;
  std::string presetBack_;
  std::vector<Sight> backs_, fores_, intermediates_;
};

}  // namespace mirvane
