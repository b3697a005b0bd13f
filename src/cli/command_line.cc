#include "cli/options.h"

#include <getopt.h>

#include <algorithm>
#include <span>
#include <string_view>
#include <utility>

#include "base/messages.h"
#include "base/printable.h"
#include "cli/nearest_words.h"
#include "console/header_names.h"
#include "console/menu_words.h"
#include "fields/blanks.h"

namespace ionomonth {

namespace {

// What an option's value must be.
enum class Argument {
  NONE,       // the option takes no value
  FILE_NAME,  // a file name: more than blanks
  NAME,       // a name of the report's header: any text without a control character, a blank one included
  SCALING,    // a word of SCALING_WORDS or its menu number
  EDITING,    // a word of EDITING_WORDS or its menu number
  MONTH,      // YYYY-MM
  LETTERS,    // capital letters A to Z, one at least
};

// The headings under which --help lists the options; see GROUPS for their order.
enum class Group { ANSWERS, EXPORTS, MONTH, STATISTICS, INPUT, PROGRAM };

// Stores an option's value; false, for a bad value, when the value is not one that the option's Argument allows.
using Setter = bool (*)(Options&, std::string_view value);

// One option of the command line. An option is added by one entry in COMMAND_LINE_OPTIONS (and its field in
// Options); the parser and --help both work from that table.
struct CommandLineOption {
  const char* long_name;  // without the leading "--"
  char short_name;        // '\0' for none
  Argument argument;
  const char* value_name;  // the value in --help, "" for an option without value
  Group group;
  const char* help;  // the rest of the option's line in --help
  Setter set;
};

bool set_flag(bool& flag) {
  flag = true;
  return true;
}

bool set_header_name(std::optional<std::string>& field, std::string_view value) {
  if (holds_control_character(value)) return false;
  field = value;
  return true;
}

// A file name must hold more than the blanks and tabs that may stand around it (BLANKS_AND_TABS), and is kept
// without them: every use of an option's file name takes it so.
bool set_file_name(std::optional<std::string>& field, std::string_view value) {
  const std::string_view name = trim_blanks(value, BLANKS_AND_TABS);
  if (name.empty()) return false;
  field = name;
  return true;
}

// An input, added to those given before: a file name like any other.
bool add_input_file(std::vector<std::string>& files, std::string_view value) {
  std::optional<std::string> name;
  if (!set_file_name(name, value)) return false;
  files.push_back(std::move(*name));
  return true;
}

// A menu answer by its word, in any letter case, or by its number.
bool set_menu_choice(std::optional<int>& field, std::span<const std::string_view> words, std::string_view value) {
  field = menu_word_number(words, value);
  for (std::size_t number = 1; number <= words.size() && !field; ++number) {
    if (value == std::to_string(number)) field = static_cast<int>(number);
  }
  return field.has_value();
}

// The number that `digits`, decimal digits only, write; -1 when they are none or hold anything else.
int decimal_number(std::string_view digits) {
  if (digits.empty()) return -1;
  int number = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return -1;
    number = 10 * number + (c - '0');
  }
  return number;
}

// YYYY-MM: any year of four digits, as an SAO 4 record gives it (the older records' years are 1950 to 2065), and a
// month of two, 01 to 12.
bool set_month(std::optional<MonthChoice>& field, std::string_view value) {
  if (value.size() != 7 || value[4] != '-') return false;
  const MonthChoice choice{decimal_number(value.substr(0, 4)), decimal_number(value.substr(5, 2))};
  if (choice.year < 0 || choice.month < 1 || choice.month > 12) return false;
  field = choice;
  return true;
}

// URSI letters, qualifying or descriptive: capitals A to Z, as stations write them; one given twice is one.
bool set_letters(std::string& field, std::string_view value) {
  if (value.empty()) return false;
  for (const char c : value) {
    if (c < 'A' || c > 'Z') return false;
  }
  field = value;
  return true;
}

const CommandLineOption COMMAND_LINE_OPTIONS[] = {
    {"input", '\0', Argument::FILE_NAME, "FILE", Group::ANSWERS, "an input file or folder of records, - for stdin",
     [](Options& o, std::string_view v) { return add_input_file(o.answers.input_files, v); }},
    {"report", '\0', Argument::FILE_NAME, "FILE", Group::ANSWERS, "the report file: the monthly report",
     [](Options& o, std::string_view v) { return set_file_name(o.answers.report_file, v); }},
    {"log", '\0', Argument::FILE_NAME, "FILE", Group::ANSWERS, "the log file, one line per record read",
     [](Options& o, std::string_view v) { return set_file_name(o.answers.log_file, v); }},
    {"listing", '\0', Argument::FILE_NAME, "FILE", Group::ANSWERS, "the listing file of the hourly soundings",
     [](Options& o, std::string_view v) { return set_file_name(o.answers.listing_file, v); }},
    {"station", '\0', Argument::NAME, "TEXT", Group::ANSWERS, "the station name, up to 30 bytes",
     [](Options& o, std::string_view v) { return set_header_name(o.answers.station_name, v); }},
    {"system", '\0', Argument::NAME, "TEXT", Group::ANSWERS, "the ionosonde system name, up to 30 bytes",
     [](Options& o, std::string_view v) { return set_header_name(o.answers.system_name, v); }},
    {"scaling", '\0', Argument::SCALING, "TYPE", Group::ANSWERS, "the scaling type",
     [](Options& o, std::string_view v) { return set_menu_choice(o.answers.scaling_type, SCALING_WORDS, v); }},
    {"editing", '\0', Argument::EDITING, "STATUS", Group::ANSWERS, "the editing",
     [](Options& o, std::string_view v) { return set_menu_choice(o.answers.editing_status, EDITING_WORDS, v); }},
    {"csv", '\0', Argument::FILE_NAME, "FILE", Group::EXPORTS, "the hourly statistics of each characteristic, as CSV",
     [](Options& o, std::string_view v) { return set_file_name(o.statistics_csv, v); }},
    {"hourly-csv", '\0', Argument::FILE_NAME, "FILE", Group::EXPORTS,
     "each day's hourly values and their soundings, as CSV",
     [](Options& o, std::string_view v) { return set_file_name(o.hourly_csv, v); }},
    {"soundings-csv", '\0', Argument::FILE_NAME, "FILE", Group::EXPORTS,
     "every sounding of the month with its values, as CSV",
     [](Options& o, std::string_view v) { return set_file_name(o.soundings_csv, v); }},
    {"plot", '\0', Argument::FILE_NAME, "FILE.svg", Group::EXPORTS, "the month's diurnal curves as an SVG picture",
     [](Options& o, std::string_view v) { return set_file_name(o.plot, v); }},
    {"tabulation", '\0', Argument::FILE_NAME, "FILE", Group::EXPORTS,
     "days by hours with their letters, as stations publish",
     [](Options& o, std::string_view v) { return set_file_name(o.tabulation, v); }},
    {"month", '\0', Argument::MONTH, "YYYY-MM", Group::MONTH, "only this month; records of other months are skipped",
     [](Options& o, std::string_view v) { return set_month(o.month, v); }},
    {"each-month", '\0', Argument::NONE, "", Group::MONTH, "every month of the input, in one pass",
     [](Options& o, std::string_view) { return set_flag(o.each_month); }},
    {"exclude-letters", '\0', Argument::LETTERS, "LETTERS", Group::STATISTICS,
     "leave values with these letters out of the statistics",
     [](Options& o, std::string_view v) { return set_letters(o.excluded_letters, v); }},
    {"skip-damaged", '\0', Argument::NONE, "", Group::INPUT, "leave out the rest of a file from a damaged record",
     [](Options& o, std::string_view) { return set_flag(o.skip_damaged); }},
    {"strict", '\0', Argument::NONE, "", Group::INPUT, "fail on any warning or record left out",
     [](Options& o, std::string_view) { return set_flag(o.strict); }},
    {"help", 'h', Argument::NONE, "", Group::PROGRAM, "show this text and stop",
     [](Options& o, std::string_view) { return set_flag(o.help); }},
    {"version", 'V', Argument::NONE, "", Group::PROGRAM, "show the version and licence and stop",
     [](Options& o, std::string_view) { return set_flag(o.version); }},
};

struct GroupHeading {
  Group group;
  const char* title;  // "" for none
  const char* note;   // lines after the group's options, "" for none
};

const GroupHeading GROUPS[] = {
    {Group::ANSWERS, "Answers and files:",
     "A question answered by an option is not asked; with every question answered\n"
     "the run reads nothing from the console. --scaling, --editing and the menus of\n"
     "the dialogue take the same words, in any letter case, and any beginning of a\n"
     "word that no other word of the menu shares (auto, man, not); not-edited may\n"
     "also be written non-edited, as the report prints it. --input may be repeated:\n"
     "the files are read one after another as one input, a folder's files in the\n"
     "order of their names; with --input - every question must be answered by an\n"
     "option, since standard input holds the records. An input that begins with <\n"
     "is an SAO.XML document, each SAORecord a record (StartTimeUTC, the URSI\n"
     "characteristics by ID, Val, Flag, QL, DL, GeoLatitude, GeoLongitude); a\n"
     "folder passes over the XML twin (X_SAO.XML, X.SAO.XML, X.XML) of its text\n"
     "file X.SAO where that holds records. - as the file of any output\n"
     "option writes that output alone to standard output once the run has\n"
     "succeeded; the console lines then go to standard error.\n"},
    {Group::EXPORTS, "Exports:", ""},
    {Group::MONTH, "The month:",
     "With --each-month the names of the report, the listing and the exports must\n"
     "hold {month}, which each month's YYYY-MM replaces; one log covers the pass.\n"
     "No other name, and no name without --each-month, may hold {month}.\n"},
    {Group::STATISTICS, "The statistics:",
     "--exclude-letters takes URSI letters in capitals, such as DEU: a value whose\n"
     "qualifying or descriptive letter (groups 54 and 55 of SAO 4 records) is one\n"
     "of them counts in no statistic of the report or of the exports; the hourly\n"
     "soundings stay as they are. A closing line says how many values each letter\n"
     "left out.\n"},
    {Group::INPUT, "The input:", ""},
    {Group::PROGRAM, "", ""},
};

// What getopt_long returns for an option without a short name: its index past every character's code.
constexpr int FIRST_LONG_ONLY_CODE = 256;

int code_of(std::size_t index) {
  const char short_name = COMMAND_LINE_OPTIONS[index].short_name;
  return short_name != '\0' ? static_cast<unsigned char>(short_name) : FIRST_LONG_ONLY_CODE + static_cast<int>(index);
}

const CommandLineOption* option_with_code(int code) {
  for (std::size_t i = 0; i < std::size(COMMAND_LINE_OPTIONS); ++i) {
    if (code_of(i) == code) return &COMMAND_LINE_OPTIONS[i];
  }
  return nullptr;
}

std::vector<option> long_options() {
  std::vector<option> table;
  for (std::size_t i = 0; i < std::size(COMMAND_LINE_OPTIONS); ++i) {
    const CommandLineOption& o = COMMAND_LINE_OPTIONS[i];
    table.push_back({o.long_name, o.argument == Argument::NONE ? no_argument : required_argument, nullptr, code_of(i)});
  }
  table.push_back({nullptr, 0, nullptr, 0});
  return table;
}

// "-" first: every argument that is not an option comes back in its place, as code 1, whatever POSIXLY_CORRECT says.
// ":" next: a missing value comes back as ':', apart from the other faults, which come back as '?'.
std::string short_options() {
  std::string text = "-:";
  for (const CommandLineOption& o : COMMAND_LINE_OPTIONS) {
    if (o.short_name == '\0') continue;
    text += o.short_name;
    if (o.argument != Argument::NONE) text += ':';
  }
  return text;
}

bool is_menu(Argument argument) { return argument == Argument::SCALING || argument == Argument::EDITING; }

// The words of a menu option's values; none for the other options.
std::span<const std::string_view> menu_words_of(Argument argument) {
  if (argument == Argument::SCALING) return SCALING_WORDS;
  if (argument == Argument::EDITING) return EDITING_WORDS;
  return {};
}

// "manual or automatic (or 1, 2)".
std::string menu_values(std::span<const std::string_view> words) {
  std::string numbers;
  for (std::size_t number = 1; number <= words.size(); ++number) {
    numbers += (number > 1 ? ", " : "") + std::to_string(number);
  }
  return menu_word_list(words) + " (or " + numbers + ")";
}

// The values that an option takes, for a bad value's message.
std::string values_taken(Argument argument) {
  switch (argument) {
    case Argument::FILE_NAME:
      return "a file name that is not blank";
    case Argument::SCALING:
    case Argument::EDITING:
      return menu_values(menu_words_of(argument));
    case Argument::MONTH:
      return "a month as YYYY-MM, from 0000-01 to 9999-12";
    case Argument::NAME:
      return "a name without " + std::string(CONTROL_CHARACTERS);
    case Argument::LETTERS:
      return "URSI letters in capitals A to Z, such as DEU";
    case Argument::NONE:  // no value of these is bad
      break;
  }
  return {};
}

// An argument "--name" or "--name=value" that names no option: unknown, or a prefix of several.
Status unknown_long_option(std::string_view argument) {
  const std::string_view name = argument.substr(2, argument.find('=') - 2);
  if (name.empty()) return usage_failure("unknown option '" + printable(argument) + "'");
  std::string candidates;
  int count = 0;
  for (const CommandLineOption& o : COMMAND_LINE_OPTIONS) {
    if (!std::string_view(o.long_name).starts_with(name)) continue;
    candidates += std::string(count++ > 0 ? ", " : "") + "--" + o.long_name;
  }
  if (count > 1) return usage_failure("option '--" + printable(name) + "' is ambiguous: " + candidates);
  std::vector<std::string_view> names;
  for (const CommandLineOption& o : COMMAND_LINE_OPTIONS) names.emplace_back(o.long_name);
  return usage_failure("unknown option '--" + printable(name) + "'" + did_you_mean(nearest_words(names, name), "--"));
}

// getopt_long's '?': a value given to an option that takes none, or an unknown option, short (`code` being its
// character) or long (`code` 0, `argument` being the command-line argument that held it).
Status unrecognised_option(int code, std::string_view argument) {
  if (const CommandLineOption* o = option_with_code(code)) {
    return usage_failure("option '--" + std::string(o->long_name) + "' takes no value");
  }
  const char letter = static_cast<char>(code);
  if (code != 0) return usage_failure("unknown option '-" + printable(std::string_view(&letter, 1)) + "'");
  return unknown_long_option(argument);
}

Status set_option(const CommandLineOption& o, const char* value, Options& options) {
  const std::string_view text = value != nullptr ? value : "";
  if (o.set(options, text)) return {};
  return usage_failure("bad value '" + printable(text) + "' for option '--" + o.long_name + "': it takes " +
                       values_taken(o.argument) +
                       did_you_mean(nearest_words(menu_spellings(menu_words_of(o.argument)), text)));
}

// An option's names and value fill the first NAMES_WIDTH columns of its line of --help, its help the rest, so that
// the line fits a terminal of 80 columns.
constexpr std::size_t NAMES_WIDTH = 26;

// "      --input FILE        the input file ...": names and value in NAMES_WIDTH columns, then the help; names too
// wide for their columns put the help on the next line.
std::string usage_line(const CommandLineOption& o) {
  std::string line = o.short_name != '\0' ? std::string("  -") + o.short_name + ", --" : std::string("      --");
  line += o.long_name;
  if (*o.value_name != '\0') line += std::string(" ") + o.value_name;
  line += line.size() + 2 <= NAMES_WIDTH ? std::string(NAMES_WIDTH - line.size(), ' ')
                                         : '\n' + std::string(NAMES_WIDTH, ' ');
  line += o.help;
  if (is_menu(o.argument)) line += ": " + values_taken(o.argument);
  return line + '\n';
}

}  // namespace

