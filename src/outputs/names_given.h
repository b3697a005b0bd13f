// The names that the command line gives the run's files, as the checks of the plan of names (outputs/name_plan.h)
// take them, and what each check finds of them.
#pragma once

#include <string>
#include <vector>

#include "console/dialogue.h"
#include "files/file_identity.h"
#include "outputs/output_table.h"

namespace ionomonth {

// What the command line says of the run's names.
struct NamesGiven {
  const PresetAnswers& answers;               // the dialogue's answers that options give, the input names among them
  const OutputNames& outputs;                 // the names that the outputs' options give
  const std::vector<std::string>& arguments;  // the queue of names for files that lack one, in command-line order
  bool each_month = false;                    // --each-month: the names of one-per-month outputs are patterns
  bool month_chosen = false;                  // --month
};

// An output that an option names, with what its name leads to, found once for the checks and for the run.
struct OptionOutput {
  Output output;
  std::string name;
  OutputIdentity identity;
};

// An output that an argument names, in a run whose every question an option answers.
struct ArgumentOutput {
  Output output;
  std::string name;  // the argument, without its surrounding blanks
};

}  // namespace ionomonth
