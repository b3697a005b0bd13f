#include "driver/each_month.h"

#include <cstdio>
#include <filesystem>
#include <utility>

#include "driver/dialogue.h"
#include "driver/named_outputs.h"
#include "fields/blanks.h"

namespace ionomonth {
namespace {

bool holds_placeholder(const std::string& name) { return name.find(MONTH_PLACEHOLDER) != std::string::npos; }

int month_key(int year, int month) { return 12 * year + month; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Whether `text` is a month as a pattern takes it: four digits, a hyphen, two digits.
bool is_month_text(std::string_view text) {
  return text.size() == 7 && is_digit(text[0]) && is_digit(text[1]) && is_digit(text[2]) && is_digit(text[3]) &&
         text[4] == '-' && is_digit(text[5]) && is_digit(text[6]);
}

// Whether `pattern` gives `name` for some month, the two compared as absolute paths without "." and ".." steps.
bool pattern_gives(std::string_view pattern, const std::string& name) {
  std::error_code error;
  const std::string whole_pattern = std::filesystem::absolute(std::string(pattern), error).lexically_normal().string();
  const std::string whole_name = std::filesystem::absolute(name, error).lexically_normal().string();
  std::string_view rest = whole_name;
  std::string_view pieces = whole_pattern;
  for (std::size_t at; (at = pieces.find(MONTH_PLACEHOLDER)) != std::string_view::npos;) {
    if (!rest.starts_with(pieces.substr(0, at)) || !is_month_text(rest.substr(at, 7))) return false;
    rest.remove_prefix(at + 7);
    pieces.remove_prefix(at + MONTH_PLACEHOLDER.size());
  }
  return rest == pieces;
}

// The options of one month: each name pattern with the month in it.
Options month_options(const Options& options, MonthChoice month) {
  Options named = options;
  for (const NamedOutput& output : NAMED_OUTPUTS) {
    std::optional<std::string>& name = output.name_in(named);
    if (output.one_per_month() && name) *name = month_file_name(*name, month.year, month.month);
  }
  return named;
}

Status write_month(const HeldMonth& held, const IonogramRecord& record, const RunSettings& settings,
                   const Options& options, OutputPlace place) {
  const MonthChoice month = *held.chosen;
  const Options named = month_options(options, month);
  std::string report_name;
  if (Status s = name_unasked_file(place.console, place.names, named.answers.report_file, REPORT_UNIT, report_name);
      !s.ok()) {
    return s;
  }
  if (Status s = place.files.open_output(place.files.report, report_name); !s.ok()) return s;
  const MonthHeading heading{month.year, month.month, record.constants[3], record.constants[4]};
  if (Status s = write_month_outputs(*held.store, heading, settings, named, place); !s.ok()) return s;
  if (Status s = place.files.set_aside_month_outputs(); !s.ok()) return s;
  const int soundings = stored_soundings(*held.store);
  say(place.console, month_file_name(MONTH_PLACEHOLDER, month.year, month.month) + ": " + std::to_string(soundings) +
                         (soundings == 1 ? " sounding in " : " soundings in ") + report_name);
  return {};
}

}  // namespace

std::string month_file_name(std::string_view pattern, int year, int month) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d", year, month);
  std::string name;
  for (std::size_t at; (at = pattern.find(MONTH_PLACEHOLDER)) != std::string_view::npos;) {
    name.append(pattern.substr(0, at));
    name += text;
    pattern.remove_prefix(at + MONTH_PLACEHOLDER.size());
  }
  name.append(pattern);
  return name;
}

Status check_each_month_names(const Options& options, const std::vector<InputFile>& inputs) {
  if (!options.each_month) return {};
  if (options.month) return usage_failure("--each-month writes every month; it cannot be given with --month");
  if (!options.answers.report_file || !options.answers.listing_file) {
    return usage_failure(
        "--each-month needs --report and --listing, each a "
        "pattern holding {month}");
  }
  for (const NamedOutput& output : NAMED_OUTPUTS) {
    const std::optional<std::string>& name = output.name_in(options);
    if (output.one_per_month() && name && !holds_placeholder(*name)) {
      return usage_failure("with --each-month the name of " + std::string(output.option) + " must hold {month}: '" +
                           printable(*name) + "'");
    }
  }
  if (options.answers.log_file && holds_placeholder(*options.answers.log_file)) {
    return usage_failure(
        "with --each-month one log covers the whole pass; the "
        "name of --log cannot hold {month}");
  }
  // The input files and the log are one file each: none may be a file that a pattern gives a month. (A name that
  // leads there only through a symbolic link is refused when that month's file is opened.)
  std::vector<std::pair<const char*, std::string>> single_files;
  for (const InputFile& input : inputs) {
    if (!input.standard_input) single_files.emplace_back("--input", input.name);
  }
  if (options.answers.log_file)
    single_files.emplace_back("--log", trim_blanks(*options.answers.log_file, BLANKS_AND_TABS));
  for (const auto& [single, name] : single_files) {
    for (const NamedOutput& output : NAMED_OUTPUTS) {
      const std::optional<std::string>& pattern = output.name_in(options);
      if (output.one_per_month() && pattern && pattern_gives(trim_blanks(*pattern, BLANKS_AND_TABS), name)) {
        return usage_failure(std::string(single) + " '" + printable(name) + "' is a name that " + output.option + " '" +
                             printable(*pattern) + "' gives a month");
      }
    }
  }
  return {};
}

HeldMonth::HeldMonth(MonthChoice month) : chosen(month), store(std::make_unique<MonthStore>()) {
  initialise_month_store(*store);
  fix_month(*store, gathered, static_cast<std::int16_t>(month.year), static_cast<std::int16_t>(month.month));
}

void file_in_its_month(const MonthLoop& pass, HeldMonths& months, const RecordSounding& sounding) {
  const MonthIdentity filed = filed_month(sounding.time);
  if (filed.report_month == 0) return;
  std::unique_ptr<HeldMonth>& held = months[month_key(filed.report_year, filed.report_month)];
  if (!held) held = std::make_unique<HeldMonth>(MonthChoice{filed.report_year, filed.report_month});
  file_record({pass.console, pass.input, pass.input_name, pass.record, *held->store, held->gathered, held->chosen},
              sounding);
}

Status write_each_month(const HeldMonths& months, const IonogramRecord& record, const RunSettings& settings,
                        const Options& options, OutputPlace place) {
  for (const auto& [key, held] : months) {
    if (Status s = write_month(*held, record, settings, options, place); !s.ok()) return s;
  }
  return {};
}

std::string each_month_warnings(const HeldMonths& months) {
  if (!months.empty()) return {};
  return "ionomonth: warning: no sounding was stored; no month was written\n";
}

}  // namespace ionomonth
