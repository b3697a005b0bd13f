// One month of soundings held in memory: for each day of the month and each sounding of that day (its slot, in order
// of arrival), the sounding's time and, for every characteristic, the scaled value and a one-character letter; and
// the filing of a sounding under the day it serves.
//
// Days, slots, hours and characteristics are counted from 1, as the report and the records count them: every table
// is a OneBased one (store/one_based.h), and so are a day's slots (DaySlots). A day's slots grow with the soundings
// filed under it, so that a month costs the memory of what it holds.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "store/catalogue.h"
#include "store/one_based.h"
#include "store/sounding_time.h"

namespace ionomonth {

inline constexpr int MAX_DAYS = 31;
// The most soundings a day keeps: the widest count that the report's four-column fields print, so that a station
// sounding every few seconds keeps them all (one every minute files 1 440 under a day).
inline constexpr int MAX_IONOGRAMS_PER_DAY = 9999;

// One day's slots 1, 2, ... of one kind of element, as many as have been written; a slot past them reads EMPTY, the
// start content of every slot. Writing a slot makes room for it and every slot before it.
template <typename T, T EMPTY>
class DaySlots {
 public:
  [[nodiscard]] T& operator[](TableIndex auto slot) {
    const std::size_t at = position(slot);
    if (at >= size_) grow_to(at + 1);
    return slots_[at];
  }
  [[nodiscard]] const T& operator[](TableIndex auto slot) const {
    const std::size_t at = position(slot);
    return at < size_ ? slots_[at] : EMPTY_SLOT;
  }
  // Writes `value` to `slot`: what filing does, slot after slot, so the slot next to those written, with room made
  // for it, is the quick case.
  void put(TableIndex auto slot, const T& value) {
    const std::size_t at = position(slot);
    if (at == size_ && at < room_) {
      slots_[at] = value;
      ++size_;
      return;
    }
    (*this)[slot] = value;
  }
  // Every slot back to its start content, the room given back.
  void clear() noexcept {
    slots_.reset();
    size_ = 0;
    room_ = 0;
  }

 private:
  static constexpr T EMPTY_SLOT = EMPTY;
  // Room is made a day's worth of hourly soundings at a time (96 is a sounding every 15 minutes), not doubled, so
  // that a month of soundings every 5 minutes takes the room of 288 slots a day, no more.
  static constexpr std::size_t ROOM_STEP = 96;

  static std::size_t room_for(std::size_t size) noexcept { return (size + ROOM_STEP - 1) / ROOM_STEP * ROOM_STEP; }
  void grow_to(std::size_t size) {
    if (size > room_) {
      const std::size_t room = room_for(size);
      std::unique_ptr<T[]> slots = std::make_unique_for_overwrite<T[]>(room);
      std::copy(slots_.get(), slots_.get() + size_, slots.get());
      slots_ = std::move(slots);
      room_ = static_cast<std::uint32_t>(room);
    }
    std::fill(slots_.get() + size_, slots_.get() + size, EMPTY);
    size_ = static_cast<std::uint32_t>(size);
  }
  static std::size_t position(TableIndex auto slot) noexcept {
    const auto index = static_cast<std::ptrdiff_t>(slot);
    assert(index >= 1 && index <= MAX_IONOGRAMS_PER_DAY);
    return static_cast<std::size_t>(index - 1);
  }

