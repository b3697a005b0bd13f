/*
 * Reads just far enough into a source to tell whether it holds ionogram records, with one of two
 * readers chosen by how its unread bytes begin.
 */
#include "reader/first_record.h"

#include "reader/sao_xml_reader.h"
#include "reader/sao_xml_start.h"

namespace ionomonth {
namespace {

// An SAO.XML document holds records when its first SAORecord reads whole and without error.
FirstRecord look_at_first_xml_record(LineSource& source, IonogramRecord& record) {
  XmlReadError error;
  // Returning false stops the reader at the first record handed over, so STOPPED below means that
  // one was read.
  const XmlRecordTaker stop_at_the_first = [](const RecordSounding&) { return false; };
  const XmlReadResult result = read_sao_xml_records(source, record, stop_at_the_first, error);
  return result == XmlReadResult::STOPPED ? FirstRecord::RECORDS : FirstRecord::NOT_RECORDS;
}

}  // namespace

FirstRecord judge_first_record(ReadResult result, const IonogramRecord& record, bool holds_a_line) {
  if (result == ReadResult::RECORD && holds_a_line && record.group_index[3] > 0) return FirstRecord::RECORDS;
  if (result == ReadResult::END_OF_INPUT && !holds_a_line) return FirstRecord::NOTHING;
  return FirstRecord::NOT_RECORDS;
}

FirstRecord look_at_first_record(LineSource& source, IonogramRecord& record) {
  if (source.prefetch() && begins_as_sao_xml(source.unread_bytes())) return look_at_first_xml_record(source, record);
  FieldError error;
  for (;;) {
    // A record of blank lines only leaves this line number unchanged, and the loop reads on past
    // it; the end of the input or a failed read ends the loop in either case.
    const long lines_before = source.last_non_blank_line();
    const ReadResult result = read_ionogram_record(source, record, error);
    const bool holds_a_line = source.last_non_blank_line() > lines_before;
    if (holds_a_line || result != ReadResult::RECORD) return judge_first_record(result, record, holds_a_line);
  }
}

}  // namespace ionomonth
