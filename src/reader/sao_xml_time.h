// The time stamp of an SAO.XML record, its StartTimeUTC attribute, in either of the two forms that stations write:
//
//   2026-04-08 -098 20:50:00.000   the date, the day of the year after a minus sign, the time of day
//   2026-04-08T20:50:00.000Z       ISO 8601, in UTC
//
// Each number has exactly the digits shown. The seconds' fraction, of any number of digits, may be left out and is
// dropped; so may the Z. White space around the whole is ignored.
#pragma once

#include <string_view>

#include "store/month_store.h"

namespace ionomonth {

// Reads `text` as a StartTimeUTC. The date is the time stamp's stated month and day, which its day of the year must
// agree with (month_store.h); the ISO form's day of the year is that of its date, 0 for a month that no year has, so
// that a date that no calendar has is an impossible time, logged and skipped, and never a time that cannot be read.
// Returns false, leaving `time` alone, when `text` is in neither form.
[[nodiscard]] bool read_start_time(std::string_view text, SoundingTime& time) noexcept;

}  // namespace ionomonth
