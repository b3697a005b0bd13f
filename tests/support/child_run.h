// The program run as a child process that a test steers: its console input a pipe or a terminal that the test types
// into, its standard output and error kept apart from the folder it runs in, limits and a user of its own, and a look
// at the files it holds open. For the tests of what a run leaves when a signal, a limit or a failing file ends it,
// and of what it does at a terminal.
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

// The program that a run as the user nobody starts: a copy in a folder of the temporary folder that everyone may
// enter, since the build may lie where nobody cannot (a clone in a root's home folder, drwx------). Made at the first
// call, removed when the test ends; empty, with a line in `why` saying so, where it cannot be run by nobody there (a
// temporary folder out of nobody's reach or mounted noexec, a copy that fails).
[[nodiscard]] const std::string& program_nobody_can_run(std::string& why);

// The signals from outside the program whose default action ends it, and which it catches to leave no file behind:
// all of them but SIGKILL, which cannot be caught, and SIGXFSZ, which the program ignores; the real-time ones by the
// first and the last.
inline const std::vector<int> SIGNALS_THAT_END_A_RUN = {SIGHUP,    SIGINT,  SIGQUIT,  SIGUSR1,   SIGUSR2, SIGPIPE,
                                                        SIGALRM,   SIGTERM, SIGXCPU,  SIGVTALRM, SIGPROF, SIGIO,
                                                        SIGSTKFLT, SIGPWR,  SIGRTMIN, SIGRTMAX};

// A new pseudo-terminal: the end that the test types into and reads, and the program's end, which reads and writes as
// a terminal does.
class PseudoTerminal {
 public:
  enum class Mode {
    NO_ECHO,  // lines read as typed at a keyboard, without showing them again: for the console input
    RAW,      // the bytes as they are, without a CR added before each newline: for an output
  };
  explicit PseudoTerminal(Mode mode);
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  // False when no pseudo-terminal can be made here, error() telling why; nothing else may then be used.
  [[nodiscard]] bool opened() const { return program_end_ >= 0; }
  [[nodiscard]] int error() const { return error_; }
  [[nodiscard]] int test_end() const { return test_end_; }
  [[nodiscard]] int program_end() const { return program_end_; }
  // The name of the program's end.
  [[nodiscard]] const std::string& name() const { return name_; }

 private:
  int test_end_ = -1;
  int program_end_ = -1;
  int error_ = 0;
  std::string name_;
};

// Where the program's console input comes from.
enum class ChildInput {
  PIPE,      // a pipe that ChildRun::type fills and ChildRun::ended closes
  TERMINAL,  // the program's end of ChildSetup::terminal, which ChildRun::type types into. A terminal never ends its
             // input, as at a keyboard: a program still waiting for an answer after a minute is ended by SIGALRM.
};

// Where the program's standard output goes.
enum class ChildOutput {
  FILE,                 // a file, read back by out()
  PIPE_NOBODY_READS,    // a pipe whose reader has gone
  PIPE_THE_TEST_READS,  // a pipe that the test reads (ChildRun::output)
  TERMINAL,             // the program's end of ChildSetup::terminal; what the terminal shows, ended() keeps for out()
};

struct ChildSetup {
  std::vector<std::string> arguments;
  int ignored_signal = 0;                      // a signal ignored at the start, as nohup ignores a hang-up; 0 for none
  std::vector<std::pair<int, rlim_t>> limits;  // resources limited, soft and hard (RLIMIT_NOFILE, RLIMIT_AS, ...)
  bool as_nobody = false;  // run as the user and group NOBODY, without other groups, from program_nobody_can_run
  std::vector<std::pair<std::string, std::string>> environment;  // variables set (an empty value unsets one)
  // fallocate answers EOPNOTSUPP, as on a file system that cannot reserve room (ext2, some network file systems);
  // where the test's machine cannot filter system calls (other than x86-64 and AArch64), the run exits 126.
  bool no_room_reservation = false;
  // Ends the program by SIGALRM after so many seconds, where a fault of the run could leave it waiting for ever (for
  // the reader of a FIFO, say); 0 for no end but the program's own.
  unsigned alarm_seconds = 0;
  ChildInput input = ChildInput::PIPE;
  ChildOutput output = ChildOutput::FILE;
  const PseudoTerminal* terminal = nullptr;  // an opened one, for an input or an output TERMINAL; outlives the run
};

class ChildRun {
 public:
  // Starts the program in `folder`; no core file is written whatever ends it.
  ChildRun(const std::string& folder, const ChildSetup& setup);
  ~ChildRun();
  ChildRun(const ChildRun&) = delete;
  ChildRun& operator=(const ChildRun&) = delete;

  [[nodiscard]] bool started() const { return child_ > 0; }
  // Types `text` at the console at once, as a pipe or a terminal holds what a test types; whether all of it went.
  bool type(const std::string& text) const;
  // Polls `condition` for up to ten seconds; whether it came true.
  [[nodiscard]] static bool wait_for(const std::function<bool()>& condition);
  // Whether the program holds open a file made in `folder` that has no name there (an unnamed staged file).
  [[nodiscard]] bool holds_unnamed_file_in(const std::string& folder) const;
  // Whether the program holds the file `path` (absolute, with no symbolic link in it) open for writing.
  [[nodiscard]] bool writes_file(const std::string& path) const;
  void send(int signal_number) const;
  // Ends the console input of a pipe and waits for the program's end; its raw wait status.
  int ended();

  // The program's standard output: the file's bytes, or what the terminal showed.
  [[nodiscard]] std::string out() const;
  // The end of the pipe of standard output that the test reads, or -1.
  [[nodiscard]] int output() const { return output_; }
  [[nodiscard]] std::string err() const { return read_file(scratch_.file("err")); }

 private:
  // Waits for the program's end, reading what the terminal shows meanwhile, so that its writes never wait for room.
  int wait_showing();

  TempFolder scratch_;
  pid_t child_ = -1;
  int console_ = -1;  // the end of the pipe of the console input that the test holds, or -1
  int typing_ = -1;   // where type() writes: that pipe, or the terminal
  int output_ = -1;
  int shown_on_ = -1;  // the terminal's end that the test reads, or -1
  std::string shown_;
};

// Whether the process runs as root, which the tests of other owners need, and which may become another user.
[[nodiscard]] bool running_as_root();

}  // namespace ionomonth
