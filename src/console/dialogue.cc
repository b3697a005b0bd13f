#include "console/dialogue.h"

#include <charconv>
#include <span>
#include <string>

#include "base/printable.h"
#include "console/header_names.h"
#include "console/menu_words.h"
#include "fields/utf8.h"

namespace ionomonth {
namespace {

// The answer as a text field of `width` bytes: cut to `width` (between characters when it is well-formed UTF-8),
// blank-padded to `width`.
std::string fixed_width(std::string_view answer, std::size_t width) {
  std::string text(answer.substr(0, text_field_length(answer, width)));
  text.resize(width, ' ');
  return text;
}

Status ask_text(Console& console, std::string_view question, std::string& answer) {
  say(console, question);
  return read_answer(console, answer);
}

// A station or system name (`what` says which): the preset answer or the typed one, cut or padded to NAME_COLUMNS.
// A typed one that holds a control character stops the run, as the option's value would: the question is asked once,
// so that a script's later answers never go to the wrong questions.
Status ask_name(Console& console, const std::optional<std::string>& preset, std::string_view what,
                std::string_view question, std::string& name) {
  std::string answer;
  if (preset) {
    answer = *preset;
  } else if (Status s = ask_text(console, question, answer); !s.ok()) {
    return s;
  }
  if (holds_control_character(answer)) {
    return Status::failure("refusing the " + std::string(what) + " \"" + printable(answer) + "\": a name holds no " +
                           std::string(CONTROL_CHARACTERS));
  }
  name = fixed_width(answer, NAME_COLUMNS);
  return {};
}

enum class Answer { VALID, INCORRECT };

// The first token of the line: blanks, commas and tabs separate tokens. Empty for a blank line.
std::string_view first_token(std::string_view line) {
  const std::size_t start = line.find_first_not_of(" ,\t");
  if (start == std::string_view::npos) return {};
  return line.substr(start, line.find_first_of(" ,\t", start) - start);
}

// `token`, neither blank nor a menu word, as an optionally signed decimal integer: an incorrect entry when it is too
// large for any menu. One that is no integer is an incorrect entry at a terminal, and a stop otherwise, so that a
// script's wrong answer never shifts its later answers into the questions after it.
Status read_menu_number(std::string_view token, std::span<const std::string_view> words, bool at_terminal, int& value,
                        Answer& answer) {
  std::string_view digits = token;
  if (digits.front() == '+' || digits.front() == '-') digits.remove_prefix(1);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
    answer = Answer::INCORRECT;
    if (at_terminal) return {};
    return Status::failure("the answer \"" + printable(token) + "\" is neither a number nor a word of the menu (" +
                           menu_word_list(words) + ")");
  }
  if (token.front() == '+') token.remove_prefix(1);
  const auto result = std::from_chars(token.data(), token.data() + token.size(), value);
  answer = result.ec == std::errc() ? Answer::VALID : Answer::INCORRECT;
  return {};
}

// A menu answer: the first token of the line as one of `words`, in any letter case, or as an integer. A blank line
// is an incorrect entry; so is any other token at a terminal.
Status read_menu_answer(Console& console, std::span<const std::string_view> words, int& value, Answer& answer) {
  std::string line;
  if (Status s = read_answer(console, line); !s.ok()) return s;
  const std::string_view token = first_token(line);
  answer = Answer::INCORRECT;
  if (token.empty()) return {};
  const std::optional<int> word = menu_word_number(words, token);
  if (!word) return read_menu_number(token, words, console.input_is_terminal, value, answer);
  value = *word;
  answer = Answer::VALID;
  return {};
}

// Shows a menu until the answer is one of its choices, numbered 1 onwards as `words` name them, unless the answer
// is preset.
Status ask_menu(Console& console, const std::optional<int>& preset, std::initializer_list<std::string_view> lines,
                std::span<const std::string_view> words, int& choice) {
  if (preset) {
    choice = *preset;
    return {};
  }
  for (;;) {
    for (const std::string_view line : lines) say(console, line);
    Answer answer = Answer::INCORRECT;
    if (Status status = read_menu_answer(console, words, choice, answer); !status.ok()) return status;
    if (answer == Answer::VALID && choice >= 1 && choice <= static_cast<int>(words.size())) return {};
    say(console, "incorrect entry, try again");
  }
}

}  // namespace

bool FileNameQueue::take(std::string& name) {
  for (; next_ < arguments_.size(); ++next_) {
    name = trim_blanks(arguments_[next_], BLANKS_AND_TABS);
    if (!name.empty()) {
      ++next_;
      return true;
    }
  }
  return false;
}

std::vector<std::string> FileNameQueue::unused() const {
  std::vector<std::string> names;
  for (std::size_t i = next_; i < arguments_.size(); ++i) {
    const std::string_view name = trim_blanks(arguments_[i], BLANKS_AND_TABS);
    if (!name.empty()) names.emplace_back(name);
  }
  return names;
}

