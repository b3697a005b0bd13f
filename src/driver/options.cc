/*
 * Turns the argument list into an Options in one pass from left to right. An argument is a flag,
 * an option with a value, or a file name for the queue; value options are looked up in a table
 * whose entry checks the value and stores it. The first bad argument ends the pass with a usage
 * failure, and what earlier arguments stored stays in the caller's Options, so that is complete
 * only after success.
 */
#include "driver/options.h"

#include <charconv>
#include <string_view>

namespace ionomonth {
namespace {

Status usage_failure(const std::string& message) {
  return Status::failure("ionomonth: " + message + "\nTry 'ionomonth --help' for more information.", 2);
}

// A menu answer by its word or its number: `words` lists the choices 1, 2, ... in order.
std::optional<int> menu_choice(std::string_view value, std::initializer_list<std::string_view> words) {
  int number = 1;
  for (const std::string_view word : words) {
    // The match is exact and case-sensitive: for the scaling type both "automatic" and "2" give 2,
    // while "Automatic" and "02" give nothing.
    if (value == word || value == std::to_string(number)) return number;
    ++number;
  }
  return std::nullopt;
}

std::optional<MonthChoice> month_choice(std::string_view value) {
  MonthChoice choice{};
  // The length is tested first, so that the fixed positions read below exist: four characters of
  // year, the hyphen at index 4, two characters of month.
  if (value.size() != 7 || value[4] != '-') return std::nullopt;
  const auto year = std::from_chars(value.data(), value.data() + 4, choice.year);
  const auto month = std::from_chars(value.data() + 5, value.data() + 7, choice.month);
  // from_chars stops at the first character that is no digit, so each number must end exactly
  // where its field does. "2024-1x" stops one short and is refused; "2024-07" gives year 2024 and
  // month 7.
  if (year.ptr != value.data() + 4 || month.ptr != value.data() + 7) return std::nullopt;
  // The range test also refuses a negative year such as "-123", which from_chars reads without
  // complaint.
  if (choice.month < 1 || choice.month > 12 || choice.year < 1900 || choice.year > 2099) return std::nullopt;
  return choice;
}

// Sets an option from its value; false when the value is bad.
using Setter = bool (*)(Options&, const std::string&);

// One row of the option table: the name without its leading dashes, and a plain function pointer,
// to which a lambda converts only while it captures nothing.
struct OptionSpec {
  std::string_view name;
  Setter set;
};

// Takes any value, even an empty one, so "--station=" counts as an answer.
bool set_text(std::optional<std::string>& field, const std::string& value) {
  field = value;
  return true;
}

// A file name must hold more than blanks.
bool set_file_name(std::optional<std::string>& field, const std::string& value) {
  // Refusal comes before the assignment, so a bad name leaves an earlier value of the field in
  // place.
  if (value.find_first_not_of(" \t") == std::string::npos) return false;
  field = value;
  return true;
}

// The options that take a value. Adding a row is enough for parse_options to accept the option;
// usage_text is written by hand and needs its own line. A repeated option overwrites its earlier
// value, so the last one counts.
const OptionSpec VALUE_OPTIONS[] = {
    {"input", [](Options& o, const std::string& v) { return set_file_name(o.answers.input_file, v); }},
    {"report", [](Options& o, const std::string& v) { return set_file_name(o.answers.report_file, v); }},
    {"log", [](Options& o, const std::string& v) { return set_file_name(o.answers.log_file, v); }},
    {"listing", [](Options& o, const std::string& v) { return set_file_name(o.answers.listing_file, v); }},
    {"station", [](Options& o, const std::string& v) { return set_text(o.answers.station_name, v); }},
    {"system", [](Options& o, const std::string& v) { return set_text(o.answers.system_name, v); }},
    {"scaling",
     [](Options& o, const std::string& v) {
       // The result is stored before it is tested, so a bad word clears an earlier answer; the
       // parse then stops with a failure.
       o.answers.scaling_type = menu_choice(v, {"manual", "automatic"});
       return o.answers.scaling_type.has_value();
     }},
    {"editing",
     [](Options& o, const std::string& v) {
       o.answers.editing_status = menu_choice(v, {"edited", "not-edited", "mixed"});
       return o.answers.editing_status.has_value();
     }},
    {"csv", [](Options& o, const std::string& v) { return set_file_name(o.statistics_csv, v); }},
    {"hourly-csv", [](Options& o, const std::string& v) { return set_file_name(o.hourly_csv, v); }},
    {"soundings-csv", [](Options& o, const std::string& v) { return set_file_name(o.soundings_csv, v); }},
    {"plot", [](Options& o, const std::string& v) { return set_file_name(o.plot, v); }},
    {"month",
     [](Options& o, const std::string& v) {
       o.month = month_choice(v);
       return o.month.has_value();
     }},
};

// The name must match in full, with no abbreviations. The pointer leads into the static table and
// stays valid for the whole run.
const OptionSpec* find_value_option(std::string_view name) {
  for (const OptionSpec& spec : VALUE_OPTIONS) {
    if (spec.name == name) return &spec;
  }
  return nullptr;
}

}  // namespace

Status parse_options(const std::vector<std::string>& arguments, Options& options) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--") {
      // Everything after the "--" joins the queue behind the names already there, even arguments
      // that begin with a dash. When "--" comes last the range is empty and nothing is added.
      options.file_names.insert(options.file_names.end(), arguments.begin() + static_cast<long>(i) + 1,
                                arguments.end());
      return {};
    }
    if (argument == "-h" || argument == "--help") {
      // Parsing goes on after the flag, so a bad argument later in the line still fails the
      // command.
      options.help = true;
      continue;
    }
    if (argument == "--version") {
      options.version = true;
      continue;
    }
    // The size test also protects the index: an empty argument goes to the queue as a name.
    if (argument.size() < 2 || argument[0] != '-') {  // "-" alone is a file name too
      options.file_names.push_back(argument);
      continue;
    }
    // What is left begins with a dash. Without a second one it is refused, since -h is the only
    // short option.
    if (argument.rfind("--", 0) != 0) return usage_failure("unknown option '" + argument + "'");
    const std::size_t equals = argument.find('=');
    // For "--csv=a=b" the first '=' is at index 5, so the name is the 3 characters from index 2,
    // "csv", and the value is "a=b".
    const std::string name = argument.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
    const OptionSpec* spec = find_value_option(name);
    if (spec == nullptr) return usage_failure("unknown option '--" + name + "'");
    std::string value;
    if (equals != std::string::npos) {
      value = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
      // The next argument is taken as it stands, even when it looks like an option or is "--";
      // advancing i keeps the loop from reading it again.
      value = arguments[++i];
    } else {
      return usage_failure("option '--" + name + "' needs a value");
    }
    if (!spec->set(options, value)) return usage_failure("bad value '" + value + "' for option '--" + name + "'");
  }
  return {};
}

