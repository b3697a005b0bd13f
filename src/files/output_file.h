// One output file of the run (report, log, listing or an export): every write, sync and replacement is checked, and
// a failure becomes a Status that names the file and the system's reason.
//
// An output that is a regular file, or not there yet, is written to a staged file (files/staged_file.h) and put in
// place only when the whole run has succeeded, so that a run that stops leaves every file as it was. How it will be
// put in place is chosen, and checked, when it is opened (files/rename_keeps.h): by a rename, or by writing the
// new bytes into the old file in place; so that what can fail at the end fails at the opening instead. What exists
// under the name and is not a regular file (a terminal, /dev/null, a FIFO) is written directly. Standard output,
// when an option names it as an output, is staged too, and written through descriptor 1 at the end.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "cli/status.h"
#include "files/file_identity.h"
#include "files/staged_file.h"

namespace ionomonth {

// How an output's new bytes reach its name.
enum class Replacing {
  NOTHING,             // never opened, discarded, or in place already
  DIRECTLY,            // written as the run goes: a terminal, a device, a FIFO
  BY_RENAME,           // the staged file renamed over the name
  IN_PLACE,            // the staged bytes written into the old file
  ON_STANDARD_OUTPUT,  // the staged bytes written through descriptor 1
};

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

  // Opens `name`, which leads to `identity` (identify_file, just before), for writing from its beginning. Fails where
  // the new bytes could not be put in place at the end: a missing folder, a folder of that name, a file that may not
  // be written, a new file in a folder that may not be written, or no room for the staged file.
  Status open(const std::string& name, FileIdentity identity);
  // Opens standard output, under `name` (as the option gave it) for messages, keeping `identity` (identify_file of
  // `name`) for the names held against it. Fails when descriptor 1 is not open for writing.
  Status open_standard_output(const std::string& name, FileIdentity identity);
  // From open to close.
  [[nodiscard]] bool is_open() const { return open_; }
  [[nodiscard]] const std::string& name() const { return name_; }
  // What `name` led to when it was opened, against which later names are held.
  [[nodiscard]] const FileIdentity& identity() const { return identity_; }
  [[nodiscard]] const std::string& role() const { return role_; }
  [[nodiscard]] Replacing replacing() const { return replacing_; }
  // The folder in which the rename puts the new file, to be synced after it.
  [[nodiscard]] std::string folder() const;

  Status write(std::string_view text);
  // Writes out what is buffered; a file written directly is closed, a staged one waits for its replacement.
  Status close();
  // When the waiting outputs hold more descriptors than the run may keep open (descriptors_for_outputs), gives the
  // closed staged file a hidden name and closes its descriptors, so that any number of outputs can wait.
  Status spare_descriptors();
  // Starts writing the bytes of a file that is to be renamed to the disk, without waiting: started for every file
  // first, the writes of all go to the disk together.
  void start_sync();
  // Puts the bytes of a file that is to be renamed on the disk, so that its name never points to lost bytes.
  Status sync();
  // Puts the new bytes in place: renames the staged file over its name, or writes them into the old file (reserving
  // its room first, then writing from its start, cutting it to the new length and syncing it), or through
  // descriptor 1. On failure, sets `half_written` when the old bytes were partly written over already.
  Status replace(bool& half_written);
  // Closes the file, and removes the new bytes, so that the file under its name keeps its bytes.
  void discard();

  // A message naming this file: "ionomonth: cannot `doing` report file r: `error`".
  [[nodiscard]] Status failure(std::string_view doing, int error) const;

 private:
  Status open_new(const std::string& target);
  Status open_over(const std::string& target, const struct stat& old);
  Status open_in_place(const std::string& folder);
  Status flush();
  int reopen_parked();
  int write_in_place(bool& half_written);
  void hold(int descriptors);

  std::string role_;
  std::string name_;
  FileIdentity identity_;
  Replacing replacing_ = Replacing::NOTHING;
  bool open_ = false;
  std::string target_;      // the regular file replaced (the file a symbolic link leads to)
  StagedFile staged_;       // the new bytes, or for a file written directly its descriptor
  int old_file_ = -1;       // the old file, open for writing in place
  bool parked_ = false;     // the staged file named and closed, and the old file closed, to spare descriptors
  std::uint64_t size_ = 0;  // the new bytes written
  std::string buffer_;      // written bytes not yet passed to the system
  int held_descriptors_ = 0;
};

}  // namespace ionomonth