namespace {

// A name typed at the console can hold any byte, but a file name ends at a NUL: refused rather than cut there.
Status check_typed_name(const std::string& name) {
  if (name.find('\0') == std::string::npos) return {};
  return Status::failure("the file name \"" + printable(name) + "\" holds a NUL byte");
}

// The name for the file of `unit`: `typed` without its surrounding blanks; when that is empty, the next non-blank
// argument of `queue`; when none is left, the operator's answer to "UNIT nn? ", asked until it is not blank.
Status name_file(Console& console, FileNameQueue& queue, std::string_view typed, int unit, std::string& name) {
  name = trim_blanks(typed, BLANKS_AND_TABS);
  if (!name.empty()) return check_typed_name(name);
  if (queue.take(name)) return {};
  while (name.empty()) {
    // These two lines start in the first column; the operator's answer completes the second.
    console.out << "File name missing or blank - please enter file name\n"
                << "UNIT " << std::to_string(unit) << "? ";
    std::string answer;
    if (Status s = read_answer(console, answer); !s.ok()) return s;
    name = trim_blanks(answer, BLANKS_AND_TABS);
  }
  return check_typed_name(name);
}

}  // namespace

Status name_unasked_file(Console& console, FileNameQueue& queue, const std::optional<std::string>& preset, int unit,
                         std::string& name) {
  if (preset) {
    name = *preset;
    return {};
  }
  return name_file(console, queue, "", unit, name);
}

namespace {

// The input or report file's name: the preset one, or the answer to `question` completed by the missing-name rule.
Status ask_file_name(Console& console, FileNameQueue& queue, const std::optional<std::string>& preset,
                     std::string_view question, int unit, std::string& name) {
  if (preset) return name_unasked_file(console, queue, preset, unit, name);
  std::string answer;
  if (Status s = ask_text(console, question, answer); !s.ok()) return s;
  return name_file(console, queue, answer, unit, name);
}

}  // namespace

namespace {

// What the dialogue holds while it asks, for each question in turn.
struct Asking {
  Console& console;
  FileNameQueue& queue;
  const PresetAnswers& answers;
  const std::optional<std::string>& report_name;
  DialogueFiles& files;
  RunSettings& settings;
  ReportOpening report;
};

Status ask(const Asking& a, Question question) {
  switch (question) {
    case Question::INPUT:
      if (!a.answers.input_files.empty()) {
        a.settings.input_file_name = a.answers.input_files.front();
        return a.files.open_inputs();
      }
      if (Status s = ask_file_name(a.console, a.queue, std::nullopt, "Enter name of input file.", INPUT_UNIT,
                                   a.settings.input_file_name);
          !s.ok()) {
        return s;
      }
      return a.files.open_input(a.settings.input_file_name);
    case Question::REPORT:
      if (Status s = ask_file_name(a.console, a.queue, a.report_name, "Enter name of output file.", REPORT_UNIT,
                                   a.settings.report_file_name);
          !s.ok()) {
        return s;
      }
      if (a.report == ReportOpening::BY_THE_CALLER) return {};
      return a.files.open_report(a.settings.report_file_name);
    case Question::STATION:
      return ask_name(a.console, a.answers.station_name, "station name", "Enter ionosonde station name, A30",
                      a.settings.station_name);
    // Menu texts are shown exactly as they stand, trailing blanks included.
    case Question::SCALING:
      return ask_menu(a.console, a.answers.scaling_type,
                      {"Scaling Type", "      - Enter 1 for Manual scaling ", "      - Enter 2 for Automatic scaling "},
                      SCALING_WORDS, a.settings.scaling_type);
    case Question::EDITING:
      return ask_menu(a.console, a.answers.editing_status,
                      {"Data Editing ", "      - Enter 1 for Edited ", "      - Enter 2 for Not-edited",
                       "      - Enter 3 for Mixed"},
                      EDITING_WORDS, a.settings.editing_status);
    case Question::SYSTEM:
      return ask_name(a.console, a.answers.system_name, "system name", "Enter ionosonde system name, A30",
                      a.settings.system_name);
  }
  return {};
}

}  // namespace

bool is_answered(Question question, const PresetAnswers& answers, bool report_named) {
  switch (question) {
    case Question::INPUT:
      return !answers.input_files.empty();
    case Question::REPORT:
      return report_named;
    case Question::STATION:
      return answers.station_name.has_value();
    case Question::SCALING:
      return answers.scaling_type.has_value();
    case Question::EDITING:
      return answers.editing_status.has_value();
    case Question::SYSTEM:
      return answers.system_name.has_value();
  }
  return false;
}

Status hold_dialogue(Console& console, FileNameQueue& queue, const PresetAnswers& answers,
                     const std::optional<std::string>& report_name, DialogueFiles& files, RunSettings& settings,
                     ReportOpening report) {
  const Asking asking{console, queue, answers, report_name, files, settings, report};
  for (const QuestionRow& row : QUESTIONS) {
    if (Status s = ask(asking, row.question); !s.ok()) return s;
  }
  return {};
}

}  // namespace ionomonth
