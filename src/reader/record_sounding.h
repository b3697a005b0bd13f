// What the month takes from a record it has read: the sounding to be filed (the time stamp, decoded from the
// record's layout, and the values, flags and letters of the fourteen characteristics, copied out so that they outlive
// the next read), and beside it what the run counts and the report's header shows.
#pragma once

#include <cstdint>

#include "reader/ionogram_record.h"
#include "store/catalogue.h"
#include "store/month_store.h"
#include "store/one_based.h"

namespace ionomonth {

// The time stamp of a record. An older record gives it as eleven hex digits yy ddd hh mm ss (group 3): the two-digit
// year 00-49 is 2000-2049, 50-99 is 1950-1999, above 99 (hex digits) 1900 + yy. An SAO 4 record gives it in its
// preface, the year as it stands, with the month and the day of the month that its day of the year must agree with
// (month_store.h: a time stamp whose date disagrees is an impossible time).
[[nodiscard]] SoundingTime decode_timestamp(const IonogramRecord& record);

// What a record gives for its sounding: the sounding that the month store files, its distance being the record's
// value 24, or STANDARD_DISTANCE where distance_taken_as_3000, and its letters SAO 4's groups 54 and 55; and beside
// it:
struct RecordSounding : Sounding {
  // An SAO 4 record whose distance is SAO 4's no-value code (9999 or more) beside an M(D) or MUF(D) value (one below
  // 9999): today's autoscalers write that for the standard 3000 km, so its M3000F2 and MUF3000F2 are taken as
  // such. Never for an older record, where such a distance stores neither.
  bool distance_taken_as_3000 = false;
  // Elements 3 and 4 of group 1, which the report's header shows: the station's place.
  float constant3 = 0.0f;
  float constant4 = 0.0f;
};

[[nodiscard]] RecordSounding record_sounding(const IonogramRecord& record);

}  // namespace ionomonth
