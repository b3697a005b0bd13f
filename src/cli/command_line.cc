#include "cli/command_line.h"

#include <getopt.h>

#include <algorithm>
#include <span>
#include <string_view>
#include <utility>

#include "base/messages.h"
#include "base/printable.h"
#include "cli/nearest_words.h"
#include "cli/option_table.h"
#include "console/header_names.h"
#include "console/menu_words.h"
#include "fields/blanks.h"

namespace ionomonth {

namespace {

// What getopt_long returns for an option without a short name: its index past every character's code.
constexpr int FIRST_LONG_ONLY_CODE = 256;

int code_of(std::size_t index) {
  const char short_name = command_line_options()[index].short_name;
  return short_name != '\0' ? static_cast<unsigned char>(short_name) : FIRST_LONG_ONLY_CODE + static_cast<int>(index);
}

const CommandLineOption* option_with_code(int code) {
  for (std::size_t i = 0; i < command_line_options().size(); ++i) {
    if (code_of(i) == code) return &command_line_options()[i];
  }
  return nullptr;
}

// Prefixes that named one option until a later option began the same way, kept as that option's so that the
// scripts written with them go on running: "--st" was --station before --strict came.
struct KeptPrefix {
  const char* prefix;
  const char* long_name;
};
constexpr KeptPrefix KEPT_PREFIXES[] = {{"st", "station"}};

std::vector<option> long_options() {
  std::vector<option> table;
  const auto add = [&table](const char* name, std::size_t i) {
    const CommandLineOption& o = command_line_options()[i];
    table.push_back({name, o.argument == Argument::NONE ? no_argument : required_argument, nullptr, code_of(i)});
  };
  for (std::size_t i = 0; i < command_line_options().size(); ++i) add(command_line_options()[i].long_name, i);
  for (const KeptPrefix& kept : KEPT_PREFIXES) {
    for (std::size_t i = 0; i < command_line_options().size(); ++i) {
      if (std::string_view(command_line_options()[i].long_name) == kept.long_name) add(kept.prefix, i);
    }
  }
  table.push_back({nullptr, 0, nullptr, 0});
  return table;
}

// "-" first: every argument that is not an option comes back in its place, as code 1, whatever POSIXLY_CORRECT says.
// ":" next: a missing value comes back as ':', apart from the other faults, which come back as '?'.
std::string short_options() {
  std::string text = "-:";
  for (const CommandLineOption& o : command_line_options()) {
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
  for (const CommandLineOption& o : command_line_options()) {
    if (!std::string_view(o.long_name).starts_with(name)) continue;
    candidates += std::string(count++ > 0 ? ", " : "") + "--" + o.long_name;
  }
  if (count > 1) return usage_failure("option '--" + printable(name) + "' is ambiguous: " + candidates);
  std::vector<std::string_view> names;
  for (const CommandLineOption& o : command_line_options()) names.emplace_back(o.long_name);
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
  if (set_option_value(o, options, text)) return {};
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
    for (const CommandLineOption& o : command_line_options()) {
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
