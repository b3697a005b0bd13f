/*
 * Carries an output from its opening to its final place. An opening sets replacing_, and the later
 * steps branch on it: write and flush pass bytes to staged_.descriptor, which is the destination
 * itself for a file written directly, and replace moves staged bytes to their name, the old file
 * or descriptor 1. Call close before replace, since bytes still in buffer_ would not be put in
 * place. Between the two, spare_descriptors may park a waiting output, judged by a count shared by
 * the whole process. discard releases what remains after success, failure or destruction.
 */
#include "files/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include "cli/console.h"
#include "files/ending_signals.h"
#include "files/rename_keeps.h"

namespace ionomonth {
namespace {

// What a write keeps before it passes the bytes to the system: the log's lines of a record each, say.
constexpr std::size_t BUFFER_BYTES = 4096;
// What one step of a copy of the staged bytes moves.
constexpr std::size_t COPY_BYTES = 1 << 16;

// The descriptors that every output of the process holds, against descriptors_for_outputs().
std::size_t descriptors_held = 0;

// Writes all of `text` to `descriptor`: from the offset `at` where it is given, else at the descriptor's own offset
// (standard output, which may be a pipe, or a file opened to append). Sets `wrote` once a byte has gone. 0, or the
// errno of the failure.
int write_all(int descriptor, std::string_view text, std::optional<std::uint64_t> at, bool& wrote) {
  while (!text.empty()) {
    const ssize_t written = at ? pwrite(descriptor, text.data(), text.size(), static_cast<off_t>(*at))
                               : ::write(descriptor, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    // A write of zero bytes sets no errno and would repeat forever, so it ends the loop as EIO.
    if (written <= 0) return written < 0 ? errno : EIO;
    wrote = true;
    // A short write goes round again with the rest: of 10000 bytes at offset 0, if 4096 go, 5904
    // remain and the next pwrite starts at 4096.
    text.remove_prefix(static_cast<std::size_t>(written));
    if (at) *at += static_cast<std::uint64_t>(written);
  }
  return 0;
}

int write_all(int descriptor, std::string_view text) {
  bool wrote = false;
  return write_all(descriptor, text, std::nullopt, wrote);
}

// Copies the `size` bytes of `from` from its start to `to`: from its start too where `positioned`, else at its
// offset. Sets `wrote` once a byte has gone.
int copy_bytes(int from, int to, std::uint64_t size, bool positioned, bool& wrote) {
  std::string block(COPY_BYTES, '\0');
  for (std::uint64_t at = 0; at < size;) {
    // Reading by position leaves aside the staged descriptor's own offset, which stands at the end
    // of the bytes after writing.
    const ssize_t read = pread(from, block.data(), block.size(), static_cast<off_t>(at));
    if (read < 0 && errno == EINTR) continue;
    // The end of the file before `size` bytes means that staged bytes are missing, which is an
    // error and not a shorter copy.
    if (read <= 0) return read < 0 ? errno : EIO;
    const std::string_view bytes(block.data(), static_cast<std::size_t>(read));
    const std::optional<std::uint64_t> to_at = positioned ? std::optional(at) : std::nullopt;
    if (const int error = write_all(to, bytes, to_at, wrote); error != 0) return error;
    at += bytes.size();
  }
  return 0;
}

}  // namespace

OutputFile::~OutputFile() { discard(); }

// The descriptor count moves without hold(), since the process still holds as many. With -1, empty
// and NOTHING left in `other`, its destructor closes and removes nothing of what moved.
OutputFile::OutputFile(OutputFile&& other)
    : role_(other.role_),
      name_(std::exchange(other.name_, {})),
      identity_(std::exchange(other.identity_, {})),
      replacing_(std::exchange(other.replacing_, Replacing::NOTHING)),
      open_(std::exchange(other.open_, false)),
      target_(std::exchange(other.target_, {})),
      staged_(std::exchange(other.staged_, {})),
      old_file_(std::exchange(other.old_file_, -1)),
      parked_(std::exchange(other.parked_, false)),
      size_(std::exchange(other.size_, 0)),
      buffer_(std::exchange(other.buffer_, {})),
      held_descriptors_(std::exchange(other.held_descriptors_, 0)) {}

Status OutputFile::failure(std::string_view doing, int error) const {
  return Status::failure("ionomonth: cannot " + std::string(doing) + " " + role_ + " " + printable(name_) + ": " +
                         std::strerror(error != 0 ? error : EIO));
}

std::string OutputFile::folder() const { return folder_of(target_); }

// A negative count gives descriptors back: converted to std::size_t it wraps, and the unsigned
// addition then subtracts it. Each descriptor opened needs its hold(1), so that discard can return
// exactly held_descriptors_.
void OutputFile::hold(int descriptors) {
  held_descriptors_ += descriptors;
  descriptors_held += static_cast<std::size_t>(descriptors);
}

Status OutputFile::open(const std::string& name, FileIdentity identity) {
  name_ = name;
  identity_ = std::move(identity);
  if (!identity_.exists) {
    // Only a name that leads to nothing may become a new file; another error, such as a folder
    // that may not be searched, is reported as it is.
    if (identity_.error != ENOENT) return failure("open", identity_.error);
    return open_new(identity_.path.string());
  }
  if (S_ISREG(identity_.status.st_mode)) {
    // A rename asks for write access to the folder alone, so without this check a write-protected
    // file could be replaced.
    if (const int error = why_no_access(name, W_OK); error != 0) return failure("open", error);
    return open_over(identity_.path.string(), identity_.status);
  }
  // A folder of that name also comes here, and fails with EISDIR because it cannot be opened for
  // writing.
  const int descriptor = ::open(name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) return failure("open", errno);
  staged_.descriptor = descriptor;
  hold(1);
  replacing_ = Replacing::DIRECTLY;
  open_ = true;
  return {};
}

Status OutputFile::open_new(const std::string& target) {
  const std::string folder = folder_of(target);
  if (const int error = why_no_rename_into(folder); error != 0) return failure("open", error);
  if (const int error = make_staged_beside(folder, target, 0666, staged_); error != 0) return failure("open", error);
  hold(1);
  target_ = target;
  replacing_ = Replacing::BY_RENAME;
  open_ = true;
  return {};
}

Status OutputFile::open_over(const std::string& target, const struct stat& old) {
  target_ = target;
  const std::string folder = folder_of(target);
  // Mode 0600 keeps other users from the new bytes until carry_over gives the staged file the old
  // one's mode. When this attempt fails, the output falls back to writing in place.
  if (rename_can_keep(target, folder, old) && make_staged_beside(folder, target, 0600, staged_) == 0) {
    hold(1);
    if (carry_over(target, old, staged_.descriptor)) {
      replacing_ = Replacing::BY_RENAME;
      open_ = true;
      return {};
    }
    // Unnamed, the staged file serves as well for writing in place.
    unname_staged(staged_);
  }
  return open_in_place(folder);
}

Status OutputFile::open_in_place(const std::string& folder) {
  old_file_ = ::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (old_file_ < 0) {
    // Saved before discard, whose own system calls may change errno. The message can still be made
    // afterwards, since discard keeps name_.
    const int error = errno;
    discard();
    return failure("open", error);
  }
  hold(1);
  // A staged file left by open_over after a failed carry_over is used again, and is already
  // counted.
  if (staged_.descriptor < 0) {
    if (const int error = make_unnamed(folder, staged_); error != 0) {
      discard();
      return failure("open", error);
    }
    hold(1);
  }
  replacing_ = Replacing::IN_PLACE;
  open_ = true;
  return {};
}

Status OutputFile::open_standard_output(const std::string& name, FileIdentity identity) {
  name_ = name;
  identity_ = std::move(identity);
  const int flags = fcntl(STDOUT_FILENO, F_GETFL);
  // Descriptor 1 open for reading and writing passes; one open for reading only gives no errno, so
  // EBADF stands for it.
  if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) return failure("open", flags < 0 ? errno : EBADF);
  if (const int error = make_unnamed({}, staged_); error != 0) return failure("open", error);
  hold(1);
  replacing_ = Replacing::ON_STANDARD_OUTPUT;
  open_ = true;
  return {};
}

Status OutputFile::flush() {
  const int error = write_all(staged_.descriptor, buffer_);
  size_ += buffer_.size();
  buffer_.clear();
  return error != 0 ? failure("write", error) : Status{};
}

Status OutputFile::write(std::string_view text) {
  // With 4000 bytes waiting, a text of 100 would make 4100, so the 4000 go first and the 100 are
  // buffered. A text of 4096 or more skips the buffer, which is by then empty, so the order of
  // bytes holds.
  if (buffer_.size() + text.size() > BUFFER_BYTES) {
    if (Status s = flush(); !s.ok()) return s;
  }
  if (text.size() < BUFFER_BYTES) {
    buffer_.append(text);
    return {};
  }
  if (const int error = write_all(staged_.descriptor, text); error != 0) return failure("write", error);
  size_ += text.size();
  return {};
}

Status OutputFile::close() {
  if (!open_) return {};
  // Cleared first, so that a second close does nothing, even after a failed flush.
  open_ = false;
  Status status = flush();
  if (replacing_ == Replacing::DIRECTLY) {
    // Taken out of staged_ before closing, so that discard cannot close the same number again. A
    // failed flush came first and keeps its place as the error reported.
    const int descriptor = std::exchange(staged_.descriptor, -1);
    hold(-1);
    if (::close(descriptor) != 0 && status.ok()) status = failure("close", errno);
  }
  return status;
}

// Call it after close, since a parked file has no descriptor to write to. With a limit of 8 and 9
// held, parking an output written in place gives back 2 and leaves 7. Such an output needs no sync
// here, because its bytes are copied into the old file and synced there.
Status OutputFile::spare_descriptors() {
  const bool waits = replacing_ == Replacing::BY_RENAME || replacing_ == Replacing::IN_PLACE;
  if (!waits || parked_ || descriptors_held <= descriptors_for_outputs()) return {};
  // A file to be renamed is synced now, since it is not open when the others are synced.
  if (replacing_ == Replacing::BY_RENAME && fdatasync(staged_.descriptor) != 0) return failure("sync", errno);
  // Where no name can be given, the file stays open.
  if (name_staged(staged_, target_) != 0) return {};
  close_staged(staged_);
  if (old_file_ >= 0) ::close(std::exchange(old_file_, -1));
  hold(-held_descriptors_);
  parked_ = true;
  return {};
}

void OutputFile::start_sync() {
  if (replacing_ == Replacing::BY_RENAME && staged_.descriptor >= 0) {
    // The result is ignored because this only starts the writing; the fdatasync in sync reports
    // failures. A length of 0 means up to the end of the file.
    sync_file_range(staged_.descriptor, 0, 0, SYNC_FILE_RANGE_WRITE);
  }
}

Status OutputFile::sync() {
  if (replacing_ != Replacing::BY_RENAME || staged_.descriptor < 0) return {};
  if (fdatasync(staged_.descriptor) != 0) return failure("sync", errno);
  return {};
}

// A failure returns before discard, so the staged bytes stay until the caller discards them or the
// object is destroyed.
Status OutputFile::replace(bool& half_written) {
  half_written = false;
  switch (replacing_) {
    case Replacing::BY_RENAME: {
      if (const int error = name_staged(staged_, target_); error != 0) return failure("replace", error);
      if (std::rename(staged_.name.c_str(), target_.c_str()) != 0) return failure("replace", errno);
      forget_name(staged_.name);
      // The name now belongs to no staged file, so it is cleared before discard, which removes the
      // staged file's name.
      staged_.name.clear();
      break;
    }
    case Replacing::IN_PLACE:
      if (const int error = write_in_place(half_written); error != 0) return failure("write", error);
      break;
    case Replacing::ON_STANDARD_OUTPUT:
      if (const int error = copy_bytes(staged_.descriptor, STDOUT_FILENO, size_, false, half_written); error != 0) {
        if (error == EPIPE) forget_broken_pipe();
        return failure("write", error);
      }
      break;
    case Replacing::NOTHING:
    case Replacing::DIRECTLY:
      return {};
  }
  discard();
  return {};
}

// Each descriptor is counted as soon as it is open, so that if the old file cannot be opened,
// discard still returns the staged one. Reading is enough for the staged file, whose bytes are
// complete.
int OutputFile::reopen_parked() {
  staged_.descriptor = ::open(staged_.name.c_str(), O_RDONLY | O_CLOEXEC);
  if (staged_.descriptor < 0) return errno;
  hold(1);
  old_file_ = ::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (old_file_ < 0) return errno;
  hold(1);
  parked_ = false;
  return 0;
}

int OutputFile::write_in_place(bool& half_written) {
  if (parked_) {
    if (const int error = reopen_parked(); error != 0) return error;
  }
  // The room first, so that a full disk is found before the old bytes are touched, where the file system can tell.
  if (size_ > 0 && fallocate(old_file_, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size_)) != 0 &&
      errno != EOPNOTSUPP && errno != ENOSYS) {
    return errno;
  }
  if (const int error = copy_bytes(staged_.descriptor, old_file_, size_, true, half_written); error != 0) return error;
  // Set even when no byte was copied: with size_ 0 the copy does nothing, yet ftruncate may empty
  // the old file before fdatasync fails. It is cleared only once both have succeeded.
  half_written = true;
  if (ftruncate(old_file_, static_cast<off_t>(size_)) != 0 || fdatasync(old_file_) != 0) return errno;
  half_written = false;
  return 0;
}

// May be called in any state and more than once, since the counts and descriptors are reset as
// they are released. target_ stays, so that folder() still answers after replace, when the folder
// is to be synced.
void OutputFile::discard() {
  open_ = false;
  buffer_.clear();
  close_staged(staged_);
  unname_staged(staged_);
  if (old_file_ >= 0) ::close(std::exchange(old_file_, -1));
  hold(-held_descriptors_);
  replacing_ = Replacing::NOTHING;
  parked_ = false;
  size_ = 0;
}

}  // namespace ionomonth
