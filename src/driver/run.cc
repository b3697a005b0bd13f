#include "driver/run.h"

#include "driver/exports.h"
#include "driver/gather_month.h"
#include "driver/month_report.h"
#include "driver/run_state.h"

namespace ionomonth {
namespace {

Status run_steps(RunState& state) {
  initialise_month_store(*state.store);
  if (Status s = hold_dialogue(state.console, state.names, state.options.answers, state.files, state.settings);
      !s.ok()) {
    return s;
  }
  if (Status s = gather_month(state); !s.ok()) return s;
  if (Status s = write_month_report(state); !s.ok()) return s;
  if (Status s = write_exports(state); !s.ok()) return s;
  return state.files.close_all();
}

// One line naming the file names that the run left unused: a slip that a normal run should not hide.
void warn_of_unused_names(Console& console, const FileNameQueue& names) {
  const std::vector<std::string> unused = names.unused();
  if (unused.empty()) return;
  console.err << "ionomonth: warning: unused argument" << (unused.size() > 1 ? "s:" : ":");
  for (const std::string& name : unused) console.err << " '" << name << '\'';
  console.err << '\n';
}

}  // namespace

int run(std::vector<std::string> arguments, Console console) {
  Options options;
  Status status = parse_options(arguments, options);
  if (status.ok() && options.help) {
    console.out << usage_text();
  } else if (status.ok() && options.version) {
    console.out << "ionomonth " IONOMONTH_VERSION "\n";
  } else if (status.ok()) {
    RunState state(console, std::move(options));
    status = run_steps(state);
    if (status.ok()) warn_of_unused_names(console, state.names);
  }
  // The console output is part of what a run delivers: a run whose messages were lost is not a normal run.
  if (!console.out.flush() && status.ok()) {
    status = Status::failure("ionomonth: cannot write the console output");
  }
  if (!status.ok()) console.err << status.message() << '\n';
  return status.exit_status();
}

}  // namespace ionomonth
