#include "report/log_line.h"

#include <string_view>

#include "fields/output_fields.h"

namespace ionomonth {

// (5X,A,4I5)
void append_log_line(std::string& out, std::int64_t records_read, const SoundingTime& time) {
  // The line in place, then appended at once: a busy month logs tens of thousands.
  constexpr std::string_view TEXT = "     ionogram #, yr,day,hour:";
  constexpr int NUMBER_COLUMNS = 5;
  char line[TEXT.size() + 4 * NUMBER_COLUMNS + 1];
  TEXT.copy(line, TEXT.size());
  char* at = line + TEXT.size();
  for (const std::int64_t number :
       {records_read, std::int64_t{time.year}, std::int64_t{time.day_of_year}, std::int64_t{time.hour}}) {
    put_integer(at, number, NUMBER_COLUMNS);
    at += NUMBER_COLUMNS;
  }
  *at = '\n';
  out.append(line, sizeof line);
}

}  // namespace ionomonth
