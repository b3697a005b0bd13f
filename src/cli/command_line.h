// The command line, parsed before the dialogue by the C library's getopt_long. Options answer questions of the
// dialogue, name files and ask for the exports (cli/option_table.h lists them). A long option may be shortened to any
// prefix that names no other, and takes its value as "--name VALUE" or "--name=VALUE". Every argument that is not an
// option keeps its place in the queue of file names, and "--" ends the options.
#pragma once

#include <string>
#include <vector>

#include "base/status.h"
#include "cli/options.h"

namespace ionomonth {

// Parses `arguments` (without the program name) into `options`. A bad command line (an unknown or ambiguous option,
// a missing value, a value for an option that takes none, a bad value) fails with exit status 2 and a message that
// names the option, says what a bad value should be, and points to --help; `options` is then partly filled. Uses
// getopt_long's global state, which it resets first, so it may be called again (but not from two threads at once).
Status parse_options(const std::vector<std::string>& arguments, Options& options);

// The text of --help, made from the table of options.
[[nodiscard]] std::string usage_text();

// The text of --version: the program's name and version on the first line, then its copyright and licence.
[[nodiscard]] std::string version_text();

}  // namespace ionomonth
