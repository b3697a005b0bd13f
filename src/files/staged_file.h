// The files in which the new bytes of an output wait until the run has succeeded. Where the system has them they are
// unnamed files (Linux O_TMPFILE), which the kernel removes by itself however the process ends; one gets a name only
// at the moment it replaces its output, or where too many wait to keep each open. A staged file is made, named and
// opened again only through the descriptor of its folder (files/output_folders.h), and a named one is kept for the
// signals to remove (files/ending_signals.h). Each function returns 0, or the errno of what failed.
#pragma once

#include <sys/types.h>

#include <string>

namespace ionomonth {

struct StagedFile {
  int descriptor = -1;  // open for reading and writing; -1 once closed
  int folder = -1;      // the descriptor of the folder it is in, for a name given to it later; -1 where it has none
  std::string name;     // its hidden name in that folder while it has one, else empty
  dev_t device = 0;     // the file itself, against which it is checked when it is opened again by its name
  ino_t inode = 0;
};

// Makes the staged file of the file `target` (its own name) in the folder open as `folder`, so that it can be renamed
// over `target`, with the permission bits `mode` less the umask: an unnamed file where the folder takes one and
// /proc/self/fd can name it later, else a file under a hidden name beside `target` (".report.txt.AbC123" beside
// "report.txt").
[[nodiscard]] int make_staged_beside(int folder, const std::string& target, mode_t mode, StagedFile& staged);

// Makes a staged file whose bytes are copied out at the end and that is never renamed: an unnamed file in the folder
// `folder` (none for -1), else in the temporary folder open as `temporary`; where unnamed files are impossible, a
// file made there and unlinked at once, which can never be named.
[[nodiscard]] int make_unnamed(int folder, int temporary, StagedFile& staged);

// Gives an unnamed staged file a hidden name in its folder, beside `target` there; a named one keeps its name.
[[nodiscard]] int name_staged(StagedFile& staged, const std::string& target);

// Opens the named staged file again, for reading and writing: by its name in its folder, not following a symbolic
// link, and only when it is the file that it was (ESTALE when something else stands under its name).
[[nodiscard]] int reopen_staged(StagedFile& staged);

// Closes the staged file, keeping any name it has.
void close_staged(StagedFile& staged);

// Removes the hidden name of the staged file, if it has one.
void unname_staged(StagedFile& staged);

// Forgets the hidden name of the staged file, which a rename has taken away.
void forget_staged_name(StagedFile& staged);

}  // namespace ionomonth
