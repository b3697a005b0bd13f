/*
 * Reserves blocks for each old file, or else tallies its size by device; short_of_room() compares
 * the tallies with the free space, so it is asked after the last reserve().
 */
#include "files/output_room.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cerrno>

namespace ionomonth {

int OutputRoom::reserve(int file, std::uint64_t size, const OutputFile& output) {
  if (size == 0) return 0;
  if (fallocate(file, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) == 0) return 0;
  if (errno != EOPNOTSUPP && errno != ENOSYS) return errno;
  struct stat status {};
  if (fstat(file, &status) != 0) return errno;
  const auto known = std::find_if(unreserved_.begin(), unreserved_.end(),
                                  [&status](const FileSystem& system) { return system.device == status.st_dev; });
  if (known != unreserved_.end()) {
    known->needed += size;
    return 0;
  }
  struct statvfs free {};
  if (fstatvfs(file, &free) != 0) return errno;
  unreserved_.push_back({status.st_dev, size, std::uint64_t{free.f_bavail} * free.f_frsize, &output});
  return 0;
}

const OutputFile* OutputRoom::short_of_room() const {
  for (const FileSystem& system : unreserved_) {
    // The first comparison keeps the unsigned subtraction from wrapping. With 5 MiB needed and 5.5
    // MiB free, 0.5 MiB is left, under the margin of 1 MiB, so the output is returned.
    if (system.needed > system.available || system.available - system.needed < ROOM_MARGIN) return system.first;
  }
  return nullptr;
}

}  // namespace ionomonth
