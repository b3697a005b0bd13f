#include "driver/strict_run.h"

#include "base/messages.h"

#include <cstdint>
#include <optional>
#include <tuple>

namespace ionomonth {
namespace {

// A cause and where the input had it: before the record of number `record`, or with it (`with_the_record`).
struct Placed {
  std::int64_t record;
  bool with_the_record;
  std::string words;
};

void keep_first(std::optional<Placed>& first, Placed cause) {
  if (!first || std::tie(cause.record, cause.with_the_record) < std::tie(first->record, first->with_the_record)) {
    first = std::move(cause);
  }
}

}  // namespace

std::string_view warning_words(std::string_view warning) {
  const std::string prefix = message_line(WARNING);
  if (warning.starts_with(prefix)) warning.remove_prefix(prefix.size());
  if (warning.ends_with('\n')) warning.remove_suffix(1);
  return warning;
}

std::string first_strict_cause(const InputTally& input, const MonthRuns& months, bool name_files) {
  // Each list is in the order of the input: only its first can be the first cause. A file passed over, or left out
  // from a damaged record, stands before the record that takes the next number; a record cut short is the record
  // of its number.
  std::optional<Placed> first;
  if (!input.cut_records.empty()) {
    const InputTally::CutRecord& cut = input.cut_records.front();
    keep_first(first, {cut.record, true, cut_record_words(cut, name_files)});
  }
  if (!input.passed_over.empty()) {
    const InputTally::PassedOver& file = input.passed_over.front();
    keep_first(first, {file.before_record, false, passed_over_words(file)});
  }
  if (!input.damaged_files.empty()) {
    const InputTally::Damaged& damaged = input.damaged_files.front();
    keep_first(first, {damaged.before_record, false, damaged.words});
  }
  if (const std::optional<StrictCause>& filed = months.tally().first_strict_cause) {
    keep_first(first, {filed->record, true, filed->words});
  }
  for (const MonthRun* run : months.in_calendar_order()) {
    const std::optional<std::int64_t> record = run->station.first_differing_record();
    if (!record || !months.writes(*run)) continue;
    const std::string warning = run->station.warning({run->month.report_year, run->month.report_month});
    keep_first(first, {*record, true, std::string(warning_words(warning))});
  }
  if (first) return first->words;
  if (months.stored_nothing()) return std::string(warning_words(months.warnings()));
  return {};
}

Status strict_failure(std::string_view cause) { return Status::failure("--strict: " + std::string(cause)); }

}  // namespace ionomonth
