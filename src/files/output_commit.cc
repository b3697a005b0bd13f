#include "files/output_commit.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <set>
#include <utility>
#include <vector>

#include "base/messages.h"
#include "base/printable.h"
#include "files/descriptor_budget.h"
#include "files/ending_signals.h"
#include "files/output_room.h"

namespace ionomonth {
namespace {

// The order of the replacements: first those that can fail halfway (standard output and the devices, then the files
// written in place), so that a failure there finds the others still old; then the renames, which do not fail
// halfway.
constexpr int NO_REPLACEMENT = 4;

int replacement_rank(const OutputFile* file) {
  switch (file->replacing()) {
    case Replacing::ON_STANDARD_OUTPUT:
      return 0;
    case Replacing::ON_DEVICE:
      return 1;
    case Replacing::IN_PLACE:
      return 2;
    case Replacing::BY_RENAME:
      return 3;
    case Replacing::NOTHING:
    case Replacing::DIRECTLY:
      break;
  }
  return NO_REPLACEMENT;
}

// "report file r, log file g" for `files`.
std::string file_list(const std::vector<const OutputFile*>& files) {
  std::string list;
  for (const OutputFile* file : files)
    list += (list.empty() ? "" : ", ") + file->role() + " " + printable(file->name());
  return list;
}

// The message of a replacement that failed (`failed`, with what made it fail), after `done` were put in place,
// before `left`; `half_written` when the failed one holds part of its new bytes.
Status replacement_failure(const Status& failed, const std::vector<const OutputFile*>& done, const OutputFile& file,
                           bool half_written, std::vector<const OutputFile*> left) {
  std::string text = failed.text();
  if (!done.empty()) text += '\n' + message_line("holding the new bytes: " + file_list(done));
  if (half_written) {
    text += '\n' + message_line("half-written: " + file_list({&file}));
  } else {
    left.insert(left.begin(), &file);
  }
  if (!left.empty()) text += '\n' + message_line("keeping the old bytes: " + file_list(left));
  return Status::failure(text);
}

// The message of a failure before any replacement, of `file` among `replaced`: every one keeps its old bytes.
Status failure_before_any(const Status& failed, const OutputFile& file,
                          const std::vector<const OutputFile*>& replaced) {
  std::vector<const OutputFile*> others;
  for (const OutputFile* other : replaced) {
    if (other != &file) others.push_back(other);
  }
  return replacement_failure(failed, {}, file, false, others);
}

// Syncs each folder renamed into once, through the descriptor kept, so that the new names are on the disk too; each
// with the first output renamed there.
Status sync_folders(const std::vector<std::pair<const OutputFolder*, const OutputFile*>>& renamed) {
  std::set<const OutputFolder*> synced;
  for (const auto& [folder, file] : renamed) {
    if (!synced.insert(folder).second) continue;
    if (fsync(folder->descriptor) != 0) return file->failure("sync the folder of", errno);
  }
  return {};
}

}  // namespace

Status make_room_for_an_opening(const std::vector<OutputFile*>& waiting) {
  for (OutputFile* file : waiting) {
    if (budget_allows(DESCRIPTORS_OF_AN_OPENING)) break;
    if (Status status = file->park(); !status.ok()) return status;
  }
  return {};
}

Status commit_outputs(std::vector<OutputFile*> files) {
  for (OutputFile* file : files) {
    if (Status status = file->close(); !status.ok()) return status;
  }
  for (OutputFile* file : files) file->start_sync();
  for (OutputFile* file : files) {
    if (Status status = file->sync(); !status.ok()) return status;
  }
  std::erase_if(files, [](const OutputFile* file) { return replacement_rank(file) == NO_REPLACEMENT; });
  std::stable_sort(files.begin(), files.end(),
                   [](const OutputFile* a, const OutputFile* b) { return replacement_rank(a) < replacement_rank(b); });
  const std::vector<const OutputFile*> replaced(files.begin(), files.end());
  const SignalsHeld held;
  // Nothing is put in place before every output is ready for it: each staged file to be renamed named in its folder,
  // the room of every file written in place found.
  OutputRoom room;
  for (OutputFile* file : files) {
    if (Status status = file->prepare(room); !status.ok()) return failure_before_any(status, *file, replaced);
  }
  if (const OutputFile* short_of_room = room.short_of_room()) {
    return failure_before_any(short_of_room->failure("write", ENOSPC), *short_of_room, replaced);
  }
  std::vector<std::pair<const OutputFolder*, const OutputFile*>> renamed;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const OutputFolder* folder = files[i]->rename_folder();
    bool half_written = false;
    if (Status status = files[i]->replace(half_written); !status.ok()) {
      const auto at = replaced.begin() + static_cast<std::ptrdiff_t>(i);
      return replacement_failure(status, {replaced.begin(), at}, *files[i], half_written, {at + 1, replaced.end()});
    }
    if (folder != nullptr) renamed.emplace_back(folder, files[i]);
  }
  if (Status status = sync_folders(renamed); !status.ok()) {
    return Status::failure(status.text() + '\n' + message_line("holding the new bytes: " + file_list(replaced)));
  }
  return {};
}

}  // namespace ionomonth
