#include "driver/output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

#include "driver/console.h"
#include "driver/file_identity.h"

namespace ionomonth {
namespace {

// The permission bits that the umask leaves a new file, as creating it with open() would.
mode_t new_file_mode() {
  const mode_t mask = umask(0);
  umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

// The new files not yet in place, where a signal that ends the run (an interrupt at a question, say) finds them to
// remove them: a fixed table of paths, each copied to memory of its own before its slot points to it and released
// only after the slot is cleared, so that the handler reads nothing that changes under it. A month has at most seven
// outputs; a run over every month of a file keeps each month's until the end, so the table holds well over a
// hundred months of them.
std::array<std::atomic<char*>, 1024> pending_files{};
static_assert(std::atomic<char*>::is_always_lock_free, "a signal handler may only read lock-free atomics");

extern "C" void remove_pending_files(int signal_number) {
  for (std::atomic<char*>& file : pending_files) {
    if (const char* path = file.load(); path != nullptr) unlink(path);
  }
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

// The signals that end a run by default: an interrupt, a termination, a hang-up, and a write to a pipe that nobody
// reads any more (the console output piped into a program that has quit). One that the run was started with ignored,
// as nohup ignores a hang-up, stays ignored.
void remove_pending_files_on_ending_signals() {
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
    struct sigaction current {};
    if (sigaction(signal_number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
    std::signal(signal_number, remove_pending_files);
  }
}

// Keeps `path` for the signal handler, when there is a slot for it.
void keep_pending(const std::string& path) {
  static const bool handled = [] {
    remove_pending_files_on_ending_signals();
    return true;
  }();
  static_cast<void>(handled);
  for (std::atomic<char*>& file : pending_files) {
    if (file.load() == nullptr) {
      char* copy = new char[path.size() + 1];
      std::memcpy(copy, path.c_str(), path.size() + 1);
      file.store(copy);
      return;
    }
  }
}

void forget_pending(const std::string& path) {
  for (std::atomic<char*>& file : pending_files) {
    if (char* kept = file.load(); kept != nullptr && path == kept) {
      file.store(nullptr);
      delete[] kept;
      return;
    }
  }
}

}  // namespace

OutputFile::~OutputFile() { discard(); }

OutputFile::OutputFile(OutputFile&& other)
    : role_(other.role_),
      name_(std::move(other.name_)),
      target_(std::move(other.target_)),
      temporary_(std::move(other.temporary_)),
      file_(std::exchange(other.file_, nullptr)) {
  other.name_.clear();
  other.target_.clear();
  other.temporary_.clear();
}

Status OutputFile::failure(std::string_view doing, int error) const {
  return Status::failure("ionomonth: cannot " + std::string(doing) + " " + role_ + " " + printable(name_) + ": " +
                         std::strerror(error != 0 ? error : EIO));
}

Status OutputFile::open_beside(const std::string& target, mode_t mode) {
  // A hidden name beside the target: ".report.txt.AbC123" next to "report.txt"; of a name so long that the hidden one
  // would pass the longest that a folder takes, only the start.
  constexpr std::size_t ADDED = std::string_view("..XXXXXX").size();
  const std::filesystem::path path(target);
  std::string hidden(1, '.');
  hidden.append(path.filename().string().substr(0, NAME_MAX - ADDED)).append(".XXXXXX");
  std::string pattern = (path.parent_path() / hidden).string();
  errno = 0;
  const int descriptor = mkstemp(pattern.data());
  if (descriptor < 0) return failure("open", errno);
  target_ = target;
  temporary_ = pattern;
  keep_pending(temporary_);
  if (fchmod(descriptor, mode) != 0 || (file_ = fdopen(descriptor, "wb")) == nullptr) {
    const int error = errno;
    ::close(descriptor);
    discard();
    return failure("open", error);
  }
  return {};
}

Status OutputFile::open(const std::string& name) {
  name_ = name;
  struct stat status {};
  errno = 0;
  if (stat(name.c_str(), &status) != 0) {
    if (errno != ENOENT) return failure("open", errno);
    return open_beside(where_links_lead(name), new_file_mode());
  }
  if (S_ISREG(status.st_mode)) {
    if (access(name.c_str(), W_OK) != 0) return failure("open", errno);
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(name, error);
    if (error) return failure("open", error.value());
    return open_beside(real.string(), static_cast<mode_t>(status.st_mode & 07777));
  }
  file_ = std::fopen(name.c_str(), "wb");
  if (file_ == nullptr) return failure("open", errno);
  return {};
}

Status OutputFile::write(std::string_view text) {
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) return failure("write", errno);
  return {};
}

Status OutputFile::close() {
  if (file_ == nullptr) return {};
  errno = 0;
  const bool flushed = std::fflush(file_) == 0 && std::ferror(file_) == 0;
  const int flush_error = errno;
  errno = 0;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!flushed) return failure("write", flush_error);
  if (!closed) return failure("close", errno);
  return {};
}

Status OutputFile::commit() {
  if (temporary_.empty()) return {};
  errno = 0;
  if (std::rename(temporary_.c_str(), target_.c_str()) != 0) return failure("replace", errno);
  forget_pending(temporary_);
  temporary_.clear();
  return {};
}

void OutputFile::discard() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  if (!temporary_.empty()) {
    // Removed before it is forgotten, so that a signal in between still finds it.
    std::remove(temporary_.c_str());
    forget_pending(temporary_);
  }
  temporary_.clear();
}

}  // namespace ionomonth
