/*
 * Runs the program in a forked child and lets the test steer it. The ChildRun constructor opens
 * the pipes or takes the terminal's ends, forks, and in the child calls prepare_child before
 * execv: exit status 126 tells of a failed preparation, 127 of a failed exec. The test can then
 * type, send signals and look through /proc at the open files while the child runs; ended() closes
 * a console pipe, waits and returns the raw status. A PseudoTerminal belongs to the test and has
 * to outlive the run.
 */
#include "support/child_run.h"

#include <fcntl.h>
#include <grp.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace ionomonth {

namespace {

// How long a program at a terminal may wait for answers that never come.
constexpr unsigned TERMINAL_SECONDS = 60;

// Makes fallocate fail with EOPNOTSUPP from here on, and through exec; false where it cannot.
bool refuse_room_reservation() {
#if defined(__x86_64__)
  constexpr std::uint32_t ARCH = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
  constexpr std::uint32_t ARCH = AUDIT_ARCH_AARCH64;
#else
  return false;
#endif
#if defined(__x86_64__) || defined(__aarch64__)
  // A system call number means something only within its architecture, so that is compared first
  // and any other architecture is allowed through. The last two arguments of a jump are
  // instructions to skip: 1, 0 steps over the first ALLOW on a match, and 0, 1 steps over the
  // ERRNO return when the call is not fallocate. A statement added between them changes these
  // counts.
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, ARCH, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_fallocate, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EOPNOTSUPP & SECCOMP_RET_DATA)),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  const sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
  // Without privileges the kernel takes a filter only after PR_SET_NO_NEW_PRIVS, and the child may
  // already be the user nobody here.
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) == 0;
#endif
}

// In the child, before exec: everything that can fail makes it exit 126.
// `console` is the end of the console input that the program reads, `piped` the writing end of the pipe that the
// test reads, or -1.
void prepare_child(const std::string& folder, const ChildSetup& setup, int console, int piped, const std::string& out,
                   const std::string& err) {
  const rlimit no_core{0, 0};
  int out_file = piped;
  int unread[2];
  if (setup.output == ChildOutput::FILE) out_file = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (setup.output == ChildOutput::PIPE_NOBODY_READS && pipe(unread) == 0) {
    // With the reading end closed, a write to the pipe raises SIGPIPE, or fails with EPIPE where
    // that signal is ignored.
    close(unread[0]);
    out_file = unread[1];
  }
  if (setup.output == ChildOutput::TERMINAL) out_file = setup.terminal->program_end();
  const int err_file = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  // A pipe or open that failed shows as a negative out_file and is caught here. dup2 also drops
  // close-on-exec, so the terminal's ends stay open as standard streams through exec.
  if (out_file < 0 || err_file < 0 || dup2(console, 0) < 0 || dup2(out_file, 1) < 0 || dup2(err_file, 2) < 0 ||
      setrlimit(RLIMIT_CORE, &no_core) != 0 || chdir(folder.c_str()) != 0) {
    _exit(126);
  }
  // The limits come after the files are opened, so that a small RLIMIT_NOFILE does not stop the
  // preparation itself.
  for (const auto& [resource, value] : setup.limits) {
    const rlimit limit{value, value};
    if (setrlimit(resource, &limit) != 0) _exit(126);
  }
  // The user goes last: once it is no longer root, the process may not change its groups.
  if (setup.as_nobody && (setgroups(0, nullptr) != 0 || setgid(NOBODY) != 0 || setuid(NOBODY) != 0)) _exit(126);
  // An ignored signal stays ignored through exec, which a handler would not.
  if (setup.ignored_signal != 0) signal(setup.ignored_signal, SIG_IGN);
  for (const auto& [name, value] : setup.environment) {
    if ((value.empty() ? unsetenv(name.c_str()) : setenv(name.c_str(), value.c_str(), 1)) != 0) _exit(126);
  }
  if (setup.no_room_reservation && !refuse_room_reservation()) _exit(126);
  // The program starts with the three standard streams alone, as from a shell, whatever the test holds open.
  if (close_range(3, ~0U, 0) != 0) _exit(126);
  if (setup.input == ChildInput::TERMINAL) alarm(TERMINAL_SECONDS);
  // A pending alarm survives exec, and a second call replaces the first, so alarm_seconds
  // overrules the minute of a terminal.
  if (setup.alarm_seconds != 0) alarm(setup.alarm_seconds);
}

