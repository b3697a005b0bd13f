#include "outputs/month_patterns.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "base/printable.h"
#include "files/file_identity.h"

namespace ionomonth {
namespace {

bool holds_placeholder(const std::string& name) { return name.find(MONTH_PLACEHOLDER) != std::string::npos; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Whether `text` is a month as a pattern takes it: four digits, a hyphen, two digits.
bool is_month_text(std::string_view text) {
  return text.size() == 7 && is_digit(text[0]) && is_digit(text[1]) && is_digit(text[2]) && is_digit(text[3]) &&
         text[4] == '-' && is_digit(text[5]) && is_digit(text[6]);
}

// Whether `pattern` gives `name` for some month, the two compared as absolute paths without "." and ".." steps: by
// their spelling, since the files that a pattern names, and the folders of its later months, need not be there yet
// for the identity of files (files/file_identity.h) to look at. A name that leads to a month's file only through a
// symbolic link is refused by identity when that month's file is opened.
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

// Why `folder` cannot be searched for a file in it (the errno), 0 when it can.
int why_not_searchable(const std::string& folder) {
  struct stat status {};
  if (stat(folder.c_str(), &status) != 0) return errno;
  if (!S_ISDIR(status.st_mode)) return ENOTDIR;
  return why_no_access(folder, X_OK);
}

// The folder that a pattern's name starts in: the folder part of the pattern before its first {month}.
std::string first_folder(std::string_view pattern) {
  const std::string_view before = pattern.substr(0, pattern.find(MONTH_PLACEHOLDER));
  const std::size_t slash = before.rfind('/');
  return slash == std::string_view::npos ? "." : std::string(before.substr(0, slash + 1));
}

// Which names of the outputs a check looks at: the patterns, or every other name.
enum class NameKind : std::uint8_t { PATTERNS, OTHER_NAMES };

// The refusal of `name`, the name of `output`, for breaking the rule of is_pattern.
Status misplaced_month(const NamesGiven& given, Output output, const std::string& name) {
  const std::string option = option_name(output);
  const std::string quoted = ": '" + printable(name) + "'";
  if (is_pattern(output, given.each_month)) {
    return usage_failure("with --each-month the name of " + option + " must hold {month}" + quoted);
  }
  if (OUTPUTS[output].extent == Extent::ONCE_PER_RUN) {
    return usage_failure("one log covers the whole run, so the name of " + option + " cannot hold {month}" + quoted);
  }
  return usage_failure("without --each-month the name of " + option + " cannot hold {month}" + quoted);
}

// Refuses the first name of kind `kind` that breaks the rule of is_pattern: a pattern without {month}, or another
// name with it.
Status check_output_names(const NamesGiven& given, NameKind kind) {
  const bool patterns = kind == NameKind::PATTERNS;
  for (Output output = 0; output < OUTPUT_COUNT; ++output) {
    const std::optional<std::string>& name = given.outputs[output];
    if (name && is_pattern(output, given.each_month) == patterns && holds_placeholder(*name) != patterns) {
      return misplaced_month(given, output, *name);
    }
  }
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

Status check_month_placeholders(const NamesGiven& given) {
  if (Status s = check_output_names(given, NameKind::OTHER_NAMES); !s.ok()) return s;
  for (const std::string& name : given.answers.input_files) {
    if (holds_placeholder(name)) {
      return usage_failure("--input names one file or folder, so it cannot hold {month}: '" + printable(name) + "'");
    }
  }
  for (const std::string& name : given.arguments) {
    if (holds_placeholder(name)) {
      return usage_failure("an argument names one file, so it cannot hold {month}: '" + printable(name) + "'");
    }
  }
  return {};
}

Status check_each_month_names(const NamesGiven& given, const std::vector<InputFile>& inputs) {
  if (!given.each_month) return {};
  if (given.month_chosen) return usage_failure("--each-month writes every month; it cannot be given with --month");
  if (!given.outputs[REPORT] || !given.outputs[LISTING]) {
    return usage_failure(
        "--each-month needs --report and --listing, each a "
        "pattern holding {month}");
  }
  if (Status s = check_output_names(given, NameKind::PATTERNS); !s.ok()) return s;
  // The input files and the log are one file each: none may be a file that a pattern gives a month. (A name that
  // leads there only through a symbolic link is refused when that month's file is opened.)
  std::vector<std::pair<std::string, std::string>> single_files;
  for (const InputFile& input : inputs) {
    if (!input.standard_input) single_files.emplace_back("--input", input.name);
  }
  for (Output output = 0; output < OUTPUT_COUNT; ++output) {
    if (!is_pattern(output, given.each_month) && given.outputs[output]) {
      single_files.emplace_back(option_name(output), *given.outputs[output]);
    }
  }
  for (const auto& [single, name] : single_files) {
    for (Output output = 0; output < OUTPUT_COUNT; ++output) {
      const std::optional<std::string>& pattern = given.outputs[output];
      if (is_pattern(output, given.each_month) && pattern && pattern_gives(*pattern, name)) {
        return usage_failure(single + " '" + printable(name) + "' is a name that " + option_name(output) + " '" +
                             printable(*pattern) + "' gives a month");
      }
    }
  }
  return {};
}

Status check_each_month_folders(const NamesGiven& given) {
  if (!given.each_month) return {};
  for (Output output = 0; output < OUTPUT_COUNT; ++output) {
    const std::optional<std::string>& pattern = given.outputs[output];
    if (!is_pattern(output, given.each_month) || !pattern) continue;
    if (const int error = why_not_searchable(first_folder(*pattern)); error != 0) {
      return Status::failure("cannot open the folder of " + option_name(output) + " '" + printable(*pattern) +
                             "': " + std::strerror(error));
    }
  }
  return {};
}

}  // namespace ionomonth
