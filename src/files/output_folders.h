// The folders that the outputs are put in. Each is opened once, when its first output is opened, following every
// symbolic link of its path as the output's name led there, and kept open to the end of the run: one descriptor
// shared by every output in that folder. Every step after goes through it (the staged file made and named there, the
// rename over the output's name, an old file opened again, the folder's sync), so that a folder swapped for a link
// during the run, or moved away, changes nothing of where the outputs go: they go to the folder that was checked.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

namespace ionomonth {

struct OutputFolder {
  std::string path;  // the path it was opened by, for messages
  int descriptor = -1;
  // Opened for reading, so that it can be synced after a rename into it. A folder that may be searched but not read
  // is opened by its path alone (O_PATH): an old file in it can be written in place, but no new file put there.
  bool readable = false;
  dev_t device = 0;
  ino_t inode = 0;
};

class OutputFolders {
 public:
  OutputFolders() = default;
  // Closes every folder; the outputs in them must be gone first.
  ~OutputFolders();
  OutputFolders(const OutputFolders&) = delete;
  OutputFolders& operator=(const OutputFolders&) = delete;

  // Sets `folder` to the folder `path`: the one opened already by that path, or that is the same folder under
  // another; else opens it now. 0, or the errno of the open (EMFILE past the limit of open files). `folder` stays
  // valid while this lives.
  [[nodiscard]] int open(const std::string& path, const OutputFolder*& folder);

 private:
  std::vector<std::unique_ptr<OutputFolder>> folders_;
};

// Whether `folder` has been removed since it was opened: a folder gone holds no new name.
[[nodiscard]] bool is_gone(const OutputFolder& folder);

// The folder that outputs not put under a name of their own wait in (standard output, devices, and an old file
// written in place from a folder that takes no unnamed file): $TMPDIR, /tmp where it is not set or empty.
[[nodiscard]] std::string temporary_folder();

}  // namespace ionomonth
