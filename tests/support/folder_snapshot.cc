/*
 * Records the bytes and modification time of each entry directly inside a folder and later reports
 * which names differ. The constructor and changed_files() both read the folder through take(), so
 * the two states are gathered by the same rules and can be compared entry by entry. Dating files
 * twenty years back makes a rewrite with identical bytes visible through its time.
 */
#include "support/folder_snapshot.h"

#include <chrono>

#include "support/temp_folder.h"

namespace ionomonth {

namespace fs = std::filesystem;

fs::file_time_type long_ago() { return fs::file_time_type::clock::now() - std::chrono::hours(24 * 365 * 20); }

void write_old_file(const std::string& path, const std::string& contents) {
  write_file(path, contents);
  std::error_code error;
  fs::last_write_time(path, long_ago(), error);
}

// folder_ is declared before files_ and so is initialised first; take() needs it already filled,
// as the parameter has been moved from.
FolderSnapshot::FolderSnapshot(std::string folder) : folder_(std::move(folder)), files_(take(folder_)) {}

std::map<std::string, FolderSnapshot::FileState> FolderSnapshot::take(const std::string& folder) {
  std::map<std::string, FileState> files;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name == SCRATCH_FOLDER) continue;
    // A subfolder counts by its time alone, which changes when anything is created or removed in it.
    const std::string bytes = entry.is_regular_file() ? read_file(entry.path().string()) : std::string();
    files[name] = {bytes, entry.last_write_time()};
  }
  return files;
}

std::set<std::string> FolderSnapshot::changed_files() const {
  const std::map<std::string, FileState> now = take(folder_);
  std::set<std::string> changed;
  for (const auto& [name, state] : files_) {
    const auto found = now.find(name);
    if (found == now.end() || !(found->second == state)) changed.insert(name);
  }
  // The first loop finds names that are gone or altered; names that exist just now need this
  // second pass.
  for (const auto& [name, state] : now) {
    if (files_.count(name) == 0) changed.insert(name);
  }
  return changed;
}

}  // namespace ionomonth
