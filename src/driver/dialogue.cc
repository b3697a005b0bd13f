/*
 * Puts the run's questions to the operator in a fixed order and stores the answers in the run's
 * settings, opening the input and the report file as soon as each has a name. A file name comes
 * from the typed answer, else from the queue of arguments, else from a repeated console question.
 * Both file questions draw on the same queue, so their order decides which argument each one gets.
 * Every step returns a Status, and the first failure ends the dialogue with the earlier settings
 * already stored.
 */
#include "driver/dialogue.h"

#include <charconv>

namespace ionomonth {
namespace {

Status end_of_console_input() {
  return Status::failure("ionomonth: the console input ended before the dialogue was complete");
}

// The first `width` characters of the answer, blank-padded to `width`.
std::string fixed_width(std::string_view answer, int width) {
  // Cutting comes before padding: with width 5, "abcdefg" gives "abcde" and "ab" gives "ab" and
  // three blanks. The width counts bytes, so a cut can fall inside a multi-byte character.
  std::string text(answer.substr(0, static_cast<std::size_t>(width)));
  text.resize(static_cast<std::size_t>(width), ' ');
  return text;
}

Status ask_text(Console& console, std::string_view question, std::string& answer) {
  say(console, question);
  if (!read_answer(console, answer)) return end_of_console_input();
  return {};
}

// INCORRECT makes the menu ask again, whereas a failed Status ends the run.
enum class Answer { VALID, INCORRECT };

// The first token of the line (blanks, commas and tabs separate tokens) as an integer. A blank line is an
// incorrect entry; a token that is not an optionally signed decimal integer stops the run.
Status read_integer_answer(Console& console, int& value, Answer& answer) {
  std::string line;
  if (!read_answer(console, line)) return end_of_console_input();
  const std::size_t start = line.find_first_not_of(" ,\t");
  if (start == std::string::npos) {
    answer = Answer::INCORRECT;
    return {};
  }
  // Without a later separator the search gives npos, which min turns into the line's length. So ",
  // 2 x" yields the token "2", and whatever follows the token is ignored.
  const std::size_t stop = std::min(line.find_first_of(" ,\t", start), line.size());
  std::string_view token = std::string_view(line).substr(start, stop - start);
  std::string_view digits = token;
  // The token holds at least one character here, since start is at a non-separator; a sign alone
  // leaves digits empty and fails below.
  if (digits.front() == '+' || digits.front() == '-') digits.remove_prefix(1);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
    return Status::failure("ionomonth: the answer \"" + std::string(token) + "\" is not an integer");
  }
  // std::from_chars accepts a leading minus but not a plus.
  if (token.front() == '+') token.remove_prefix(1);
  // The token is known to be a whole integer, so only its size can make this fail; value then
  // keeps what it held before.
  const auto result = std::from_chars(token.data(), token.data() + token.size(), value);
  answer = result.ec == std::errc() ? Answer::VALID : Answer::INCORRECT;  // too large for any menu
  return {};
}

// Shows a menu until the answer is one of 1..`choices`.
Status ask_menu(Console& console, std::initializer_list<std::string_view> lines, int choices, int& choice) {
  // A number outside the menu, such as 0 or -1, shows the whole menu again. There is no limit on
  // the tries; the loop ends with a valid choice or a failed read.
  for (;;) {
    for (const std::string_view line : lines) say(console, line);
    Answer answer = Answer::INCORRECT;
    if (Status status = read_integer_answer(console, choice, answer); !status.ok()) return status;
    if (answer == Answer::VALID && choice >= 1 && choice <= choices) return {};
    say(console, "incorrect entry, try again");
  }
}

}  // namespace

// A name is used up by being taken, even when it turns out to be blank; false means that the queue
// is exhausted and name is unchanged.
bool FileNameQueue::take(std::string& name) {
  if (next_ == arguments_.size()) return false;
  name = trim_blanks(arguments_[next_++]);
  return true;
}

// The result is a view into text, so it must not outlive the characters it was cut from.
std::string_view trim_blanks(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

Status name_file(Console& console, FileNameQueue& queue, std::string_view typed, int unit, std::string& name) {
  name = trim_blanks(typed);
  if (!name.empty()) return {};
  // At most one queued name is spent on a file: if that one is blank, the operator is asked and
  // the next name stays for the next file.
  if (queue.take(name) && !name.empty()) return {};
  while (name.empty()) {
    // These two lines start in the first column; the operator's answer completes the second.
    console.out << "File name missing or blank - please enter file name\n" << "UNIT " << unit << "? ";
    std::string answer;
    if (!read_answer(console, answer)) return end_of_console_input();
    name = trim_blanks(answer);
  }
  return {};
}

Status hold_dialogue(Console& console, FileNameQueue& queue, RunFiles& files, RunSettings& settings) {
  std::string answer;
  if (Status s = ask_text(console, "Enter name of input file.", answer); !s.ok()) return s;
  if (Status s = name_file(console, queue, answer, INPUT_UNIT, settings.input_file_name); !s.ok()) return s;
  // Opening the input before the next question lets a bad name stop the run before the operator
  // has answered the rest.
  if (Status s = files.open_input(settings.input_file_name); !s.ok()) return s;

  if (Status s = ask_text(console, "Enter name of output file.", answer); !s.ok()) return s;
  if (Status s = name_file(console, queue, answer, REPORT_UNIT, settings.report_file_name); !s.ok()) return s;
  if (Status s = files.open_output(files.report, settings.report_file_name); !s.ok()) return s;

  if (Status s = ask_text(console, "Enter ionosonde station name, A30", answer); !s.ok()) return s;
  settings.station_name = fixed_width(answer, NAME_COLUMNS);

  // Menu texts are shown exactly as they stand, trailing blanks included.
  if (Status s = ask_menu(console,
                          {"Scaling Type", "      - Enter 1 for Manual scaling ",
                           "      - Enter 2 for Automatic scaling "},
                          2, settings.scaling_type);
      !s.ok()) {
    return s;
  }
  if (Status s = ask_menu(console,
                          {"Data Editing ", "      - Enter 1 for Edited ", "      - Enter 2 for Not-edited",
                           "      - Enter 3 for Mixed"},
                          3, settings.editing_status);
      !s.ok()) {
    return s;
  }

  if (Status s = ask_text(console, "Enter ionosonde system name, A30", answer); !s.ok()) return s;
  settings.system_name = fixed_width(answer, NAME_COLUMNS);
  return {};
}

}  // namespace ionomonth