std::string usage_text() {
  // A raw string, printed exactly as laid out here, blanks and line breaks included. A closing
  // parenthesis directly followed by a double quote would end it early.
  return R"(Usage: ionomonth [OPTION]... [FILE]...
Turns one month of scaled ionogram records into the monthly report of hourly values and their statistics.

Without options the program asks for the input file, the report file, the station name, the scaling type, the
editing status and the system name. The FILEs name, in order, the files that have no name when they are first
needed: the input and report files when their answer is blank, then the log and the listing file. A file still
without a name is asked for on the console ("UNIT nn? ").

Answers and files:
      --input FILE        the input file of scaled ionogram records (unit 10)
      --report FILE       the monthly report (unit 3)
      --log FILE          the log, one line per record read (unit 11)
      --listing FILE      the listing of the hourly soundings and the daily counts (unit 4)
      --station TEXT      the station name (30 characters)
      --system TEXT       the ionosonde system name (30 characters)
      --scaling TYPE      manual or automatic (or 1, 2)
      --editing STATUS    edited, not-edited or mixed (or 1, 2, 3)
A question answered by an option is not asked; with every question answered the run reads nothing from the console.

Exports:
      --csv FILE          the hourly statistics as CSV, one row per characteristic and hour
      --hourly-csv FILE   the hourly values of every day, with the sounding each came from, as CSV
      --soundings-csv FILE
                          every stored sounding of the month, with its values, as CSV
      --plot FILE.svg     the month's diurnal curves as an SVG picture
      --month YYYY-MM     gather exactly this month; records of other months are skipped without a message each

  -h, --help              show this text and stop
      --version           show the version and stop
  --                      end of the options: every later argument is a FILE

Exit status: 0 after a normal run, 1 after an input or file error, 2 after a bad command line.
)";
}

}  // namespace ionomonth
