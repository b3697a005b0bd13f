#include "cli/option_table.h"

#include <optional>
#include <string>
#include <utility>

#include "console/header_names.h"
#include "console/menu_words.h"
#include "fields/blanks.h"

namespace ionomonth {
namespace {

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

// The command line's own options, with a row without a name where the outputs' options of its group go.
const CommandLineOption OWN_OPTIONS[] = {
    {"input", '\0', Argument::FILE_NAME, "FILE", Group::ANSWERS, "an input file or folder of records, - for stdin",
     [](Options& o, std::string_view v) { return add_input_file(o.answers.input_files, v); }},
    // Here the outputs that the dialogue or the arguments may name.
    {nullptr, '\0', Argument::FILE_NAME, "", Group::ANSWERS, "", nullptr},
    {"station", '\0', Argument::NAME, "TEXT", Group::ANSWERS, "the station name, up to 30 bytes",
     [](Options& o, std::string_view v) { return set_header_name(o.answers.station_name, v); }},
    {"system", '\0', Argument::NAME, "TEXT", Group::ANSWERS, "the ionosonde system name, up to 30 bytes",
     [](Options& o, std::string_view v) { return set_header_name(o.answers.system_name, v); }},
    {"scaling", '\0', Argument::SCALING, "TYPE", Group::ANSWERS, "the scaling type",
     [](Options& o, std::string_view v) { return set_menu_choice(o.answers.scaling_type, SCALING_WORDS, v); }},
    {"editing", '\0', Argument::EDITING, "STATUS", Group::ANSWERS, "the editing",
     [](Options& o, std::string_view v) { return set_menu_choice(o.answers.editing_status, EDITING_WORDS, v); }},
    // Here the outputs that only their options name.
    {nullptr, '\0', Argument::FILE_NAME, "", Group::EXPORTS, "", nullptr},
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

const GroupHeading GROUP_HEADINGS[] = {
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
     "file X.SAO where that holds records. - as the file of any output option\n"
     "writes that output alone to standard output once the run has succeeded;\n"
     "the console lines then go to standard error.\n"},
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

// The option of `output`, in its group: among the answers when the dialogue or the arguments may name it.
CommandLineOption output_option(Output output) {
  const OutputRow& row = OUTPUTS[output];
  const Group group = row.naming == Naming::OPTION_ONLY ? Group::EXPORTS : Group::ANSWERS;
  return {row.option, '\0', Argument::FILE_NAME, row.value, group, row.help, nullptr, output};
}

std::vector<CommandLineOption> all_options() {
  std::vector<CommandLineOption> options;
  for (const CommandLineOption& own : OWN_OPTIONS) {
    if (own.long_name != nullptr) {
      options.push_back(own);
      continue;
    }
    for (Output output = 0; output < OUTPUT_COUNT; ++output) {
      if (output_option(output).group == own.group) options.push_back(output_option(output));
    }
  }
  return options;
}

}  // namespace

const std::span<const GroupHeading> GROUPS = GROUP_HEADINGS;

bool set_option_value(const CommandLineOption& o, Options& options, std::string_view value) {
  return o.output != NO_OUTPUT ? set_file_name(options.outputs[o.output], value) : o.set(options, value);
}

const std::vector<CommandLineOption>& command_line_options() {
  static const std::vector<CommandLineOption> options = all_options();
  return options;
}

}  // namespace ionomonth
