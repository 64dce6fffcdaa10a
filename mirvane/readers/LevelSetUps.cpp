#include "mirvane/readers/LevelSetUps.h"

#include "mirvane/readers/LevellingSights.h"

namespace mirvane {
namespace {

template <typename Sights, typename Value>
double Mean(const Sights& sights, Value value) {
  if (sights.empty()) return 0.0;
  double sum = 0.0;
  for (const auto& sight : sights) sum += value(sight);
  return sum / static_cast<double>(sights.size());
}

}  // namespace

bool LevelSetUps::holdsFore() const {
  for (const Target& t : targets_) {
    if (t.fore) return true;
  }
  return false;
}

bool LevelSetUps::owesBack() const {
  for (const Target& t : targets_) {
    if (t.fore && t.sights.size() > backs_.size()) return true;
  }
  return false;
}

bool LevelSetUps::measuredThroughByBack() const {
  if (!lastBack_ || !holdsFore()) return false;
  for (const Target& t : targets_) {
    if (t.fore && t.sights.size() != backs_.size()) return false;
  }
  return true;
}

LevelSetUps::Target* LevelSetUps::target(const std::string& name, bool fore) {
  for (Target& t : targets_) {
    if (t.name == name && t.fore == fore) return &t;
  }
  return nullptr;
}

void LevelSetUps::add(const std::string& name, bool fore, const Sight& sight) {
  Target* held = target(name, fore);
  if (held == nullptr) {
    targets_.push_back({name, fore, {}});
    held = &targets_.back();
  }
  held->sights.push_back(sight);
  if (fore) lastBack_ = false;
}

void LevelSetUps::addBack(const Sight& sight) {
  backs_.push_back(sight);
  lastBack_ = true;
}

void LevelSetUps::settleUndecided() {
  if (!undecided_) return;
  targets_.push_back(std::move(*undecided_));
  undecided_.reset();
  lastBack_ = false;
}

void LevelSetUps::keepHeldBack() {
  addBack(*heldBack_);
  heldBack_.reset();
}

void LevelSetUps::startWithHeldBack() {
  const Sight sight = std::move(*heldBack_);
  heldBack_.reset();
  writeSetUp();
  addBack(sight);
}

// Within a set-up the file began, every back reading is compared with the
// one before it; otherwise only one that replaces a back reading with no
// reading after it.
void LevelSetUps::reportDifferentBack(const std::string& name) {
  if (fileSetUp_) {
    if (!fileSetUpBack_.empty() && fileSetUpBack_ != name)
      WarnBacksightsDiffer(fileSetUpBack_, name);
    fileSetUpBack_ = name;
  } else if (!backs_.empty() && backName_ != name && targets_.empty() && !undecided_) {
    WarnBacksightsDiffer(backName_, name);
  }
}

void LevelSetUps::back(const std::string& name, double reading, double distance,
                       const std::string& code) {
  const Sight sight{reading, distance, code};
  // A back reading after a repeated one: that one began the next set-up.
  if (heldBack_) startWithHeldBack();
  reportDifferentBack(name);
  // A back reading on the point of the foresight before it (the line goes
  // on from there), or on the set-up's own back point when that foresight
  // makes the set-up owe it, keeps that foresight in the set-up.
  if (undecided_ &&
      (undecided_->name == name ||
       (backName_ == name && (undecided_->sights.size() > backs_.size() || owesBack())))) {
    settleUndecided();
  }
  if (undecided_) {
    // The foresight before this back reading was the next set-up's first.
    Target next = std::move(*undecided_);
    undecided_.reset();
    writeSetUp();
    targets_.push_back(std::move(next));
  } else if (!backs_.empty() && backName_ != name) {
    writeSetUp();
  } else if (!backs_.empty() && holdsFore() && !owesBack()) {
    if (measuredThroughByBack()) {
      heldBack_ = sight;  // FBBF, or the next set-up on the same point
      return;
    }
    writeSetUp();  // the level set up again on the same back point
  }
  backName_ = name;
  addBack(sight);
}

void LevelSetUps::fore(const std::string& name, double reading, double distance,
                       const std::string& code) {
  const Sight sight{reading, distance, code};
  if (heldBack_) {
    if (target(name, true) != nullptr) {
      keepHeldBack();
    } else {
      startWithHeldBack();
    }
  }
  if (undecided_ && undecided_->name == name) {
    undecided_->sights.push_back(sight);
    return;
  }
  settleUndecided();
  if (target(name, true) != nullptr) {
    // The same points measured again after a complete BFFB: the next set-up, fore first.
    if (measuredThroughByBack()) writeSetUp();
    add(name, true, sight);
    return;
  }
  if (!holdsFore() || backs_.empty()) {
    add(name, true, sight);
    return;
  }
  undecided_ = Target{name, true, {sight}};
}

void LevelSetUps::intermediate(const std::string& name, double reading, double distance,
                               const std::string& code) {
  if (heldBack_) startWithHeldBack();
  settleUndecided();
  add(name, false, {reading, distance, code});
}

void LevelSetUps::beginSetUp() {
  close();
  fileSetUp_ = true;
}

void LevelSetUps::close() {
  writeSetUp();
  fileSetUp_ = false;
  fileSetUpBack_.clear();
}

void LevelSetUps::writeSetUp() {
  // A repeated back reading that nothing followed levels nothing, in this
  // set-up or the next.
  heldBack_.reset();
  settleUndecided();
  lastBack_ = false;
  if (!holding()) return;
  // A foresight without its back reading is no height difference.
  if (backs_.empty()) {
    targets_.clear();
    return;
  }
  const auto reading = [](const Sight& sight) { return sight.reading; };
  const auto distance = [](const Sight& sight) { return sight.distance; };
  LevelLeg leg;
  leg.back = backName_;
  const double backReading = Mean(backs_, reading);
  const double backDistance = Mean(backs_, distance);
  bool first = true;
  for (const Target& t : targets_) {
    leg.point = t.name;
    leg.dh = backReading - Mean(t.sights, reading);
    leg.distance = backDistance + Mean(t.sights, distance);
    leg.foresight = t.fore;
    leg.code = t.sights.back().code;
    write_(leg, first);
    first = false;
  }
  backs_.clear();
  targets_.clear();
}

}  // namespace mirvane
