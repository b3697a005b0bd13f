#include "driver/run.h"

#include <cstdint>
#include <new>

#include "base/messages.h"
#include "base/printable.h"
#include "cli/command_line.h"
#include "driver/closing_lines.h"
#include "driver/each_month.h"
#include "driver/gather_month.h"
#include "driver/month_report.h"
#include "driver/run_state.h"
#include "driver/strict_run.h"
#include "outputs/name_plan.h"

namespace ionomonth {
namespace {

// The names that options give the outputs, kept from the start so that no other output is opened under them.
void reserve_option_names(RunFiles& files, const std::vector<OptionOutput>& outputs) {
  for (const OptionOutput& output : outputs) files.reserve(files.output(output.output), output.name, output.identity);
}

// Names and opens the log at its first line, by the missing-name rule.
Status open_log(RunState& state) {
  OutputFile& log = state.files.output(LOG);
  if (log.holds_its_name()) return {};
  std::string name;
  if (Status s = name_unasked_file(state.console, state.names, state.plan.given(LOG), OUTPUTS[LOG].unit, name);
      !s.ok()) {
    return s;
  }
  return state.files.open_output(log, name);
}

// The ionogram loop over every input file in turn, as one input, each sounding filed in the month it goes to.
Status gather(RunState& state) {
  const LogWriter write_log = [&state](std::string_view line) {
    if (Status s = open_log(state); !s.ok()) return s;
    return state.files.output(LOG).write(line);
  };
  const SoundingFiler file = [&state](const RecordSounding& sounding, std::int64_t record) {
    state.months.file(state.console, sounding, {state.files.input_name(), record});
  };
  if (Status s = gather_month(state.files, *state.record, state.options.skip_damaged, state.input, write_log, file);
      !s.ok()) {
    return s;
  }
  state.months.say_after_input(state.console);
  return {};
}

// One line naming the file names that the run left unused: a slip that a normal run should not hide.
std::string unused_names_warning(const FileNameQueue& names) {
  const std::vector<std::string> unused = names.unused();
  if (unused.empty()) return {};
  std::string words = unused.size() > 1 ? "unused arguments:" : "unused argument:";
  for (const std::string& name : unused) words += " '" + printable(name) + '\'';
  return warning_line(words);
}

// Which runs say the closing lines.
enum class ClosingLines : std::uint8_t { OF_INPUT_OPTIONS, IN_EVERY_RUN };

// The lines that account for every record, in a run whose input --input names (and in any run that --strict fails);
// a dialogue names its input itself, and its console shows what it always has.
void say_closing_lines(RunState& state, ClosingLines which = ClosingLines::OF_INPUT_OPTIONS) {
  if (which == ClosingLines::OF_INPUT_OPTIONS && state.options.answers.input_files.empty()) return;
  const bool month_chosen = state.options.month || state.options.each_month;
  const RunAccount account{state.input,
                           state.months.tally(),
                           month_chosen,
                           state.options.excluded_letters,
                           &state.letters_left_out,
                           state.months.soundings_of_other_constants()};
  for (const std::string& line : closing_lines(account)) {
    say(state.console, line);
  }
}

// The console output is part of what a run delivers: a run whose messages were lost is not a normal run.
Status flush_console(Console& console) {
  if (console.out.flush()) return {};
  return Status::failure("cannot write the console output");
}

// With --strict, the first cause in the input read fails the run, before any output is written; the closing lines
// count the rest.
Status check_the_input_strictly(RunState& state) {
  if (!state.options.strict) return {};
  const std::string cause = first_strict_cause(state.input, state.months, state.files.reads_several_files());
  if (cause.empty()) return {};
  say_closing_lines(state, ClosingLines::IN_EVERY_RUN);
  if (Status s = flush_console(state.console); !s.ok()) return s;
  return strict_failure(cause);
}

Status run_steps(RunState& state) {
  reserve_option_names(state.files, state.plan.option_outputs());
  state.files.take_names_checked_for_records(state.plan.checked_for_records());
  // With --each-month the report's name is a pattern: each month opens its own report.
  const ReportOpening report = state.options.each_month ? ReportOpening::BY_THE_CALLER : ReportOpening::AT_ITS_QUESTION;
  if (Status s = hold_dialogue(state.console, state.names, state.options.answers, state.plan.given(REPORT), state.files,
                               state.settings, report);
      !s.ok()) {
    return s;
  }
  if (Status s = gather(state); !s.ok()) return s;
  if (Status s = check_the_input_strictly(state); !s.ok()) return s;
  // A run without any record still names the log before the listing, so that the first argument is always the log.
  if (Status s = open_log(state); !s.ok()) return s;
  // The log is whole, and closed so that it can wait without descriptors of its own.
  if (Status s = state.files.output(LOG).close(); !s.ok()) return s;
  const MonthOutputs outputs{state.console, state.names, state.plan, state.files};
  const ExcludedLetters excluded(state.options.excluded_letters);
  if (Status s = write_months(state.months, *state.record, state.settings, excluded, state.letters_left_out, outputs);
      !s.ok()) {
    return s;
  }
  say_closing_lines(state);
  if (Status s = flush_console(state.console); !s.ok()) return s;
  // The names left unused are known once the listing is named: with --strict their warning fails the run too.
  if (const std::string unused = unused_names_warning(state.names); state.options.strict && !unused.empty()) {
    return strict_failure(warning_words(unused));
  }
  return state.files.close_and_commit_all();
}

// The run after its command line, on the `inputs` and the `plan` of names that the checks made: every output is put
// in place only when every step has succeeded; after a stop, or when memory runs out, every new file is removed (by
// the files' destructors) and every old one keeps its bytes.
Status run_with_plan(Console& console, Options options, InputList inputs, NamePlan plan, std::string& warnings) {
  try {
    RunState state(console, std::move(options), std::move(plan));
    state.files.set_inputs(std::move(inputs));
    Status status = run_steps(state);
    if (status.ok()) {
      warnings = input_warnings(state.input, state.files.reads_several_files()) + state.months.warnings() +
                 unused_names_warning(state.names);
    } else {
      state.files.discard_all();
    }
    return status;
  } catch (const std::bad_alloc&) {
    return Status::failure("out of memory");
  }
}

}  // namespace

int run(std::vector<std::string> arguments, Console console) {
  Options options;
  Status status = parse_options(arguments, options);
  std::string warnings;
  if (status.ok() && options.help) {
    console.out << usage_text();
    status = flush_console(console);
  } else if (status.ok() && options.version) {
    console.out << version_text();
    status = flush_console(console);
  } else if (status.ok()) {
    // A month run flushes the console as its last step before it puts its files in place, and writes no more to it.
    InputList inputs;
    NamePlan plan;
    const NamesGiven given{options.answers, options.outputs, options.file_names, options.each_month,
                           options.month.has_value()};
    status = NamePlan::make(given, StandardStreams(console.output_closed), inputs, plan);
    if (status.ok()) {
      // Standard output that carries an output carries nothing else.
      Console month_console = plan.on_standard_output()
                                  ? Console{console.in, console.err, console.err, console.input_is_terminal}
                                  : console;
      status = run_with_plan(month_console, std::move(options), std::move(inputs), std::move(plan), warnings);
    }
  }
  if (!status.ok()) console.err << status.message() << '\n';
  if (status.ok()) console.err << warnings;
  return status.exit_status();
}

}  // namespace ionomonth
