// What a run did to the files of its folder: the bytes and modification time of every file (and the time of every
// subfolder) before the run, compared with the folder afterwards, so that a test can tell which files the run created
// or touched.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace ionomonth {

// A time long before any test runs: files given it beforehand show any write of the run as a newer time.
std::filesystem::file_time_type long_ago();

// Writes `contents` to `path` and dates it long_ago().
void write_old_file(const std::string& path, const std::string& contents);

class FolderSnapshot {
 public:
  // Takes the files and subfolders of `folder` as they are now (but not what the subfolders hold, nor the scratch
  // folder of run_program).
  explicit FolderSnapshot(std::string folder);

  // The names of the files and subfolders that are new, gone, or whose bytes or modification time differ from the
  // snapshot.
  [[nodiscard]] std::set<std::string> changed_files() const;

 private:
  struct FileState {
    std::string bytes;
    std::filesystem::file_time_type modified;
    bool operator==(const FileState&) const = default;
  };
  [[nodiscard]] static std::map<std::string, FileState> take(const std::string& folder);

  std::string folder_;
  std::map<std::string, FileState> files_;
};

}  // namespace ionomonth
