// The end of an output: waiting past the limit of open files, the sync, the preparing and the replacement that put
// its new bytes in place, or the discard that removes them (files/output_file.h).
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "base/printable.h"
#include "files/ending_signals.h"
#include "files/output_file.h"
#include "files/output_room.h"
#include "files/whole_writes.h"

namespace ionomonth {

bool OutputFile::can_park() const {
  const bool waits = replacing_ == Replacing::BY_RENAME || replacing_ == Replacing::IN_PLACE;
  return waits && !open_ && !parked_ && held_descriptors_ > 0;
}

Status OutputFile::park() {
  if (!can_park()) return {};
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
    sync_file_range(staged_.descriptor, 0, 0, SYNC_FILE_RANGE_WRITE);
  }
}

Status OutputFile::sync() {
  if (replacing_ != Replacing::BY_RENAME || staged_.descriptor < 0) return {};
  if (fdatasync(staged_.descriptor) != 0) return failure("sync", errno);
  return {};
}

Status OutputFile::prepare(OutputRoom& room) {
  if (replacing_ == Replacing::BY_RENAME) {
    if (is_gone(*folder_)) {
      return Status::failure("cannot replace " + role_ + " " + printable(name_) + ": its folder " +
                             printable(folder_->path) + " is gone");
    }
    if (const int error = name_staged(staged_, target_); error != 0) return failure("replace", error);
  }
  if (replacing_ != Replacing::IN_PLACE) return {};
  // A parked file is opened for its reservation alone, so that the outputs never hold more than their budget.
  const bool parked = old_file_ < 0;
  if (parked) {
    if (const int error = open_old_file(); error != 0) return failure("write", error);
  }
  const int error = room.reserve(old_file_, size_, *this);
  if (parked) {
    ::close(std::exchange(old_file_, -1));
    hold(-1);
  }
  return error != 0 ? failure("write", error) : Status{};
}

Status OutputFile::replace(bool& half_written) {
  half_written = false;
  switch (replacing_) {
    case Replacing::BY_RENAME:
      if (renameat(folder_->descriptor, staged_.name.c_str(), folder_->descriptor, target_.c_str()) != 0) {
        return failure("replace", errno);
      }
      forget_staged_name(staged_);
      break;
    case Replacing::IN_PLACE:
      if (const int error = write_in_place(half_written); error != 0) return failure("write", error);
      break;
    case Replacing::ON_STANDARD_OUTPUT:
    case Replacing::ON_DEVICE: {
      const int to = replacing_ == Replacing::ON_DEVICE ? old_file_ : STDOUT_FILENO;
      if (const int error = copy_bytes(staged_.descriptor, to, size_, false, half_written); error != 0) {
        if (error == EPIPE) forget_broken_pipe();
        return failure("write", error);
      }
      break;
    }
    case Replacing::NOTHING:
    case Replacing::DIRECTLY:
      return {};
  }
  discard();
  return {};
}

int OutputFile::write_in_place(bool& half_written) {
  if (staged_.descriptor < 0) {
    if (const int error = reopen_staged(staged_); error != 0) return error;
    hold(1);
  }
  if (old_file_ < 0) {
    if (const int error = open_old_file(); error != 0) return error;
  }
  parked_ = false;
  if (const int error = copy_bytes(staged_.descriptor, old_file_, size_, true, half_written); error != 0) return error;
  half_written = true;
  if (ftruncate(old_file_, static_cast<off_t>(size_)) != 0 || fdatasync(old_file_) != 0) return errno;
  half_written = false;
  return 0;
}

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
