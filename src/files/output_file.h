// One output file of the run (report, log, listing or an export): every write, sync and replacement is checked, and
// a failure becomes a Status that names the file and the system's reason.
//
// An output that is a regular file, or not there yet, is written to a staged file (files/staged_file.h) and put in
// place only when the whole run has succeeded, so that a run that stops leaves every file as it was. How it will be
// put in place is chosen, and checked, when it is opened (files/rename_keeps.h): by a rename, or by writing the new
// bytes into the old file in place; so that what can fail at the end fails at the opening instead. Everything after
// the opening goes through the descriptor of the output's folder (files/output_folders.h), never through its path
// again. What exists under the name and is not a regular file (a terminal, a FIFO, a character device) is written
// only once the run has succeeded, as standard output is: its bytes are staged, and written to it first of all at the
// end. /dev/null alone is written directly. A block device is never an output.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "base/status.h"
#include "files/file_identity.h"
#include "files/output_folders.h"
#include "files/staged_file.h"

namespace ionomonth {

// How an output's new bytes reach its name.
enum class Replacing {
  NOTHING,             // never opened, discarded, or in place already
  DIRECTLY,            // written as the run goes: /dev/null
  BY_RENAME,           // the staged file renamed over the name
  IN_PLACE,            // the staged bytes written into the old file
  ON_STANDARD_OUTPUT,  // the staged bytes written through descriptor 1
  ON_DEVICE,           // the staged bytes written to the terminal, FIFO or device open under the name
};

// The files that the waiting outputs written in place reserve their room on, and the room that those that cannot
// reserve need there: every room is found before the first old file is rewritten (files/output_room.h).
class OutputRoom;

class OutputFile {
 public:
  // `role` names the file in messages, as RunFiles gives each output its role: "report file", "plot file".
  explicit OutputFile(std::string role) : role_(std::move(role)) {}
  // Discards new bytes not yet in place.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  // Takes over the file of `other`, open or closed, whose replacement or discard is then this one's; `other` keeps
  // its role and is left as a file never opened, to be opened again under another name.
  OutputFile(OutputFile&& other);

  // Opens `name`, which leads to `identity` (identify_file, just before), for writing from its beginning, its folder
  // taken from `folders`. Fails where the new bytes could not be put in place at the end: a missing folder, a folder
  // of that name, a block device, a file that may not be written, a new file in a folder that may not be written, or
  // no room for the staged file (a message naming the temporary folder where the staged file would wait there).
  Status open(const std::string& name, FileIdentity identity, OutputFolders& folders);
  // Opens standard output, under `name` (as the option gave it) for messages, keeping `identity` (identify_file of
  // `name`) for the names held against it. Fails when descriptor 1 is not open for writing.
  Status open_standard_output(const std::string& name, FileIdentity identity, OutputFolders& folders);
  // From open to close.
  [[nodiscard]] bool is_open() const { return open_; }
  // From open to its replacement or discard: the output waits under its name, which no other output may take.
  [[nodiscard]] bool holds_its_name() const { return replacing_ != Replacing::NOTHING; }
  [[nodiscard]] const std::string& name() const { return name_; }
  // What `name` led to when it was opened, against which later names are held.
  [[nodiscard]] const FileIdentity& identity() const { return identity_; }
  [[nodiscard]] const std::string& role() const { return role_; }
  [[nodiscard]] Replacing replacing() const { return replacing_; }
  // The folder in which the rename puts the new file, to be synced after it; nullptr for an output not renamed.
  [[nodiscard]] const OutputFolder* rename_folder() const {
    return replacing_ == Replacing::BY_RENAME ? folder_ : nullptr;
  }

  Status write(std::string_view text);
  // Writes out what is buffered; a file written directly is closed, a staged one waits for its replacement.
  Status close();
  // Whether the output waits, closed, with descriptors of its own that park() can give back.
  [[nodiscard]] bool can_park() const;
  // Gives the closed staged file a hidden name in its folder and closes its descriptors (a file to be renamed synced
  // first), so that any number of outputs can wait past the limit of open files, each with its folder's descriptor
  // alone. Where no name can be given, the file stays open.
  Status park();
  // Starts writing the bytes of a file that is to be renamed to the disk, without waiting: started for every file
  // first, the writes of all go to the disk together.
  void start_sync();
  // Puts the bytes of a file that is to be renamed on the disk, so that its name never points to lost bytes.
  Status sync();

  // The steps at the end, in the order that RunFiles takes them, which put nothing in place before every output has
  // been prepared. A file to be renamed gets its hidden name in its folder (a failure, and a message naming the
  // folder, where that folder is gone); an old file written in place, opened again where it waited parked (by its
  // name in its folder, not following a link, and only when it is the file that it was), reserves its room in
  // `room`, where a file system that cannot reserve is told the room it must have.
  Status prepare(OutputRoom& room);
  // Puts the new bytes in place: renames the staged file over its name, or writes them into the old file (from its
  // start, then cutting it to the new length and syncing it), or to standard output or the device. On failure, sets
  // `half_written` when the old bytes were partly written over already (or some of the bytes went to standard output
  // or the device).
  Status replace(bool& half_written);
  // Closes the file, and removes the new bytes, so that the file under its name keeps its bytes.
  void discard();

  // A message naming this file: "cannot `doing` report file r: `error`"; ESTALE as a file replaced
  // during the run.
  [[nodiscard]] Status failure(std::string_view doing, int error) const;

 private:
  Status open_new(const OutputFolder& folder);
  Status open_over(const OutputFolder& folder, const struct stat& old, OutputFolders& folders);
  Status open_in_place(OutputFolders& folders);
  Status open_device(OutputFolders& folders);
  Status make_unnamed_staged(int folder, OutputFolders& folders);
  Status flush();
  int open_old_file();
  int write_in_place(bool& half_written);
  void hold(int descriptors);

  std::string role_;
  std::string name_;
  FileIdentity identity_;
  Replacing replacing_ = Replacing::NOTHING;
  bool open_ = false;
  const OutputFolder* folder_ = nullptr;  // the folder of the regular file replaced
  std::string target_;                    // the file's own name in `folder_` (where a symbolic link leads)
  StagedFile staged_;                     // the new bytes, or for a file written directly its descriptor
  int old_file_ = -1;                     // the old file, open for writing in place; or the device
  bool parked_ = false;                   // the staged file named and closed, and the old file closed
  std::uint64_t size_ = 0;                // the new bytes written
  std::string buffer_;                    // written bytes not yet passed to the system
  int held_descriptors_ = 0;
};

}  // namespace ionomonth
