// The outputs that no option names, in a run whose every question an option answers: the log, then the listing,
// take the command-line arguments in turn, and which argument each takes is known at the start. A shell pattern
// given to --input (`--input soundings/*.SAO`) hands its second name on to those outputs; such a command line is
// caught here, before any file is read or opened, where the run would otherwise write over station files.
#pragma once

#include <string>
#include <vector>

#include "base/status.h"
#include "outputs/names_given.h"

namespace ionomonth {

// Whether an option answers every question of the dialogue (console/dialogue.h): the run then asks only for a file
// that neither an option nor an argument names.
[[nodiscard]] bool every_question_answered(const NamesGiven& given);

// In a run whose every question is answered, sets `taken` to the outputs that the arguments name, the log first, and
// fails, with exit status 2, when an argument is left that no output takes; the message names the arguments left,
// and those taken. In any other run, whose answers decide which file takes which argument, sets nothing and succeeds.
Status take_arguments_at_the_start(const NamesGiven& given, std::vector<ArgumentOutput>& taken);

// Fails, with exit status 2, when an output named at the start (by an option: `outputs`; or by an argument:
// `taken`) leads to a file that holds ionogram records (outputs/ionogram_files.h), naming the first of them; adds
// each name looked at to `checked`. The patterns of --each-month are no names of files, and are looked at when each
// month's name is known.
Status check_outputs_hold_no_records(const NamesGiven& given, const std::vector<OptionOutput>& outputs,
                                     const std::vector<ArgumentOutput>& taken, std::vector<std::string>& checked);

}  // namespace ionomonth
