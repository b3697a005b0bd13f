/*
 * Compares the output names and the input name given as options before the run uses them. Two
 * outputs on standard output are refused first, by name alone. Then the input, if given, and each
 * named output go into one list with their file identities, and each entry is held against those
 * before it. The first clash found becomes the returned usage failure.
 */
#include "driver/name_clashes.h"

#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "driver/console.h"
#include "driver/dialogue.h"
#include "driver/file_identity.h"
#include "driver/named_outputs.h"

namespace ionomonth {
namespace {

struct NamedFile {
  const char* option;
  std::string name;
  FileIdentity identity;  // found once, to be held against every other name
};

// The options of the outputs that go to standard output.
std::vector<const char*> outputs_on_standard_output(const Options& options) {
  std::vector<const char*> found;
  for (const NamedOutput& output : NAMED_OUTPUTS) {
    const std::optional<std::string>& name = output.name_in(options);
    // Blanks and tabs around the name are trimmed here just as in the list below, so both checks
    // judge the same text.
    if (name && option_names_standard_output(std::string(trim_blanks(*name, BLANKS_AND_TABS)))) {
      found.push_back(output.option);
    }
  }
  return found;
}

}  // namespace

bool an_output_on_standard_output(const Options& options) { return !outputs_on_standard_output(options).empty(); }

Status check_name_clashes(const Options& options) {
  if (const std::vector<const char*> both = outputs_on_standard_output(options); both.size() > 1) {
    // The message names the first two in the order of NAMED_OUTPUTS, even when there are more.
    return usage_failure(std::string(both[0]) + " and " + both[1] + " both name standard output");
  }
  std::vector<NamedFile> files;
  const auto add = [&files](const char* option, const std::optional<std::string>& name, bool output) {
    if (!name) return;
    std::string trimmed(trim_blanks(*name, BLANKS_AND_TABS));
    // An output on standard output is identified by its open descriptor, so a file that the shell
    // redirected it to can still match another option's name. The input never takes this branch.
    FileIdentity identity =
        output && trimmed == STANDARD_OUTPUT_NAME ? identify_descriptor(STDOUT_FILENO) : identify_file(trimmed);
    files.push_back({option, std::move(trimmed), std::move(identity)});
  };
  add("--input", options.answers.input_file, false);
  for (const NamedOutput& output : NAMED_OUTPUTS) add(output.option, output.name_in(options), true);
  for (std::size_t i = 0; i < files.size(); ++i) {
    const NamedFile& file = files[i];
    // The input, when given, was added first and so sits at index 0; without it, index 0 is
    // already an output.
    const bool output = i > 0 || !options.answers.input_file;
    if (output && is_console_input(file.identity)) {
      return usage_failure(std::string(file.option) + " " + printable(file.name) + " is the console input");
    }
    // Looking only at earlier entries takes each pair once: with three files the pairs are (1,0),
    // (2,0) and (2,1).
    for (std::size_t j = 0; j < i; ++j) {
      if (same_file(file.identity, files[j].identity)) {
        return usage_failure(std::string(files[j].option) + " and " + file.option + " name the same file " +
                             printable(file.name));
      }
    }
  }
  return {};
}

}  // namespace ionomonth
