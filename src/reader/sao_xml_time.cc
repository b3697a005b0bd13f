#include "reader/sao_xml_time.h"

#include "store/calendar.h"

namespace ionomonth {
namespace {

// Takes characters from the front of a text, each read step failing once the text does not go on as the form says.
class TimeText {
 public:
  explicit TimeText(std::string_view text) : rest_(text) {}

  // The number of the next `digits` characters, all decimal digits; false otherwise.
  [[nodiscard]] bool number(int digits, int& value) noexcept {
    if (rest_.size() < static_cast<std::size_t>(digits)) return false;
    value = 0;
    for (int i = 0; i < digits; ++i) {
      const char c = rest_[static_cast<std::size_t>(i)];
      if (c < '0' || c > '9') return false;
      value = 10 * value + (c - '0');
    }
    rest_.remove_prefix(static_cast<std::size_t>(digits));
    return true;
  }
  // Whether the text goes on with `c`, which is then taken.
  [[nodiscard]] bool take(char c) noexcept {
    if (rest_.empty() || rest_.front() != c) return false;
    rest_.remove_prefix(1);
    return true;
  }
  // Takes a fraction of the seconds, a point and at least one digit, where the text goes on with one.
  [[nodiscard]] bool optional_fraction() noexcept {
    if (!take('.')) return true;
    int digit = 0;
    if (!number(1, digit)) return false;
    while (number(1, digit)) {
    }
    return true;
  }
  [[nodiscard]] bool at_end() const noexcept { return rest_.empty(); }

 private:
  std::string_view rest_;
};

std::string_view trimmed(std::string_view text) noexcept {
  constexpr std::string_view WHITE = " \t\r\n";
  const std::size_t first = text.find_first_not_of(WHITE);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(WHITE) - first + 1);
}

// hh:mm:ss, then the fraction that may follow.
bool read_clock(TimeText& text, int& hour, int& minute, int& second) noexcept {
  return text.number(2, hour) && text.take(':') && text.number(2, minute) && text.take(':') && text.number(2, second) &&
         text.optional_fraction();
}

// The day of the year of a date, by the calendar of the month store; 0 for a month outside 1..12.
int day_of_year_of(int year, int month, int day) noexcept {
  if (month < 1 || month > 12) return 0;
  int day_of_year = day;
  for (int before = 1; before < month; ++before) day_of_year += month_length(year, before);
  return day_of_year;
}

}  // namespace

bool read_start_time(std::string_view text, SoundingTime& time) noexcept {
  TimeText rest(trimmed(text));
  int year = 0, month = 0, day = 0, day_of_year = 0, hour = 0, minute = 0, second = 0;
  if (!(rest.number(4, year) && rest.take('-') && rest.number(2, month) && rest.take('-') && rest.number(2, day))) {
    return false;
  }
  if (rest.take('T')) {
    if (!read_clock(rest, hour, minute, second)) return false;
    static_cast<void>(rest.take('Z'));
    day_of_year = day_of_year_of(year, month, day);
  } else if (!(rest.take(' ') && rest.take('-') && rest.number(3, day_of_year) && rest.take(' ') &&
               read_clock(rest, hour, minute, second))) {
    return false;
  }
  if (!rest.at_end()) return false;
  time = {static_cast<std::int16_t>(year), static_cast<std::int16_t>(day_of_year), hour,
          static_cast<std::int16_t>(minute), static_cast<std::int16_t>(second)};
  time.states_date = true;
  time.stated_month = static_cast<std::int16_t>(month);
  time.stated_day = static_cast<std::int16_t>(day);
  return true;
}

}  // namespace ionomonth