  // Slots 1..size_ written, room for room_.
  std::unique_ptr<T[]> slots_;
  std::uint32_t size_ = 0;
  std::uint32_t room_ = 0;
};

// A month of one kind of element by day and slot, day first: grid[d][s].
template <typename T, T EMPTY>
using DaySlotGrid = OneBased<DaySlots<T, EMPTY>, MAX_DAYS>;
using TimeGrid = DaySlotGrid<std::int32_t, 0>;
using ValueGrid = DaySlotGrid<std::int16_t, NO_VALUE>;
using LetterGrid = DaySlotGrid<char, '\0'>;

struct MonthStore {
  // Number of filled slots of each day; slots 1..measurements_per_day[d] hold day d's soundings in input order.
  OneBased<std::int16_t, MAX_DAYS> measurements_per_day{};
  // Time of each sounding as hours x 10000 + minutes x 100 + seconds (store/sounding_time.h); 0 where none is stored.
  TimeGrid sounding_time{};
  // values[k][d][s]: characteristic k in the unit of its label; NO_VALUE where nothing is stored.
  OneBased<ValueGrid, CHARACTERISTIC_COUNT> values{};
  // letters[k][d][s]: "/" for a flagged value, a blank otherwise; the character of code 0 where nothing is stored.
  OneBased<LetterGrid, CHARACTERISTIC_COUNT> letters{};
  // qualifying[k][d][s], descriptive[k][d][s]: the letters that an SAO 4 record gives characteristic k, for the
  // exports; a blank where the record gives none, the character of code 0 where nothing is stored, which is also what
  // a sounding filed without letters leaves (an older record's: the exports write both as an empty cell).
  OneBased<LetterGrid, CHARACTERISTIC_COUNT> qualifying{};
  OneBased<LetterGrid, CHARACTERISTIC_COUNT> descriptive{};
  // Length of the month gathered, 0 while no record has been accepted.
  std::int16_t days_in_month = 0;
  // The soundings of day 1 from 23:55 on of the day before, the last of the month before, which serve its first
  // midnight (file_sounding).
  int from_the_evening_before = 0;
};

// Puts a store into its empty state: every slot of every day back to its start content (sounding time 0, every value
// NO_VALUE, every letter the character of code 0). Counts and days_in_month are left as they are (zero in a new
// store).
void initialise_month_store(MonthStore& store) noexcept;

// The year and month that a store gathers: both 0 until the first sounding filed fixes them, or until they are
// fixed beforehand by fix_month.
struct MonthIdentity {
  std::int16_t report_year = 0;  // four digits
  std::int16_t report_month = 0;
};

// The qualifying and descriptive letters of the fourteen characteristics of one sounding, element k for
// characteristic k; blanks where the record gives none.
struct SoundingLetters {
  OneBased<char, CHARACTERISTIC_COUNT> qualifying;
  OneBased<char, CHARACTERISTIC_COUNT> descriptive;
};

// One sounding as its record gives it, to be filed: its time stamp and, for each characteristic, the real value, its
// flag and its letters.
struct Sounding {
  SoundingTime time;
  OneBased<float, CHARACTERISTIC_COUNT> values;        // element k: characteristic k's real value
  OneBased<std::int16_t, CHARACTERISTIC_COUNT> flags;  // element k: its flag, 1 for an unmarked value
  float distance = 0.0f;  // the reference distance of M3000F2 and MUF3000F2 (distance_allows_value, store/catalogue.h)
  SoundingLetters letters{};  // blanks where the record gives none
  bool has_letters = false;   // false: the record holds none, and their slots are left at their start content
};

// What became of a sounding given to file_sounding.
enum class Filing : std::uint8_t {
  STORED,           // in the next free slot of `day`
  IMPOSSIBLE_TIME,  // a day of the year, hour, minute or second that no date or clock has, or a stated month and
                    // day that its day of the year does not give
  OTHER_MONTH,      // filed under another year or month than the store's
  NEXT_MONTH,       // from 23:55 on the last day of the store's month: it serves the first midnight of the next month
  DAY_FULL,         // `day` has every slot taken
};

struct FilingOutcome {
  Filing filing;
  int day;  // the day of the store's month it is filed under, for STORED and DAY_FULL; 0 otherwise
};

// Files a sounding under the day it serves: its own date, or the next day for a sounding from 23:55 on, which serves
// that day's midnight; on the last day of a month that is day 1 of the next month, and on 31 December day 1 of January
// of the next year. The first sounding whose date can be filed fixes `month` (year and month of the date it is
// filed under) and sets days_in_month; after that only a sounding filed under that same year and month is stored.
// It takes the next free slot of its day, with its clock time as read and, for each characteristic, the scaled value
// and the letter, and the qualifying and descriptive letters where it has them. Anything but STORED changes neither the
// store nor `month` (the first sounding filed always finds its day empty). Making room for a day's slots can throw
// std::bad_alloc, which the run turns into its "out of memory" stop.
[[nodiscard]] FilingOutcome file_sounding(MonthStore& store, MonthIdentity& month, const Sounding& sounding);

// The number of soundings that the store holds, all days together.
[[nodiscard]] int stored_soundings(const MonthStore& store) noexcept;

// Whether `store` holds soundings, and only soundings from 23:55 on of the last day of the month before, which are
// filed under its first day to serve its first midnight: what a year file holds of the next year's January, or a month
// file of the next month.
[[nodiscard]] bool holds_only_the_evening_before(const MonthStore& store) noexcept;

// The year and month that file_sounding files a sounding at `time` under; both 0 for a time stamp that no date or
// clock has.
[[nodiscard]] MonthIdentity filed_month(const SoundingTime& time) noexcept;

// Fixes the month gathered beforehand: `month` becomes `year` and `month_number`, days_in_month its length.
void fix_month(MonthStore& store, MonthIdentity& month, std::int16_t year, std::int16_t month_number) noexcept;

}  // namespace ionomonth
