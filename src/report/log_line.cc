/*
 * Formats one fixed-column log line per record; append_integer's width of 5 keeps the four numbers
 * aligned from line to line.
 */
#include "report/log_line.h"

#include "fields/output_fields.h"

namespace ionomonth {

// (5X,A,4I5)
void append_log_line(std::string& out, std::int64_t records_read, const SoundingTime& time) {
  append_blanks(out, 5);
  out += "ionogram #, yr,day,hour:";
  append_integer(out, records_read, 5);
  append_integer(out, time.year, 5);
  append_integer(out, time.day_of_year, 5);
  append_integer(out, time.hour, 5);
  out += '\n';
}

}  // namespace ionomonth
