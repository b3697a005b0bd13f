#include "driver/gather_xml.h"

#include "base/printable.h"
#include "reader/sao_xml_reader.h"
#include "report/log_line.h"

namespace ionomonth {
namespace {

// The most of an attribute's text that a message shows: a line's width.
constexpr std::size_t SHOWN_TEXT_BYTES = 120;

std::string shown_text(const std::string& text) {
  if (text.size() <= SHOWN_TEXT_BYTES) return printable(text);
  return printable(std::string_view(text).substr(0, SHOWN_TEXT_BYTES)) + "...";
}

// What is wrong, after the file, line and column.
std::string fault(XmlReadResult result, const XmlReadError& error) {
  const XmlAttributeError& attribute = error.attribute;
  switch (result) {
    case XmlReadResult::BAD_ATTRIBUTE:
      if (attribute.missing) return "the SAORecord has no " + attribute.attribute;
      return "the " + attribute.attribute + " \"" + shown_text(attribute.text) + "\"" +
             (attribute.code.empty() ? "" : " of URSI ID \"" + printable(attribute.code) + "\"") +
             (attribute.status == FieldStatus::OUT_OF_RANGE ? " is out of range" : " cannot be read");
    case XmlReadResult::OTHER_ROOT:
      return "the root element is \"" + shown_text(error.words) + "\", not SAORecordList or SAORecord";
    default:
      return "the SAO.XML document cannot be read: " + error.words;
  }
}

Status xml_failure(const InputReading& reading, XmlReadResult result, const XmlReadError& error) {
  return Status::failure("input file " + printable(reading.input_name) + ", line " + std::to_string(error.line_number) +
                         ", column " + std::to_string(error.column) + ": " + fault(result, error));
}

// Why a folder's document whose first record does not read whole is passed over.
std::string passed_over_reason(XmlReadResult result, const XmlReadError& error) {
  if (result != XmlReadResult::RECORD_CUT) return "it holds no ionogram records";
  return "it ends inside its first record, after line " + std::to_string(error.line_number);
}

}  // namespace

Status read_xml_soundings(const InputReading& reading, InputTally& tally, const LogWriter& write_log,
                          const SoundingFiler& file, InputEnd end) {
  Status log_status;
  std::string line;
  const std::int64_t read_before = tally.records_read;
  ++tally.files_read;
  bool took_a_record = false;
  const XmlRecordTaker take = [&](const RecordSounding& sounding) {
    took_a_record = true;
    ++tally.records_read;
    line.clear();
    append_log_line(line, tally.records_read, sounding.time);
    log_status = write_log(line);
    if (!log_status.ok()) return false;
    // The station's place is the record's as the reads leave it: the document's coordinates, where it gives them.
    RecordSounding placed = sounding;
    placed.constant3 = reading.record.constants[3];
    placed.constant4 = reading.record.constants[4];
    file(placed, tally.records_read);
    return true;
  };
  XmlReadError error;
  const XmlReadResult result = read_sao_xml_records(reading.input, reading.record, take, error);
  if (reading.in_a_folder && !took_a_record && result != XmlReadResult::READ_FAILED &&
      result != XmlReadResult::OUT_OF_MEMORY) {
    // A folder's document whose first record does not read whole holds no records, as a folder's file of lines
    // whose first record does not; the record is as the file found it, for no record of it ended.
    tally.records_read = read_before + (end == InputEnd::LAST_FILE ? 1 : 0);
    --tally.files_read;
    tally.passed_over.push_back({std::string(reading.input_name), passed_over_reason(result, error), read_before + 1});
    return {};
  }
  switch (result) {
    case XmlReadResult::DOCUMENT:
      // As for record lines, the read that met the end counts, unless the next file's first record takes its number.
      if (end == InputEnd::LAST_FILE) ++tally.records_read;
      return {};
    case XmlReadResult::RECORD_CUT:
      ++tally.records_read;
      tally.cut_records.push_back({std::string(reading.input_name), tally.records_read, error.line_number});
      return {};
    case XmlReadResult::STOPPED:
      return log_status;
    case XmlReadResult::READ_FAILED:
      return input_read_failure(reading);
    case XmlReadResult::OUT_OF_MEMORY:
      return Status::failure("out of memory");
    case XmlReadResult::BAD_ATTRIBUTE:
    case XmlReadResult::OTHER_ROOT:
    case XmlReadResult::NOT_WELL_FORMED:
      break;
  }
  if (!reading.skip_damaged) return xml_failure(reading, result, error);
  // The records before the damage were handed on whole; the damaged one changed nothing of the record.
  leave_out_damaged_file(tally, xml_failure(reading, result, error), read_before + 1, tally.records_read - read_before);
  if (end == InputEnd::LAST_FILE) ++tally.records_read;
  return {};
}

}  // namespace ionomonth
