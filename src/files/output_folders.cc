/*
 * Finds or opens the folder of an output and keeps one counted descriptor for each distinct folder
 * until the end. open() looks first by path, then, once the folder is opened, by device and inode,
 * so that two spellings of a folder share one entry.
 */
#include "files/output_folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "files/descriptor_budget.h"

namespace ionomonth {

OutputFolders::~OutputFolders() {
  for (const std::unique_ptr<OutputFolder>& folder : folders_) {
    close(folder->descriptor);
    count_descriptors(-1);
  }
}

int OutputFolders::open(const std::string& path, const OutputFolder*& folder) {
  const auto by_path =
      std::find_if(folders_.begin(), folders_.end(),
                   [&path](const std::unique_ptr<OutputFolder>& known) { return known->path == path; });
  if (by_path != folders_.end()) {
    folder = by_path->get();
    return 0;
  }
  auto opened = std::make_unique<OutputFolder>();
  opened->path = path;
  // A descriptor for reading, since the sync of a folder refuses one opened by its path alone.
  opened->descriptor = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Set from the first try alone: a folder opened by the O_PATH retry below has a descriptor but
  // stays marked unreadable.
  opened->readable = opened->descriptor >= 0;
  if (opened->descriptor < 0 && errno == EACCES)
    opened->descriptor = ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (opened->descriptor < 0) return errno;
  struct stat status {};
  if (fstat(opened->descriptor, &status) != 0) {
    const int error = errno;
    close(opened->descriptor);
    return error;
  }
  const auto same =
      std::find_if(folders_.begin(), folders_.end(), [&status](const std::unique_ptr<OutputFolder>& known) {
        return known->device == status.st_dev && known->inode == status.st_ino;
      });
  // With out and then ./out, the second descriptor is closed again, uncounted, and both outputs
  // get the first entry.
  if (same != folders_.end()) {
    close(opened->descriptor);
    folder = same->get();
    return 0;
  }
  opened->device = status.st_dev;
  opened->inode = status.st_ino;
  count_descriptors(1);
  folders_.push_back(std::move(opened));
  // The entry lives on the heap, so this pointer holds while the vector grows.
  folder = folders_.back().get();
  return 0;
}

bool is_gone(const OutputFolder& folder) {
  struct stat status {};
  // The open descriptor outlives the folder's removal, so fstat still succeeds and the link count
  // of 0 tells.
  return fstat(folder.descriptor, &status) != 0 || status.st_nlink == 0;
}

std::string temporary_folder() {
  const char* folder = std::getenv("TMPDIR");
  return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

}  // namespace ionomonth