Status parse_options(const std::vector<std::string>& arguments, Options& options) {
  std::vector<std::string> texts = arguments;  // getopt_long may write into its argv
  texts.insert(texts.begin(), std::string(PROGRAM_NAME));
  std::vector<char*> argv;
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(texts.size());
  const std::vector<option> long_table = long_options();
  const std::string short_table = short_options();
  optind = 0;  // a fresh scan, forgetting any earlier one
  opterr = 0;  // the messages are ours
  for (int code; (code = getopt_long(argc, argv.data(), short_table.c_str(), long_table.data(), nullptr)) != -1;) {
    if (code == 1) {
      options.file_names.emplace_back(optarg);
    } else if (code == ':') {
      return usage_failure("option '--" + std::string(option_with_code(optopt)->long_name) + "' needs a value");
    } else if (code == '?') {
      return unrecognised_option(optopt, argv.data()[optind - 1]);
    } else if (Status s = set_option(*option_with_code(code), optarg, options); !s.ok()) {
      return s;
    }
  }
  options.file_names.insert(options.file_names.end(), texts.begin() + optind, texts.end());  // after "--"
  return {};
}

std::string usage_text() {
  std::string text = R"(Usage: ionomonth [OPTION]... [FILE]...
Turns one month of scaled ionogram records into the monthly report of hourly
values and their statistics.

Without options the program asks for the input file, the report file, the
station name, the scaling type, the editing status and the system name. The
FILEs name, in order, the files that have no name when they are first needed:
the input and report files when their answer is blank, then the log and the
listing file. A file still without a name is asked for on the console. FILEs
that a run leaves unused are named on standard error in one warning line; in a
run that asks no question such a FILE is a bad command line (each --input names
one file or folder). No output is ever written over a file of ionogram records.

A long option may be shortened to any prefix that names no other one (--inp
for --input), and takes its value as "--name VALUE" or "--name=VALUE". "--"
ends the options: every later argument is a FILE. An unknown option, or a
value of --scaling or --editing that is none of its words, is refused with the
nearest option or word where one is close ("did you mean '--station'?").

)";
  for (const GroupHeading& heading : GROUPS) {
    if (*heading.title != '\0') text += std::string(heading.title) + '\n';
    for (const CommandLineOption& o : COMMAND_LINE_OPTIONS) {
      if (o.group == heading.group) text += usage_line(o);
    }
    text += std::string(heading.note) + '\n';
  }
  return text +
         "Exit status: 0 after a normal run, 1 after an input or file error, 2 after a\n"
         "bad command line.\n";
}

std::string version_text() {
  return "ionomonth " IONOMONTH_VERSION
         "\n"
         "Copyright (c) 2026 The ionomonth developers\n"
         "License: MIT (see share/doc/ionomonth/copyright where installed)\n";
}

}  // namespace ionomonth
