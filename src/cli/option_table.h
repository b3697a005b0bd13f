// The options of the command line, in one table: each with its names, the value it takes, its heading and line in
// --help, and where its value goes in Options.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "cli/options.h"
#include "outputs/output_table.h"

namespace ionomonth {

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

// The headings under which --help lists the options; GROUPS gives their order.
enum class Group { ANSWERS, EXPORTS, MONTH, STATISTICS, INPUT, PROGRAM };

// Stores an option's value; false, for a bad value, when the value is not one that the option's Argument allows.
using Setter = bool (*)(Options&, std::string_view value);

// What an option that names no output has as its output.
inline constexpr Output NO_OUTPUT = OUTPUT_COUNT;

// One option of the command line. An option that names an output comes from the table of outputs
// (outputs/output_table.h) and keeps its value in Options::outputs; any other is one entry of the table of the command
// line's own options (and its field in Options). The parser and --help both work from command_line_options().
struct CommandLineOption {
  const char* long_name;  // without the leading "--"
  char short_name;        // '\0' for none
  Argument argument;
  const char* value_name;  // the value in --help, "" for an option without value
  Group group;
  const char* help;  // the rest of the option's line in --help
  Setter set;        // none for an output's option, whose value is a file name
  Output output = NO_OUTPUT;
};

// Every option, in the order of --help: the command line's own, with the outputs' options where their group begins
// (the outputs that the dialogue or the arguments may name among the answers, after --input; the others first among
// the exports).
[[nodiscard]] const std::vector<CommandLineOption>& command_line_options();

// Stores `value` as option `o` says: an output's name in Options::outputs, any other by its setter. False for a bad
// value, which `options` does not keep.
[[nodiscard]] bool set_option_value(const CommandLineOption& o, Options& options, std::string_view value);

struct GroupHeading {
  Group group;
  const char* title;  // "" for none
  const char* note;   // lines after the group's options, "" for none
};

// The headings, in the order of --help.
extern const std::span<const GroupHeading> GROUPS;

}  // namespace ionomonth
