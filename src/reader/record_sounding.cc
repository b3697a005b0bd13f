/*
 * Turns a record already read into the sounding that is filed. The record's format picks one of
 * two time stamp decoders, one working from separate digits and the other from columns of the
 * preface text. Values, flags and letters are then copied, and the distance is replaced last,
 * because that choice depends on the record's own values.
 */
#include "reader/record_sounding.h"

#include <algorithm>

namespace ionomonth {
namespace {

std::int16_t four_digit_year(int two_digit_year) {
  // Two hex digits can exceed 99: digits 10 and 5 make 105, which gives 2005.
  if (two_digit_year <= 49) return static_cast<std::int16_t>(2000 + two_digit_year);
  return static_cast<std::int16_t>(1900 + two_digit_year);
}

SoundingTime older_timestamp(const IonogramRecord& record) {
  const auto& d = record.timestamp_digits;
  return {four_digit_year(10 * d[1] + d[2]), static_cast<std::int16_t>(100 * d[3] + 10 * d[4] + d[5]), 10 * d[6] + d[7],
          static_cast<std::int16_t>(10 * d[8] + d[9]), static_cast<std::int16_t>(10 * d[10] + d[11])};
}

// The decimal number of the preface's columns first .. first + digits - 1 (counted from 1), all digits.
int preface_number(const IonogramRecord& record, int first, int digits) {
  int number = 0;
  for (int column = first; column < first + digits; ++column) {
    // Subtracting '0' is sound only for digits; a record is marked SAO4 only once its preface has
    // shown seventeen of them, in columns 3 to 19.
    number = 10 * number + (record.preface[static_cast<std::size_t>(column - 1)] - '0');
  }
  return number;
}

SoundingTime sao4_timestamp(const IonogramRecord& record) {
  SoundingTime time{static_cast<std::int16_t>(preface_number(record, 3, 4)),
                    static_cast<std::int16_t>(preface_number(record, 7, 3)), preface_number(record, 14, 2),
                    static_cast<std::int16_t>(preface_number(record, 16, 2)),
                    static_cast<std::int16_t>(preface_number(record, 18, 2))};
  time.states_date = true;
  time.stated_month = static_cast<std::int16_t>(preface_number(record, 10, 2));
  time.stated_day = static_cast<std::int16_t>(preface_number(record, 12, 2));
  return time;
}

// Characters 1..14 of a group of letters, blanks past the `count` that the record holds.
void copy_letters(const OneBased<char, LETTER_COLUMNS>& from, int count, OneBased<char, CHARACTERISTIC_COUNT>& to) {
  // The count decides, not the array, which may still hold an earlier record's letters: a read
  // resets only the counts.
  for (int k = 1; k <= CHARACTERISTIC_COUNT; ++k) to[k] = k <= count ? from[k] : ' ';
}

// SAO 4's code for a value that the record does not hold; a value from it upwards is none.
constexpr float SAO4_NO_VALUE = 9999.0f;

bool distance_taken_as_3000(const IonogramRecord& record) {
  if (record.format != RecordFormat::SAO4) return false;
  if (!(record.scaled_values[DISTANCE_POSITION] >= SAO4_NO_VALUE)) return false;
  for (int k = 1; k <= CHARACTERISTIC_COUNT; ++k) {
    // One such value is enough: distance 9999 beside a value of 3.2 gives true, but with 9999 in
    // all of them the distance stays as read.
    if (CHARACTERISTIC_CATALOGUE[k].needs_distance_3000 && record.scaled_values[k] < SAO4_NO_VALUE) return true;
  }
  return false;
}

}  // namespace

SoundingTime decode_timestamp(const IonogramRecord& record) {
  return record.format == RecordFormat::SAO4 ? sao4_timestamp(record) : older_timestamp(record);
}

RecordSounding record_sounding(const IonogramRecord& record) {
  RecordSounding sounding{};
  sounding.time = decode_timestamp(record);
  sounding.distance = record.scaled_values[DISTANCE_POSITION];
  std::copy_n(record.scaled_values.begin(), CHARACTERISTIC_COUNT, sounding.values.begin());
  std::copy_n(record.value_flags.begin(), CHARACTERISTIC_COUNT, sounding.flags.begin());
  copy_letters(record.qualifying_letters, record.qualifying_count, sounding.letters.qualifying);
  copy_letters(record.descriptive_letters, record.descriptive_count, sounding.letters.descriptive);
  // Goes by the counts, so letters that are all blank still count as present.
  sounding.has_letters = record.qualifying_count > 0 || record.descriptive_count > 0;
  sounding.distance_taken_as_3000 = distance_taken_as_3000(record);
  if (sounding.distance_taken_as_3000) sounding.distance = STANDARD_DISTANCE;
  sounding.constant3 = record.constants[3];
  sounding.constant4 = record.constants[4];
  return sounding;
}

}  // namespace ionomonth
