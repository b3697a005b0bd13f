/*
 * Runs the checks of the command line's names in a fixed order, keeps what the run needs of their
 * results, and then answers which name an output takes in a given month. The first failing check
 * ends the making of the plan, which is complete only when make succeeds.
 */
#include "outputs/name_plan.h"

#include <algorithm>

#include "outputs/argument_names.h"
#include "outputs/ionogram_files.h"
#include "outputs/month_patterns.h"
#include "outputs/name_clashes.h"

namespace ionomonth {

Status NamePlan::make(const NamesGiven& given, const StandardStreams& streams, InputList& inputs, NamePlan& plan) {
  plan.names_ = given.outputs;
  plan.each_month_ = given.each_month;
  std::vector<ArgumentOutput> taken;
  if (Status s = check_month_placeholders(given); !s.ok()) return s;
  if (Status s = take_arguments_at_the_start(given, taken); !s.ok()) return s;
  // Fills `inputs`, which the standard input, clash, stream and month name checks below read, so
  // it must come before them.
  if (Status s = list_input_files(given.answers.input_files, holds_ionogram_records, inputs); !s.ok()) return s;
  if (Status s = check_standard_input(given, inputs.files); !s.ok()) return s;
  plan.option_outputs_ = identify_option_outputs(given, streams);
  if (Status s = check_name_clashes(inputs, plan.option_outputs_, streams); !s.ok()) return s;
  if (Status s = check_standard_streams(inputs, plan.option_outputs_, streams); !s.ok()) return s;
  if (Status s = check_each_month_names(given, inputs.files); !s.ok()) return s;
  if (Status s = check_outputs_hold_no_records(given, plan.option_outputs_, taken, plan.checked_for_records_);
      !s.ok()) {
    return s;
  }
  return check_each_month_folders(given);
}

std::optional<std::string> NamePlan::name_for(Output output, int year, int month) const {
  const OutputRow& row = OUTPUTS[output];
  if (row.extent != Extent::ONCE_PER_MONTH || !names_[output]) return std::nullopt;
  if (is_pattern(output, each_month_)) return month_file_name(*names_[output], year, month);
  // The report gets here only without --each-month, since its pattern has returned above; its name
  // is then left to the question.
  if (row.naming == Naming::ASKED) return std::nullopt;
  return names_[output];
}

bool NamePlan::on_standard_output() const {
  return std::any_of(option_outputs_.begin(), option_outputs_.end(),
                     [](const OptionOutput& output) { return output.identity.standard_output; });
}

}  // namespace ionomonth
