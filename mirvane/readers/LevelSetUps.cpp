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
}

void LevelSetUps::settleUndecided() {
  if (!undecided_) return;
  targets_.push_back(std::move(*undecided_));
  undecided_.reset();
}

void LevelSetUps::back(const std::string& name, double reading, double distance,
                       const std::string& code) {
  // A back reading on the point of the foresight before it (the line goes
  // on from there) or on the set-up's own back point makes that foresight
  // the set-up's own.
  if (undecided_ && (undecided_->name == name || backName_ == name)) settleUndecided();
  if (undecided_) {
    // The foresight before this back reading was the next set-up's first.
    Target next = std::move(*undecided_);
    undecided_.reset();
    close();
    targets_.push_back(std::move(next));
  } else if (!backs_.empty() && backName_ != name) {
    if (rules_.warnReplacedBack && targets_.empty()) WarnBacksightsDiffer(backName_, name);
    close();
  }
  backName_ = name;
  backs_.push_back({reading, distance, code});
}

void LevelSetUps::fore(const std::string& name, double reading, double distance,
                       const std::string& code) {
  const Sight sight{reading, distance, code};
  if (undecided_ && undecided_->name == name) {
    undecided_->sights.push_back(sight);
    return;
  }
  settleUndecided();
  if (target(name, true) != nullptr || !holdsFore() || backs_.empty()) {
    add(name, true, sight);
    return;
  }
  undecided_ = Target{name, true, {sight}};
}

void LevelSetUps::intermediate(const std::string& name, double reading, double distance,
                               const std::string& code) {
  settleUndecided();
  add(name, false, {reading, distance, code});
}

void LevelSetUps::close() {
  settleUndecided();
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
