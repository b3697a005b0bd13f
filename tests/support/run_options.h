// The command lines that the tests of whole runs put together: lists of arguments joined, and the options that answer
// the dialogue's questions.
#pragma once

#include <string>
#include <vector>

namespace ionomonth {

// `arguments`, then `more`.
inline std::vector<std::string> joined(std::vector<std::string> arguments, const std::vector<std::string>& more) {
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

// The questions that name no file answered by options, as STANDARD_ANSWERS (support/folder_run.h) types them: the
// station, the scaling, the editing and, last as the dialogue asks it, the system.
inline const std::vector<std::string> QUESTIONS_ANSWERED = {
    "--station", "Eastmoor Field", "--scaling", "manual", "--editing", "edited", "--system", "Pulse Sounder"};

// The input input.txt, and the questions that name no file.
inline const std::vector<std::string> INPUT_AND_QUESTIONS_ANSWERED =
    joined({"--input", "input.txt"}, QUESTIONS_ANSWERED);

// The report, the log and the listing named report.txt, log.txt and listing.txt.
inline const std::vector<std::string> NAMED_OUTPUTS = {"--report", "report.txt", "--log",
                                                       "log.txt",  "--listing",  "listing.txt"};

}  // namespace ionomonth
