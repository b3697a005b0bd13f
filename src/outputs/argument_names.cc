/*
 * Settles at the start which outputs the command-line arguments name, and refuses output names
 * that lead to ionogram records. The first step fills `taken`, which the second then looks through
 * after the outputs named by options. Both report a refusal as a usage failure that the caller
 * must pass on.
 */
#include "outputs/argument_names.h"

#include <algorithm>
#include <iterator>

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

// With 'c' left after two outputs took 'a' and 'b', the names in the message run: 'c' (the ...
// takes 'a', the ... 'b'). With none taken, the brackets are left out altogether.
Status arguments_left(const std::vector<std::string>& left, const std::vector<ArgumentOutput>& taken) {
  std::string message = std::string("no file takes the argument") + (left.size() > 1 ? "s " : " ") + quoted_names(left);
  for (std::size_t i = 0; i < taken.size(); ++i) {
    message += std::string(i == 0 ? " (the " : ", the ") + OUTPUTS[taken[i].output].role +
               (i == 0 ? " takes '" : " '") + printable(taken[i].name) + '\'' + (i + 1 == taken.size() ? ")" : "");
  }
  return usage_failure(message + "; " + ONE_NAME_EACH);
}

}  // namespace

bool every_question_answered(const NamesGiven& given) {
  return std::all_of(std::begin(QUESTIONS), std::end(QUESTIONS), [&given](const QuestionRow& row) {
    // Whether a question counts as answered can also depend on an option having named the report.
    return is_answered(row.question, given.answers, given.outputs[REPORT].has_value());
  });
}

Status take_arguments_at_the_start(const NamesGiven& given, std::vector<ArgumentOutput>& taken) {
  if (!every_question_answered(given)) return {};
  std::vector<std::string> left = FileNameQueue(given.arguments).unused();
  std::vector<ArgumentOutput> outputs;
  for (Output output = 0; output < OUTPUT_COUNT; ++output) {
    // An output that an option names uses up no argument, so the next output in the order of
    // OUTPUTS gets it.
    if (OUTPUTS[output].naming != Naming::FROM_ARGUMENTS || given.outputs[output] || left.empty()) continue;
    outputs.push_back({output, left.front()});
    left.erase(left.begin());
  }
  // `taken` is set only past this point, so a failure leaves it as the caller gave it.
  if (!left.empty()) return arguments_left(left, outputs);
  taken = std::move(outputs);
  return {};
}

Status check_outputs_hold_no_records(const NamesGiven& given, const std::vector<OptionOutput>& outputs,
                                     const std::vector<ArgumentOutput>& taken, std::vector<std::string>& checked) {
  for (const OptionOutput& output : outputs) {
    // Skipped before the name is added, so `checked` holds neither patterns nor standard output.
    if (is_pattern(output.output, given.each_month) || output.identity.standard_output) continue;
    // Added before the look, so after a failure the refused name is the last in `checked`.
    checked.push_back(output.name);
    if (!holds_ionogram_records(output.name)) continue;
    return usage_failure(option_name(output.output) + " " + printable(output.name) +
                         " names a file that holds ionogram records");
  }
  for (const ArgumentOutput& output : taken) {
    checked.push_back(output.name);
    if (!holds_ionogram_records(output.name)) continue;
    return usage_failure("the argument '" + printable(output.name) + "' would name the " + OUTPUTS[output.output].role +
                         ", but it holds ionogram records; " + ONE_NAME_EACH);
  }
  return {};
}

}  // namespace ionomonth
