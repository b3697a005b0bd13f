#include "reader/first_record.h"

namespace ionomonth {

FirstRecord judge_first_record(ReadResult result, const IonogramRecord& record, bool holds_a_line) {
  if (result == ReadResult::RECORD && holds_a_line && record.group_index[3] > 0) return FirstRecord::RECORDS;
  if (result == ReadResult::END_OF_INPUT && !holds_a_line) return FirstRecord::NOTHING;
  return FirstRecord::NOT_RECORDS;
}

FirstRecord look_at_first_record(LineSource& source, IonogramRecord& record) {
  FieldError error;
  for (;;) {
    const long lines_before = source.last_non_blank_line();
    const ReadResult result = read_ionogram_record(source, record, error);
    const bool holds_a_line = source.last_non_blank_line() > lines_before;
    if (holds_a_line || result != ReadResult::RECORD) return judge_first_record(result, record, holds_a_line);
  }
}

}  // namespace ionomonth
