// The program run as a child process that a test steers: its console input a pipe that the test types into, its
// standard output and error kept apart from the folder it runs in, limits and a user of its own, and a look at the
// files it holds open. For the tests of what a run leaves when a signal, a limit or a failing file ends it.
#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_folder.h"

namespace ionomonth {

// The unprivileged user and group nobody, whose files and runs the tests of owners and permissions use.
inline constexpr uid_t NOBODY = 65534;

// The signals from outside the program whose default action ends it, and which it catches to leave no file behind:
// all of them but SIGKILL, which cannot be caught, and SIGXFSZ, which the program ignores; the real-time ones by the
// first and the last.
inline const std::vector<int> SIGNALS_THAT_END_A_RUN = {SIGHUP,    SIGINT,  SIGQUIT,  SIGUSR1,   SIGUSR2, SIGPIPE,
                                                        SIGALRM,   SIGTERM, SIGXCPU,  SIGVTALRM, SIGPROF, SIGIO,
                                                        SIGSTKFLT, SIGPWR,  SIGRTMIN, SIGRTMAX};

// Where the program's standard output goes.
enum class ChildOutput {
  FILE,                 // a file, read back by out()
  PIPE_NOBODY_READS,    // a pipe whose reader has gone
  PIPE_THE_TEST_READS,  // a pipe that the test reads (ChildRun::output)
};

struct ChildSetup {
  std::vector<std::string> arguments;
  int ignored_signal = 0;                      // a signal ignored at the start, as nohup ignores a hang-up; 0 for none
  std::vector<std::pair<int, rlim_t>> limits;  // resources limited, soft and hard (RLIMIT_NOFILE, RLIMIT_FSIZE)
  bool as_nobody = false;                      // run as the user and group NOBODY, without other groups
  ChildOutput output = ChildOutput::FILE;
};

class ChildRun {
 public:
  // Starts the program in `folder`; no core file is written whatever ends it.
  ChildRun(const std::string& folder, const ChildSetup& setup);
  ~ChildRun();
  ChildRun(const ChildRun&) = delete;
  ChildRun& operator=(const ChildRun&) = delete;

  [[nodiscard]] bool started() const { return child_ > 0; }
  void type(const std::string& text) const;
  // Polls `condition` for up to ten seconds; whether it came true.
  [[nodiscard]] static bool wait_for(const std::function<bool()>& condition);
  // Whether the program holds open a file made in `folder` that has no name there (an unnamed staged file).
  [[nodiscard]] bool holds_unnamed_file_in(const std::string& folder) const;
  void send(int signal_number) const;
  // Ends the console input and waits for the program's end; its raw wait status.
  int ended();

  [[nodiscard]] std::string out() const { return read_file(scratch_.file("out")); }
  // The end of the pipe of standard output that the test reads, or -1.
  [[nodiscard]] int output() const { return output_; }
  [[nodiscard]] std::string err() const { return read_file(scratch_.file("err")); }

 private:
  TempFolder scratch_;
  pid_t child_ = -1;
  int console_ = -1;
  int output_ = -1;
};

// Whether the process runs as root, which the tests of other owners need, and which may become another user.
[[nodiscard]] bool running_as_root();

}  // namespace ionomonth