// Whether everyone may search `folder` and every folder above it.
bool searchable_by_everyone(const std::filesystem::path& folder) {
  for (std::filesystem::path at = folder; !at.empty(); at = at.parent_path()) {
    struct stat status {};
    if (stat(at.c_str(), &status) != 0 || (status.st_mode & S_IXOTH) == 0) return false;
    // The parent of the root is the root itself, so the walk would never end without this.
    if (at == at.root_path()) break;
  }
  return true;
}

// The copy that program_nobody_can_run makes, and where it is, or why there is none.
struct NobodysProgram {
  // The checks run in order and the first that fails gives `why`; `path` stays empty unless all of
  // them pass.
  NobodysProgram() {
    const std::string copy = folder.file("ionomonth");
    std::error_code error;
    struct statvfs mount {};
    if (folder.path().empty() || chmod(folder.path().c_str(), 0755) != 0 ||
        !std::filesystem::copy_file(IONOMONTH_BINARY, copy, error) || chmod(copy.c_str(), 0755) != 0) {
      why = "the program could not be copied into " + folder.path();
    } else if (!searchable_by_everyone(folder.path())) {
      why = "the temporary folder " + folder.path() + " is out of the reach of the user nobody";
    } else if (statvfs(copy.c_str(), &mount) != 0 || (mount.f_flag & ST_NOEXEC) != 0) {
      why = "the temporary folder " + folder.path() + " lies on a file system that runs no program";
    } else {
      path = copy;
    }
  }

  TempFolder folder;
  std::string path;
  std::string why;
};

}  // namespace

const std::string& program_nobody_can_run(std::string& why) {
  static const NobodysProgram program;
  why = program.why;
  return program.path;
}

PseudoTerminal::PseudoTerminal(Mode mode) {
  // O_NOCTTY keeps the terminal from becoming the controlling terminal of the test's process.
  test_end_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  const char* name =
      test_end_ >= 0 && grantpt(test_end_) == 0 && unlockpt(test_end_) == 0 ? ptsname(test_end_) : nullptr;
  const int program_end = name != nullptr ? open(name, O_RDWR | O_NOCTTY | O_CLOEXEC) : -1;
  termios settings{};
  if (program_end < 0 || tcgetattr(program_end, &settings) != 0) {
    // Saved before close can change errno.
    error_ = errno;
    if (program_end >= 0) close(program_end);
    return;
  }
  if (mode == Mode::RAW) {
    cfmakeraw(&settings);
  } else {
    settings.c_lflag &= ~static_cast<tcflag_t>(ECHO);
  }
  if (tcsetattr(program_end, TCSANOW, &settings) != 0) {
    error_ = errno;
    close(program_end);
    return;
  }
  // ptsname returns a buffer that a later call may overwrite, hence the copy. program_end_ is set
  // last, so opened() stays false on every failure above.
  name_ = name;
  program_end_ = program_end;
}

PseudoTerminal::~PseudoTerminal() {
  if (program_end_ >= 0) close(program_end_);
  if (test_end_ >= 0) close(test_end_);
}

