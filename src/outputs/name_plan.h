// The plan of the run's names, made from the command line before any file is opened: every check of the names that
// the options and the arguments give (patterns, arguments that no output takes, standard input and the standard
// streams, clashes, outputs in an input folder or over a file of records, the folders of the patterns), and then, for
// the run's steps, the name that each output takes in each month.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/status.h"
#include "files/file_identity.h"
#include "files/input_files.h"
#include "outputs/names_given.h"
#include "outputs/output_table.h"

namespace ionomonth {

class NamePlan {
 public:
  // Checks every name that `given` holds, listing the inputs (into `inputs`) and looking at the standard streams
  // once (`streams`), and makes the plan: a bad command line fails with exit status 2, a folder of a pattern or of the
  // inputs that cannot be looked into with exit status 1, before anything is read or opened.
  static Status make(const NamesGiven& given, const StandardStreams& streams, InputList& inputs, NamePlan& plan);

  // The name that an option gives `output`, as the option gave it (a pattern under --each-month).
  [[nodiscard]] const std::optional<std::string>& given(Output output) const { return names_[output]; }

  // The name under which `output` is opened when the month `year`-`month` is written: the option's name, or the
  // month's name that its pattern gives under --each-month. None for the log, which the whole run shares, for the
  // report of a run of one month, which is opened at its question, for a listing named later by the arguments or the
  // console, and for an export not asked for.
  [[nodiscard]] std::optional<std::string> name_for(Output output, int year, int month) const;

  // The outputs that the options name, each identified once, in the order of the table of outputs: each is kept for
  // its output from the start, so that no other output is opened under its name.
  [[nodiscard]] const std::vector<OptionOutput>& option_outputs() const { return option_outputs_; }

  // The names of outputs, given by the options or the arguments, that were found at the start to hold no ionogram
  // records.
  [[nodiscard]] const std::vector<std::string>& checked_for_records() const { return checked_for_records_; }

  // Whether an output that an option names goes to standard output, which then carries its bytes alone: every console
  // line of the run goes to standard error.
  [[nodiscard]] bool on_standard_output() const;

 private:
  OutputNames names_;
  bool each_month_ = false;
  std::vector<OptionOutput> option_outputs_;
  std::vector<std::string> checked_for_records_;
};

}  // namespace ionomonth
