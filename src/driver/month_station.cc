/*
 * Counts a month's stored soundings by their pair of constants, and remembers the first pair, the
 * last pair and the first sounding that differs from the first. The header follows the last pair,
 * while the warning compares with the first.
 */
#include "driver/month_station.h"

#include <cstdio>

#include "base/messages.h"
#include "base/printable.h"
#include "driver/each_month.h"
#include "outputs/month_patterns.h"

namespace ionomonth {
namespace {

// "69.600 19.200": the pair with the three decimals of group 1's fields.
std::string shown(const StationConstants& constants) {
  char text[128];
  std::snprintf(text, sizeof text, "%.3f %.3f", static_cast<double>(constants.constant3),
                static_cast<double>(constants.constant4));
  return text;
}

}  // namespace

void MonthStation::note_stored(const StationConstants& constants, const SoundingSource& source) {
  const std::pair<float, float> key{constants.constant3 + 0.0f, constants.constant4 + 0.0f};
  // Nearly every sounding carries the pair of the sounding before it.
  if (!first_ || last_pair_->first != key) last_pair_ = soundings_.try_emplace(key, 0).first;
  ++last_pair_->second;
  last_ = constants;
  if (!first_) first_ = constants;
  if (!first_differing_ && !(constants == *first_)) {
    first_differing_ = {std::string(source.file), source.record, constants};
  }
}

StationConstants MonthStation::header(const StationConstants& as_read) const { return first_ ? last_ : as_read; }

std::int64_t MonthStation::soundings_of_other_constants() const {
  std::int64_t soundings = 0;
  for (const auto& [pair, count] : soundings_) soundings += count;
  // With five soundings of A and then two of B, the header shows B, so the result is 7 - 2 = 5.
  return first_ ? soundings - last_pair_->second : 0;
}

std::string MonthStation::warning(MonthChoice month) const {
  if (!first_differing_) return {};
  return warning_line("the soundings of " + month_file_name(MONTH_PLACEHOLDER, month.year, month.month) +
                      " carry more than one station's constants: record " + std::to_string(first_differing_->record) +
                      " (input file " + printable(first_differing_->file) + ") has " +
                      shown(first_differing_->constants) + ", the month's first sounding " + shown(*first_));
}

}  // namespace ionomonth
