// The room that the old files written in place need, found before the first of them is rewritten, so that a disk
// that fills up leaves every one of them as it was rather than some new and some old. Each reserves the blocks of its
// new size without changing its size (fallocate with FALLOC_FL_KEEP_SIZE; mode 0 would grow the file and pad it).
// Where a file system cannot reserve (EOPNOTSUPP, as ext2 and some network file systems answer), the free space
// there must hold the new sizes of all of its files written in place and a margin.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <vector>

namespace ionomonth {

class OutputFile;

// What a file system that cannot reserve must have free beyond the new sizes of its files written in place.
inline constexpr std::uint64_t ROOM_MARGIN = std::uint64_t{1} << 20;

class OutputRoom {
 public:
  // Reserves the first `size` bytes of the old file open as `file`, the one of `output`. 0 when they are reserved, or
  // when its file system cannot reserve them (they are then counted against its free space); else the errno (ENOSPC
  // where there is no room).
  [[nodiscard]] int reserve(int file, std::uint64_t size, const OutputFile& output);
  // The first output reserved on a file system that cannot reserve and whose free space is short of the new sizes of
  // its files and ROOM_MARGIN; nullptr when every one has room.
  [[nodiscard]] const OutputFile* short_of_room() const;

 private:
  struct FileSystem {
    dev_t device;
    std::uint64_t needed;     // the new sizes of its files that could not reserve
    std::uint64_t available;  // its free space, for an unprivileged user, when the first of them was reserved
    const OutputFile* first;
  };
  std::vector<FileSystem> unreserved_;
};

}  // namespace ionomonth
