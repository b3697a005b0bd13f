#include "files/ending_signals.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#include "files/descriptor_budget.h"

namespace ionomonth {
namespace {

// The signals that a fault of the program itself raises. Returning from the handler of one that the kernel raised
// runs the faulting instruction again, which raises it again under its earlier action; they are never held.
constexpr int FAULTS[] = {SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGSEGV, SIGSYS};
// The other signals whose default action ends the process (SIGXFSZ, which is ignored instead, apart).
constexpr int FROM_OUTSIDE[] = {
    SIGHUP,    SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

bool is_fault(int signal_number) {
  return std::find(std::begin(FAULTS), std::end(FAULTS), signal_number) != std::end(FAULTS);
}

// Every signal to catch: the faults, those from outside, and the real-time signals, whose default also ends the
// process.
std::vector<int> ending_signals() {
  std::vector<int> signals(std::begin(FAULTS), std::end(FAULTS));
  signals.insert(signals.end(), std::begin(FROM_OUTSIDE), std::end(FROM_OUTSIDE));
  for (int real_time = SIGRTMIN; real_time <= SIGRTMAX; ++real_time) signals.push_back(real_time);
  return signals;
}

// The kept names, in a list that only grows: a node is made whole before the head points to it and never freed, and
// a name is copied to memory of its own before its node points to it and released only after the node lets it go,
// so that the handler reads nothing that changes under it.
struct KeptName {
  std::atomic<int> folder{-1};  // set before `path`, which tells that the node holds a name
  std::atomic<char*> path{nullptr};
  KeptName* next = nullptr;
};
std::atomic<KeptName*> kept_names{nullptr};
static_assert(std::atomic<char*>::is_always_lock_free && std::atomic<KeptName*>::is_always_lock_free &&
                  std::atomic<int>::is_always_lock_free,
              "a signal handler may only read lock-free atomics");

// What each signal did before the run caught it, for the handler to hand it back to.
struct sigaction earlier_actions[NSIG];

extern "C" void remove_kept_names(int signal_number, siginfo_t* info, void*) {
  for (KeptName* kept = kept_names.load(); kept != nullptr; kept = kept->next) {
    if (const char* path = kept->path.load(); path != nullptr) unlinkat(kept->folder.load(), path, 0);
  }
  sigaction(signal_number, &earlier_actions[signal_number], nullptr);
  if (is_fault(signal_number) && info != nullptr && info->si_code > 0) return;
  raise(signal_number);
}

void catch_ending_signals() {
  for (const int signal_number : ending_signals()) {
    struct sigaction& earlier = earlier_actions[signal_number];
    if (sigaction(signal_number, nullptr, &earlier) != 0 || earlier.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_sigaction = remove_kept_names;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigfillset(&action.sa_mask);
    sigaction(signal_number, &action, nullptr);
  }
  signal(SIGXFSZ, SIG_IGN);
}

void raise_open_file_limit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace

void prepare_for_outputs() {
  catch_ending_signals();
  raise_open_file_limit();
  count_descriptors_at_start();
}

void keep_name(int folder, const std::string& name) {
  char* copy = new char[name.size() + 1];
  std::memcpy(copy, name.c_str(), name.size() + 1);
  for (KeptName* kept = kept_names.load(); kept != nullptr; kept = kept->next) {
    if (kept->path.load() != nullptr) continue;
    kept->folder.store(folder);
    char* free = nullptr;
    if (kept->path.compare_exchange_strong(free, copy)) return;
  }
  KeptName* added = new KeptName;
  added->folder.store(folder);
  added->path.store(copy);
  added->next = kept_names.load();
  kept_names.store(added);
}

void forget_name(int folder, const std::string& name) {
  for (KeptName* kept = kept_names.load(); kept != nullptr; kept = kept->next) {
    if (const char* held = kept->path.load(); held != nullptr && kept->folder.load() == folder && name == held) {
      delete[] kept->path.exchange(nullptr);
      return;
    }
  }
}

void forget_broken_pipe() {
  sigset_t broken_pipe;
  sigemptyset(&broken_pipe);
  sigaddset(&broken_pipe, SIGPIPE);
  sigset_t waiting;
  if (sigpending(&waiting) != 0 || sigismember(&waiting, SIGPIPE) != 1) return;
  const timespec no_wait{0, 0};
  sigtimedwait(&broken_pipe, nullptr, &no_wait);
}

namespace {

sigset_t held_signals() {
  sigset_t held;
  sigemptyset(&held);
  for (const int signal_number : ending_signals()) {
    if (!is_fault(signal_number)) sigaddset(&held, signal_number);
  }
  return held;
}

}  // namespace

SignalsHeld::SignalsHeld() {
  const sigset_t held = held_signals();
  sigprocmask(SIG_BLOCK, &held, &earlier_mask_);
}

SignalsHeld::~SignalsHeld() { sigprocmask(SIG_SETMASK, &earlier_mask_, nullptr); }

}  // namespace ionomonth
