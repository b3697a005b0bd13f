// The rule by which a new output takes the place of an old file, as a careful editor replaces a file: by a rename
// only when the rename keeps everything that the old file carried and is sure to succeed; otherwise the new bytes
// are written into the old file in place, which keeps its inode, links, owner, group, mode and attributes. The
// folder and the old file are looked at through the folder's descriptor (files/output_folders.h).
#pragma once

#include <sys/stat.h>

#include <string>

#include "files/output_folders.h"

namespace ionomonth {

// Why a rename in `folder` (the folder of an output) cannot put a new file there: the errno of a folder that may not
// be written or searched, or read (its sync after the rename needs that); EPERM for one that is immutable or
// append-only. 0 when it can.
[[nodiscard]] int why_no_rename_into(const OutputFolder& folder);

// Whether a rename of a new file in `folder` over `target` (its own name there), whose status is `old`, can keep the
// old file whole, as far as the old file alone tells: a regular file with one link, on the same mount as its folder
// (a file bind-mounted over another is not), in a folder that takes renames (why_no_rename_into) and is not sticky for
// the run (a sticky folder lets only the owner of a file, or of the folder, rename over it).
[[nodiscard]] bool rename_can_keep(const OutputFolder& folder, const std::string& target, const struct stat& old);

// Gives the new file open as `staged` what the old file, open as `old_file` with the status `old`, carries: its owner
// and group, its extended attributes (ACLs and security labels among them, and none that it lacks), its mode and its
// file flags. False when any of it cannot be given, so that a rename would lose it; `staged` is then partly changed.
[[nodiscard]] bool carry_over(int old_file, const struct stat& old, int staged);

}  // namespace ionomonth
