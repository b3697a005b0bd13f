/*
 * Opens an output, choosing then how its bytes will reach its name, and buffers what is written
 * until it is closed. open() sends a missing file to open_new(), an old regular file to
 * open_over(), which falls back on open_in_place(), and a device to open_device(); each sets
 * replacing_ only once what it needs is open. write() and flush() pass the bytes to staged_, and
 * size_ counts them for the replacement to copy. Descriptors are counted through hold(), so that
 * discard() can give back the exact number.
 */
#include "files/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "base/printable.h"
#include "files/descriptor_budget.h"
#include "files/rename_keeps.h"
#include "files/whole_writes.h"

namespace ionomonth {
namespace {

// What a write keeps before it passes the bytes to the system: the log's lines of a record each, say. A write of more
// goes to the system at once.
constexpr std::size_t BUFFER_BYTES = std::size_t{1} << 16;

// Whether `status` is that of /dev/null, which takes any output as the run goes and loses nothing by it.
bool is_null_device(const struct stat& status) {
  return S_ISCHR(status.st_mode) && major(status.st_rdev) == 1 && minor(status.st_rdev) == 3;
}

// The temporary folder as a message names it: "the temporary folder /scratch ($TMPDIR)".
std::string temporary_folder_named(const std::string& folder) {
  // The same test as in temporary_folder(): with TMPDIR unset or empty the folder is /tmp, and the
  // message must not point to the variable.
  const char* set = std::getenv("TMPDIR");
  const bool from_environment = set != nullptr && *set != '\0';
  return "the temporary folder " + printable(folder) + (from_environment ? " ($TMPDIR)" : "");
}

}  // namespace

OutputFile::~OutputFile() { discard(); }

// role_ is copied, since other keeps it; the rest is emptied in other, so that its destructor
// closes nothing and counts no descriptor back a second time.
OutputFile::OutputFile(OutputFile&& other)
    : role_(other.role_),
      name_(std::exchange(other.name_, {})),
      identity_(std::exchange(other.identity_, {})),
      replacing_(std::exchange(other.replacing_, Replacing::NOTHING)),
      open_(std::exchange(other.open_, false)),
      folder_(std::exchange(other.folder_, nullptr)),
      target_(std::exchange(other.target_, {})),
      staged_(std::exchange(other.staged_, {})),
      old_file_(std::exchange(other.old_file_, -1)),
      parked_(std::exchange(other.parked_, false)),
      size_(std::exchange(other.size_, 0)),
      buffer_(std::exchange(other.buffer_, {})),
      held_descriptors_(std::exchange(other.held_descriptors_, 0)) {}

Status OutputFile::failure(std::string_view doing, int error) const {
  const std::string reason =
      error == ESTALE ? "the file under its name was replaced during the run" : std::strerror(error != 0 ? error : EIO);
  return Status::failure("cannot " + std::string(doing) + " " + role_ + " " + printable(name_) + ": " + reason);
}

void OutputFile::hold(int descriptors) {
  held_descriptors_ += descriptors;
  count_descriptors(descriptors);
}

Status OutputFile::open(const std::string& name, FileIdentity identity, OutputFolders& folders) {
  name_ = name;
  identity_ = std::move(identity);
  const mode_t type = identity_.type();
  if (!identity_.exists && identity_.error != ENOENT) return failure("open", identity_.error);
  if (type == S_IFBLK) {
    return Status::failure("refusing to write the " + role_ + " " + printable(name_) + ": it is a block device");
  }
  if (identity_.exists && type != S_IFREG) {
    if (type == S_IFDIR) return failure("open", EISDIR);
    if (!is_null_device(identity_.status)) return open_device(folders);
    const int descriptor = ::open(name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) return failure("open", errno);
    staged_.descriptor = descriptor;
    hold(1);
    replacing_ = Replacing::DIRECTLY;
    open_ = true;
    return {};
  }
  // folder_ points to an entry of folders, which must outlive this output.
  if (const int error = folders.open(folder_of(identity_.path), folder_); error != 0) return failure("open", error);
  target_ = identity_.path.filename().string();
  if (!identity_.exists) return open_new(*folder_);
  // A rename asks leave of the folder alone, so without this check a read-only old file would be
  // replaced all the same.
  if (faccessat(folder_->descriptor, target_.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0) {
    return failure("open", errno);
  }
  return open_over(*folder_, identity_.status, folders);
}

Status OutputFile::open_new(const OutputFolder& folder) {
  if (const int error = why_no_rename_into(folder); error != 0) return failure("open", error);
  if (const int error = make_staged_beside(folder.descriptor, target_, 0666, staged_); error != 0) {
    return failure("open", error);
  }
  hold(1);
  replacing_ = Replacing::BY_RENAME;
  open_ = true;
  return {};
}

// A step that fails on the way to a rename is no error yet: it leads to open_in_place(), whose
// failure is the one reported.
Status OutputFile::open_over(const OutputFolder& folder, const struct stat& old, OutputFolders& folders) {
  if (rename_can_keep(folder, target_, old)) {
    // The old file is looked at through the folder, and only when it is still the file that was checked.
    const int looked_at =
        openat(folder.descriptor, target_.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    struct stat status {};
    const bool same =
        looked_at >= 0 && fstat(looked_at, &status) == 0 && status.st_dev == old.st_dev && status.st_ino == old.st_ino;
    if (same && make_staged_beside(folder.descriptor, target_, 0600, staged_) == 0) {
      hold(1);
      const bool carried = carry_over(looked_at, old, staged_.descriptor);
      ::close(looked_at);
      if (carried) {
        replacing_ = Replacing::BY_RENAME;
        open_ = true;
        return {};
      }
      // Unnamed, the staged file serves as well for writing in place.
      unname_staged(staged_);
    } else if (looked_at >= 0) {
      ::close(looked_at);
    }
  }
  return open_in_place(folders);
}

Status OutputFile::open_in_place(OutputFolders& folders) {
  if (const int error = open_old_file(); error != 0) {
    discard();
    return failure("open", error);
  }
  // Already open when open_over() made a staged file but could not carry everything over to it;
  // making a second would lose the first descriptor.
  if (staged_.descriptor < 0) {
    if (Status s = make_unnamed_staged(folder_->descriptor, folders); !s.ok()) {
      discard();
      return s;
    }
  }
  replacing_ = Replacing::IN_PLACE;
  open_ = true;
  return {};
}

Status OutputFile::open_device(OutputFolders& folders) {
  // Staged first: the opening of a FIFO waits for its reader.
  if (Status s = make_unnamed_staged(-1, folders); !s.ok()) return s;
  old_file_ = ::open(name_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (old_file_ < 0) {
    // Kept before discard(), whose own closes may change errno.
    const int error = errno;
    discard();
    return failure("open", error);
  }
  hold(1);
  replacing_ = Replacing::ON_DEVICE;
  open_ = true;
  return {};
}

Status OutputFile::make_unnamed_staged(int folder, OutputFolders& folders) {
  // A folder of -1 goes straight to the temporary folder; otherwise the output's own folder is
  // tried first, and a failure there only leads to the second try.
  if (folder >= 0 && make_unnamed(folder, -1, staged_) == 0) {
    hold(1);
    return {};
  }
  const std::string temporary = temporary_folder();
  const OutputFolder* place = nullptr;
  int error = folders.open(temporary, place);
  if (error == 0) error = make_unnamed(-1, place->descriptor, staged_);
  if (error != 0) {
    return Status::failure("cannot open " + role_ + " " + printable(name_) + ": its bytes cannot wait in " +
                           temporary_folder_named(temporary) + ": " + std::strerror(error));
  }
  hold(1);
  return {};
}

Status OutputFile::open_standard_output(const std::string& name, FileIdentity identity, OutputFolders& folders) {
  name_ = name;
  identity_ = std::move(identity);
  const int flags = fcntl(STDOUT_FILENO, F_GETFL);
  // A closed descriptor 1 makes fcntl fail with its own errno; one open for reading only gets
  // EBADF, as a write to it would.
  if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) return failure("open", flags < 0 ? errno : EBADF);
  if (Status s = make_unnamed_staged(-1, folders); !s.ok()) return s;
  replacing_ = Replacing::ON_STANDARD_OUTPUT;
  open_ = true;
  return {};
}

int OutputFile::open_old_file() {
  // Not following a link, and not waiting for a FIFO: only the file that was checked is written in place.
  const int file =
      openat(folder_->descriptor, target_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
  // With these flags a link now under the name gives ELOOP, and a FIFO without a reader ENXIO.
  // Both mean that something else took the place of the checked file, as does another device or
  // inode below.
  if (file < 0) return errno == ELOOP || errno == ENXIO ? ESTALE : errno;
  struct stat status {};
  if (fstat(file, &status) != 0 || status.st_dev != identity_.status.st_dev ||
      status.st_ino != identity_.status.st_ino) {
    ::close(file);
    return ESTALE;
  }
  old_file_ = file;
  hold(1);
  return 0;
}

Status OutputFile::flush() {
  // The buffer is emptied even after a failure, so that a later flush, such as the one in close(),
  // never passes the same bytes twice.
  const int error = write_all(staged_.descriptor, buffer_);
  size_ += buffer_.size();
  buffer_.clear();
  return error != 0 ? failure("write", error) : Status{};
}

Status OutputFile::write(std::string_view text) {
  // What is buffered goes out before a longer text, which keeps the bytes in order. With 60000
  // bytes waiting, 10000 more would make 70000, over 65536, so the 60000 are flushed and the 10000
  // buffered; a text of 65536 bytes or more skips the buffer.
  if (buffer_.size() + text.size() > BUFFER_BYTES) {
    if (Status s = flush(); !s.ok()) return s;
  }
  if (text.size() < BUFFER_BYTES) {
    if (buffer_.capacity() < BUFFER_BYTES) buffer_.reserve(BUFFER_BYTES);  // the room once, at the first write
    buffer_.append(text);
    return {};
  }
  if (const int error = write_all(staged_.descriptor, text); error != 0) return failure("write", error);
  size_ += text.size();
  return {};
}

// A second call finds open_ false and reports success, so the caller must keep the Status of the
// first.
Status OutputFile::close() {
  if (!open_) return {};
  open_ = false;
  Status status = flush();
  std::string().swap(buffer_);  // a closed output waits without its room, however many months a pass writes
  if (replacing_ == Replacing::DIRECTLY) {
    // The descriptor leaves staged_ before it is closed, so that discard() cannot close the same
    // number again, by then perhaps another file's. A failed close is reported only when the flush
    // succeeded: the first failure is the one told.
    const int descriptor = std::exchange(staged_.descriptor, -1);
    hold(-1);
    if (::close(descriptor) != 0 && status.ok()) status = failure("close", errno);
  }
  return status;
}

}  // namespace ionomonth