ChildRun::ChildRun(const std::string& folder, const ChildSetup& setup) {
  int console[2] = {-1, -1}, output[2] = {-1, -1};
  if (setup.input == ChildInput::TERMINAL) {
    console[0] = setup.terminal->program_end();
    // console_ stays -1 for a terminal, so ended() does not close an end that the PseudoTerminal
    // owns.
    typing_ = setup.terminal->test_end();
  } else if (pipe(console) != 0) {
    return;
  }
  if (setup.output == ChildOutput::PIPE_THE_TEST_READS && pipe(output) != 0) return;
  if (setup.output == ChildOutput::TERMINAL) shown_on_ = setup.terminal->test_end();
  std::string why;
  const std::string program = setup.as_nobody ? program_nobody_can_run(why) : std::string(IONOMONTH_BINARY);
  std::vector<std::string> texts = setup.arguments;
  texts.insert(texts.begin(), program);
  std::vector<char*> argv;
  // argv points into `texts`, which must not change from here until execv.
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  const std::string out = scratch_.file("out"), err = scratch_.file("err");
  child_ = fork();
  if (child_ == 0) {
    if (console[1] >= 0) close(console[1]);
    if (output[0] >= 0) close(output[0]);
    prepare_child(folder, setup, console[0], output[1], out, err);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  if (console[1] >= 0) {
    close(console[0]);
    console_ = typing_ = console[1];
  }
  // With this copy of the writing end left open, a reader of output() would never see the end of
  // the data.
  if (output[1] >= 0) close(output[1]);
  output_ = output[0];
}

ChildRun::~ChildRun() {
  if (child_ > 0) {
    // Killed and then waited for, so that no zombie is left. After ended() child_ is -1 and
    // nothing is sent.
    kill(child_, SIGKILL);
    ended();
  }
  if (output_ >= 0) close(output_);
}

bool ChildRun::type(const std::string& text) const {
  return write(typing_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

bool ChildRun::wait_for(const std::function<bool()>& condition) {
  for (int tries = 0; tries < 1000; ++tries) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

bool ChildRun::holds_unnamed_file_in(const std::string& folder) const {
  std::error_code error;
  const std::string descriptors = "/proc/" + std::to_string(child_) + "/fd";
  for (const auto& entry : std::filesystem::directory_iterator(descriptors, error)) {
    // A file made without a name shows in /proc as a link such as "folder/#1234 (deleted)".
    const std::string link = std::filesystem::read_symlink(entry.path(), error).string();
    if (!error && link.rfind(folder + "/#", 0) == 0 && link.ends_with(" (deleted)")) return true;
  }
  return false;
}

bool ChildRun::writes_file(const std::string& path) const {
  std::error_code error;
  const std::string process = "/proc/" + std::to_string(child_);
  for (const auto& entry : std::filesystem::directory_iterator(process + "/fd", error)) {
    std::error_code link_error;
    if (std::filesystem::read_symlink(entry.path(), link_error) != path || link_error) continue;
    // "flags:\t0100001": the open flags in octal, the access mode last.
    const std::string info = read_file(process + "/fdinfo/" + entry.path().filename().string());
    const std::size_t flags = info.find("flags:");
    if (flags == std::string::npos) continue;
    // In 0100001 the last octal digit is 1, which is O_WRONLY; O_ACCMODE keeps just those low
    // bits. stoul skips the tab after the colon.
    const unsigned long bits = std::stoul(info.substr(flags + 6), nullptr, 8);
    if ((bits & O_ACCMODE) != O_RDONLY) return true;
  }
  return false;
}

void ChildRun::send(int signal_number) const { kill(child_, signal_number); }

int ChildRun::ended() {
  if (console_ >= 0) close(console_);
  console_ = typing_ = -1;
  int raw = -1;
  if (child_ > 0 && shown_on_ >= 0) {
    raw = wait_showing();
  } else if (child_ > 0 && waitpid(child_, &raw, 0) != child_) {
    raw = -1;
  }
  child_ = -1;
  return raw;
}

int ChildRun::wait_showing() {
  int raw = -1;
  for (bool over = false; !over;) {
    // WNOHANG gives 0 while the program runs. The round that finds it ended still reads the
    // terminal, waiting up to 100 ms for each block instead of 5.
    const pid_t waited = waitpid(child_, &raw, WNOHANG);
    over = waited != 0;
    if (waited < 0) raw = -1;
    // Once the program has ended, a while more for bytes still on their way through the terminal.
    pollfd ready{shown_on_, POLLIN, 0};
    char block[4096];
    for (ssize_t got = 1; got > 0 && poll(&ready, 1, over ? 100 : 5) == 1;) {
      got = read(shown_on_, block, sizeof block);
      if (got > 0) shown_.append(block, static_cast<std::size_t>(got));
    }
  }
  return raw;
}

std::string ChildRun::out() const { return shown_on_ >= 0 ? shown_ : read_file(scratch_.file("out")); }

bool running_as_root() { return geteuid() == 0; }

}  // namespace ionomonth
