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

void LevelSetUps::back(const std::string& name, double reading, double distance,
                       const std::string& code) {
  if (!joins(backs_, name)) {
    // A back reading to another point before any fore reading replaces it.
    if (fores_.empty() && intermediates_.empty()) WarnBacksightsDiffer(backs_.front().name, name);
    close();
  }
  backs_.push_back({name, reading, distance, code});
  presetBack_ = name;
}

void LevelSetUps::fore(const std::string& name, double reading, double distance,
                       const std::string& code) {
  if (!joins(fores_, name)) close();
  fores_.push_back({name, reading, distance, code});
}

void LevelSetUps::intermediate(const std::string& name, double reading, double distance,
                               const std::string& code) {
  intermediates_.push_back({name, reading, distance, code});
}

void LevelSetUps::close() {
  if (!holding()) return;
  if (backs_.empty() && withoutBack_ == WithoutBack::Nothing) {
    clear();
    return;
  }
  const auto reading = [](const Sight& sight) { return sight.reading; };
  const auto distance = [](const Sight& sight) { return sight.distance; };
  LevelLeg leg;
  leg.back = backs_.empty() ? presetBack_ : backs_.front().name;
  const double backReading = Mean(backs_, reading);
  const double backDistance = Mean(backs_, distance);
  bool first = true;
  for (const Sight& sight : intermediates_) {
    leg.point = sight.name;
    leg.dh = backReading - sight.reading;
    leg.distance = backDistance + sight.distance;
    leg.code = sight.code;
    write_(leg, first);
    first = false;
  }
  if (!fores_.empty()) {
    leg.point = fores_.front().name;
    leg.dh = backReading - Mean(fores_, reading);
    leg.distance = backDistance + Mean(fores_, distance);
    leg.foresight = true;
    leg.code = fores_.back().code;
    write_(leg, first);
  }
  clear();
}

void LevelSetUps::clear() {
  backs_.clear();
  fores_.clear();
  intermediates_.clear();
}

}  // namespace mirvane
