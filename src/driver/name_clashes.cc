#include "driver/name_clashes.h"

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

}  // namespace

Status check_name_clashes(const Options& options) {
  std::vector<NamedFile> files;
  const auto add = [&files](const char* option, const std::optional<std::string>& name) {
    if (!name) return;
    std::string trimmed(trim_blanks(*name, BLANKS_AND_TABS));
    FileIdentity identity = identify_file(trimmed);
    files.push_back({option, std::move(trimmed), std::move(identity)});
  };
  add("--input", options.answers.input_file);
  for (const NamedOutput& output : NAMED_OUTPUTS) add(output.option, output.name_in(options));
  for (std::size_t i = 0; i < files.size(); ++i) {
    const NamedFile& file = files[i];
    const bool output = i > 0 || !options.answers.input_file;
    if (output && is_console_input(file.identity)) {
      return usage_failure(std::string(file.option) + " " + printable(file.name) + " is the console input");
    }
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
