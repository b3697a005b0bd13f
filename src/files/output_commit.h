// The end of a run's outputs: the room that waiting outputs make for the next one, and every output put in place at
// the end, as a careful editor saves a set of files.
#pragma once

#include <vector>

#include "base/status.h"
#include "files/output_file.h"

namespace ionomonth {

// Parks the outputs of `waiting`, in order, until the budget of open files allows one more opening
// (files/descriptor_budget.h).
Status make_room_for_an_opening(const std::vector<OutputFile*>& waiting);

// Closes `files`, checking that everything reached its file, and syncs those to be renamed; then, with the signals
// held, prepares every one (a hidden name for each file to be renamed, in its folder; the room of every file written
// in place, files/output_room.h), so that a folder gone or a disk too full leaves every file as it was; then puts each
// in its place: standard output and the devices first, then the files written in place, then the renames, after which
// each folder renamed into is synced once. A replacement that fails stops the rest, with a message that names the
// outputs that hold their new bytes, the one half-written, if any, and those that kept their old bytes.
Status commit_outputs(std::vector<OutputFile*> files);

}  // namespace ionomonth
