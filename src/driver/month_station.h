// The station of a month: the two record constants that the month's report header shows (group 1 elements 3 and 4,
// the station's place), those of the last sounding stored in the month; and whether the month's stored soundings
// carry more than one pair of them (a second station's records among the station's own, or a station moved), which
// one warning per month tells.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "cli/options.h"

namespace ionomonth {

// The pair of constants of a record, as it was read; two pairs are one where both values are equal.
struct StationConstants {
  float constant3;
  float constant4;
  bool operator==(const StationConstants&) const = default;
};

// Where a sounding came from, as messages name it: its input file and the number that the log gives its record.
struct SoundingSource {
  std::string_view file;
  std::int64_t record;
};

class MonthStation {
 public:
  // Notes the constants of a sounding stored in the month, in the order of the input.
  void note_stored(const StationConstants& constants, const SoundingSource& source);

  // The constants that the header shows: those of the last sounding stored; `as_read`, the constants as the reads
  // left them, where none was stored.
  [[nodiscard]] StationConstants header(const StationConstants& as_read) const;
  // How many of the stored soundings carry other constants than the header's.
  [[nodiscard]] std::int64_t soundings_of_other_constants() const;
  // The warning line, to go on standard error at the end, that the soundings of `month` carry more than one pair,
  // naming the first sounding whose pair differs from the first sounding's (its record, its file, both pairs):
  //   ionomonth: warning: the soundings of 2020-04 carry more than one station's constants: record 231 (input file
  //   TR169/TR169_2020095000000.SAO) has 69.600 19.200, the month's first sounding -11.950 283.130
  // (one line). Empty where every stored sounding carries one pair.
  [[nodiscard]] std::string warning(MonthChoice month) const;
  // The number of the record of that first sounding whose pair differs; none where there is none.
  [[nodiscard]] std::optional<std::int64_t> first_differing_record() const {
    return first_differing_ ? std::optional<std::int64_t>(first_differing_->record) : std::nullopt;
  }

 private:
  struct Differing {
    std::string file;
    std::int64_t record;
    StationConstants constants;
  };
  // The stored soundings of each pair, by the pair (a zero of either sign as +0): a map, so that a file whose every
  // record carries other constants still takes one look per sounding, not one per pair.
  std::map<std::pair<float, float>, std::int64_t> soundings_;
  std::map<std::pair<float, float>, std::int64_t>::iterator last_pair_;  // the last sounding's, once one is stored
  std::optional<StationConstants> first_;
  StationConstants last_{};  // as the last sounding stored carries them
  std::optional<Differing> first_differing_;
};

}  // namespace ionomonth
