#include "outputs/argument_names.h"

#include "base/printable.h"
#include "console/dialogue.h"
#include "outputs/ionogram_files.h"

namespace ionomonth {
namespace {

// What a message adds where an argument is one of an --input's names cut loose by the shell.
constexpr const char* ONE_NAME_EACH = "each --input names one file or folder";

std::string quoted_names(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "'" : " '") + printable(name) + '\'';
  return list;
}

Status arguments_left(const std::vector<std::string>& left, const std::vector<ArgumentOutput>& taken) {
  std::string message = std::string("no file takes the argument") + (left.size() > 1 ? "s " : " ") + quoted_names(left);
  for (std::size_t i = 0; i < taken.size(); ++i) {
    message += std::string(i == 0 ? " (the " : ", the ") + taken[i].role + (i == 0 ? " takes '" : " '") +
               printable(taken[i].name) + '\'' + (i + 1 == taken.size() ? ")" : "");
  }
  return usage_failure(message + "; " + ONE_NAME_EACH);
}

}  // namespace

bool every_question_answered(const PresetAnswers& answers) {
  return !answers.input_files.empty() && answers.report_file && answers.station_name && answers.scaling_type &&
         answers.editing_status && answers.system_name;
}

Status take_arguments_at_the_start(const Options& options, std::vector<ArgumentOutput>& taken) {
  if (!every_question_answered(options.answers)) return {};
  std::vector<std::string> left = FileNameQueue(options.file_names).unused();
  std::vector<ArgumentOutput> outputs;
  for (const auto& [named, role] : {std::pair{options.answers.log_file.has_value(), "log file"},
                                    std::pair{options.answers.listing_file.has_value(), "listing file"}}) {
    if (named || left.empty()) continue;
    outputs.push_back({role, left.front()});
    left.erase(left.begin());
  }
  if (!left.empty()) return arguments_left(left, outputs);
  taken = std::move(outputs);
  return {};
}

Status check_outputs_hold_no_records(const Options& options, const std::vector<OptionOutput>& outputs,
                                     const std::vector<ArgumentOutput>& taken) {
  for (const OptionOutput& output : outputs) {
    const bool pattern = options.each_month && output.output->one_per_month();
    if (pattern || output.identity.standard_output || !holds_ionogram_records(output.name)) continue;
    return usage_failure(std::string(output.output->option) + " " + printable(output.name) +
                         " names a file that holds ionogram records");
  }
  for (const ArgumentOutput& output : taken) {
    if (!holds_ionogram_records(output.name)) continue;
    return usage_failure("the argument '" + printable(output.name) + "' would name the " + output.role +
                         ", but it holds ionogram records; " + ONE_NAME_EACH);
  }
  return {};
}

}  // namespace ionomonth
