// The operator dialogue at the start of a run, and the rule by which a file without a name gets one.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "base/status.h"
#include "console/console.h"
#include "fields/blanks.h"

namespace ionomonth {

// Answers given on the command line; a question with an answer here is not asked (the report's name is the report's
// option, which the command line keeps with the other outputs'). Every file name of the options is kept without the
// blanks and tabs around it, as every use takes it.
struct PresetAnswers {
  // The input: --input, in the order given, each a file, a folder of files, or "-" for standard input.
  std::vector<std::string> input_files;
  std::optional<std::string> station_name;
  std::optional<std::string> system_name;
  std::optional<int> scaling_type;
  std::optional<int> editing_status;
};

// The unit numbers by which the operator is asked for a missing file name.
inline constexpr int INPUT_UNIT = 10;
inline constexpr int REPORT_UNIT = 3;
inline constexpr int LOG_UNIT = 11;
inline constexpr int LISTING_UNIT = 4;

// The files that the dialogue opens as soon as their names are known, so that an input that cannot be read stops
// the run before the next question: the run's files (driver/run_files.h) are these.
class DialogueFiles {
 public:
  // The input file named at its question (or by the queue of file names, or typed at "UNIT 10? ").
  virtual Status open_input(const std::string& name) = 0;
  // The input files and folders that the input options name, which answer the question, as the run listed them
  // before the dialogue.
  virtual Status open_inputs() = 0;
  virtual Status open_report(const std::string& name) = 0;

 protected:
  ~DialogueFiles() = default;
};

// The width in bytes of the station and system names. A longer name is cut to it, a shorter one blank-padded; a
// name that is well-formed UTF-8 is cut between characters, and the bytes of the character cut become blanks.
inline constexpr std::size_t NAME_COLUMNS = 30;

struct RunSettings {
  std::string input_file_name;
  std::string report_file_name;
  std::string station_name;  // NAME_COLUMNS bytes
  int scaling_type = 0;      // 1 manual, 2 automatic
  int editing_status = 0;    // 1 edited, 2 not edited, 3 mixed
  std::string system_name;   // NAME_COLUMNS bytes
};

// The command-line arguments: one queue of file names for the whole run, each taken at most once, in order.
class FileNameQueue {
 public:
  explicit FileNameQueue(std::vector<std::string> arguments) : arguments_(std::move(arguments)) {}
  // Sets `name` to the next argument not yet taken, without its surrounding blanks. A blank argument is no name: it
  // is passed over (and counts as taken). False when no non-blank argument is left.
  [[nodiscard]] bool take(std::string& name);
  // The arguments not yet taken, without their surrounding blanks; blank ones, which name no file, left out.
  [[nodiscard]] std::vector<std::string> unused() const;

 private:
  std::vector<std::string> arguments_;
  std::size_t next_ = 0;
};

// The name of a file that the dialogue does not ask for (log, listing): the `preset` name of an option, when there is
// one, as it stands (an option's name has no surrounding blanks, options.h); else the next non-blank argument of
// `queue`; when none is left, the operator's answer to "UNIT nn? ", asked until it is not blank. Fails at the end of
// the console input, on a console line too long, and on a typed name that holds a NUL byte.
Status name_unasked_file(Console& console, FileNameQueue& queue, const std::optional<std::string>& preset, int unit,
                         std::string& name);

// When the report is opened: as soon as its name is known, or by the caller, for a name that is a pattern of names.
enum class ReportOpening { AT_ITS_QUESTION, BY_THE_CALLER };

// The questions of the dialogue, in the order in which they are asked, each with the option that answers it.
enum class Question : unsigned char { INPUT, REPORT, STATION, SCALING, EDITING, SYSTEM };
struct QuestionRow {
  Question question;
  const char* option;
};
inline constexpr QuestionRow QUESTIONS[] = {
    {Question::INPUT, "--input"},     {Question::REPORT, "--report"},   {Question::STATION, "--station"},
    {Question::SCALING, "--scaling"}, {Question::EDITING, "--editing"}, {Question::SYSTEM, "--system"},
};

// Whether `answers` answer `question`; the report's question is answered when its name is given (`report_named`).
[[nodiscard]] bool is_answered(Question question, const PresetAnswers& answers, bool report_named);

// Asks the questions of QUESTIONS in order, opening the input file, and the report file unless `report` leaves it to
// the caller, as soon as their names are known. A question that `answers` answer (is_answered) is not asked. A menu is
// shown again after "incorrect entry, try again" for a blank answer, a number that is none of its choices and, at a
// terminal, any other answer; from a script or a file, an answer that is neither a number nor a word of the menu stops
// the run. `report_name` is the name that the report's option gives, if any.
Status hold_dialogue(Console& console, FileNameQueue& queue, const PresetAnswers& answers,
                     const std::optional<std::string>& report_name, DialogueFiles& files, RunSettings& settings,
                     ReportOpening report = ReportOpening::AT_ITS_QUESTION);

}  // namespace ionomonth
