// The files in which the new bytes of an output wait until the run has succeeded. Where the system has them they are
// unnamed files (Linux O_TMPFILE), which the kernel removes by itself however the process ends; one gets a name only
// at the moment it replaces its output, or where too many wait to keep each open. A named one is kept for the
// signals to remove (files/ending_signals.h). Each function returns 0, or the errno of what failed.
#pragma once

#include <sys/types.h>

#include <string>

namespace ionomonth {

struct StagedFile {
  int descriptor = -1;  // open for reading and writing; -1 once closed
  std::string folder;   // where it is, for a name given to it later
  std::string name;     // its hidden name while it has one, else empty
};

// Makes the staged file of `target` in `folder`, the folder of `target`, so that it can be renamed over `target`,
// with the permission bits `mode` less the umask: an unnamed file where the folder takes one and /proc/self/fd can
// name it later, else a file under a hidden name beside `target` (".report.txt.AbC123" beside "report.txt").
[[nodiscard]] int make_staged_beside(const std::string& folder, const std::string& target, mode_t mode,
                                     StagedFile& staged);

// Makes a staged file whose bytes are copied out at the end and that is never renamed: an unnamed file in `folder`
// (none for an empty `folder`), else in $TMPDIR (/tmp where it is not set); where unnamed files are impossible, a file
// made there and unlinked at once.
[[nodiscard]] int make_unnamed(const std::string& folder, StagedFile& staged);

// Gives an unnamed staged file a hidden name in its folder, beside `target` there; a named one keeps its name.
[[nodiscard]] int name_staged(StagedFile& staged, const std::string& target);

// Closes the staged file, keeping any name it has.
void close_staged(StagedFile& staged);

// Removes the hidden name of the staged file, if it has one.
void unname_staged(StagedFile& staged);

}  // namespace ionomonth
