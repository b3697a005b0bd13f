/*
 * Resolves the names a run is given into file identities, and lets an output open only after its
 * identity has been compared with the inputs, the console streams and the other outputs. Input is
 * either one file from open_input or a list handed to set_inputs and then opened by open_inputs;
 * both leave next_input_ at 1, from where next_input walks on. Outputs go through open_output,
 * which makes room for a descriptor, settles the identity, refuses a clash and then opens. Files
 * of finished months move to set_aside_, where later names are still checked against them until
 * close_and_commit_all or discard_all deals with everything together.
 */
#include "driver/run_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <utility>

#include "base/printable.h"
#include "cli/options.h"
#include "fields/blanks.h"
#include "files/folder_twins.h"
#include "files/output_commit.h"
#include "outputs/ionogram_files.h"

namespace ionomonth {
namespace {

// Why an input file cannot be opened, as its message says it: ENOENT as a file not found.
Status cannot_open_input(const InputFile& file, int error) {
  if (error == ENOENT) return Status::failure("input file not found: " + printable(file.name));
  return Status::failure("cannot open input file " + printable(file.name) + ": " + std::strerror(error));
}

}  // namespace

RunFiles::~RunFiles() { close_input(); }

// Standard input is left open, since the run did not open it. Clearing the pointer makes a second
// call harmless, as when the destructor follows next_input.
void RunFiles::close_input() {
  if (input_file_ != nullptr && input_file_ != stdin) std::fclose(input_file_);
  input_file_ = nullptr;
}

// Rebuilt whole whenever inputs_ changes, because the index stores positions in that vector.
// Standard input is left out; refuse_if_taken compares outputs with it through is_console_input.
void RunFiles::index_inputs() {
  input_index_ = {};
  for (std::size_t i = 0; i < inputs_.size(); ++i) {
    if (!inputs_[i].standard_input) input_index_.add(inputs_[i].identity, i);
  }
}

Status RunFiles::open_input(const std::string& name) {
  inputs_ = {{name, false, identify_file(name)}};
  index_inputs();
  // With one file in inputs_, has_next_input then tests 1 < 1 and is false.
  next_input_ = 1;
  // The console lines would go into the records it reads.
  for (const auto& [stream, file] :
       {std::pair{"standard output", &streams_.output_file()}, std::pair{"standard error", &streams_.error_file()}}) {
    if (input_index_.find(*file)) {
      return Status::failure("refusing to read the input file " + printable(name) + ": " + stream + " writes it");
    }
  }
  return open_input_file(inputs_.front());
}

void RunFiles::set_inputs(InputList inputs) {
  inputs_ = std::move(inputs.files);
  index_inputs();
  input_folders_ = std::move(inputs.folders);
  twins_passed_over_ = static_cast<std::int64_t>(inputs.twins_passed_over.size());
}

Status RunFiles::open_inputs() {
  // Every file is checked now, so that one missing or unreadable stops the run before any output is touched.
  for (const InputFile& file : inputs_) {
    if (file.standard_input) continue;
    const int error = file.identity.exists ? why_no_access(file.name, R_OK) : ENOENT;
    if (error != 0) return cannot_open_input(file, error);
  }
  // Index 0 is opened here, so of three inputs next_input opens 1 and then 2, after which
  // has_next_input tests 3 < 3 and ends the walk.
  next_input_ = 1;
  return open_input_file(inputs_.front());
}

// Call only while has_next_input is true: the index is not checked here. A reference taken earlier
// from input() must not be used afterwards, since open_input_file replaces the LineSource.
Status RunFiles::next_input() {
  close_input();
  return open_input_file(inputs_[next_input_++]);
}

Status RunFiles::open_input_file(const InputFile& file) {
  input_name_ = file.name;
  input_in_a_folder_ = file.in_a_folder;
  if (file.standard_input) {
    input_file_ = stdin;
  } else {
    // A name that named nothing when it was looked at is not found; nor is a file gone since.
    if (!file.identity.exists) return cannot_open_input(file, ENOENT);
    errno = 0;
    input_file_ = std::fopen(file.name.c_str(), "rb");
    if (input_file_ == nullptr) return cannot_open_input(file, errno);
  }
  input_ = std::make_unique<LineSource>(input_file_);
  if (!input_->prefetch()) {
    return Status::failure("cannot read input file " + printable(file.name) + ": " +
                           std::strerror(input_->read_error()));
  }
  return {};
}

// The address of `file` serves as its key in later lookups, so it must be an element of outputs_,
// which stays in place even when its contents are set aside.
void RunFiles::reserve(const OutputFile& file, const std::string& name, const OutputIdentity& identity) {
  reserved_.push_back({&file, name, identity.file, identity.standard_output});
}

// Names match only as spelled, and only for the same output; a name reserved for another output is
// caught by identity in refuse_if_taken.
std::optional<FileIdentity> RunFiles::reserved_identity(const OutputFile& file, const std::string& name) const {
  for (const Reserved& reserved : reserved_) {
    if (reserved.file == &file && reserved.name == name) return reserved.identity;
  }
  return std::nullopt;
}

bool RunFiles::opens_standard_output(const OutputFile& file, const std::string& name) const {
  for (const Reserved& reserved : reserved_) {
    if (reserved.file == &file && reserved.standard_output && reserved.name == name) return true;
  }
  return false;
}

Status RunFiles::refuse_if_taken(const OutputFile& file, const std::string& name, const FileIdentity& identity) const {
  const std::string refusing = "refusing to write the " + file.role() + " " + printable(name) + ": it is the ";
  if (identity.type() == S_IFBLK) {
    return Status::failure("refusing to write the " + file.role() + " " + printable(name) + ": it is a block device");
  }
  if (input_index_.find(identity)) return Status::failure(refusing + "input file");
  if (input_folder_holding(input_folders_, identity) != nullptr) {
    return Status::failure("refusing to write the " + file.role() + " " + printable(name) +
                           ": it is in a folder named as an input, which the next run would read");
  }
  if (streams_.is_console_input(identity)) return Status::failure(refusing + "console input");
  if (streams_.is_standard_output(identity)) return Status::failure(refusing + "standard output");
  if (streams_.is_standard_error(identity)) return Status::failure(refusing + "standard error");
  for (const OutputFile& other : outputs_) {
    // The output being opened is skipped, or it would clash with itself; the reservations below
    // skip its own entry for the same reason.
    if (&other != &file && other.holds_its_name() && may_harm_each_other(identity, other.identity())) {
      return Status::failure(refusing + other.role() + ", open already");
    }
  }
  for (const std::unique_ptr<OutputFile>& other : set_aside_) {
    if (may_harm_each_other(identity, other->identity()))
      return Status::failure(refusing + other->role() + " of another month");
  }
  for (const Reserved& other : reserved_) {
    if (other.file != &file && may_harm_each_other(identity, other.identity)) {
      return Status::failure(refusing + other.file->role() + " named by an option");
    }
  }
  return {};
}

Status RunFiles::open_output(OutputFile& file, const std::string& name) {
  if (Status status = make_room(); !status.ok()) return status;
  // An output on standard output, too, is held against later names as the file that its name names. A name that an
  // option gave is taken as it was looked at then, so that it leads where it was checked to.
  std::optional<FileIdentity> reserved = reserved_identity(file, name);
  FileIdentity identity = reserved ? std::move(*reserved) : identify_file(name);
  // Has to come before refuse_if_taken, which would turn down standard output even where an option
  // asked for it.
  if (opens_standard_output(file, name)) return file.open_standard_output(name, std::move(identity), folders_);
  if (Status status = refuse_if_taken(file, name, identity); !status.ok()) return status;
  const bool checked =
      std::find(checked_for_records_.begin(), checked_for_records_.end(), name) != checked_for_records_.end();
  if (identity.type() == S_IFREG && !checked && holds_ionogram_records(name)) {
    return Status::failure("refusing to write the " + file.role() + " " + printable(name) +
                           ": it holds ionogram records");
  }
  return file.open(name, std::move(identity), folders_);
}

Status RunFiles::set_aside_month_outputs() {
  for (Output output = 0; output < OUTPUT_COUNT; ++output) {
    if (OUTPUTS[output].extent != Extent::ONCE_PER_MONTH) continue;
    OutputFile& file = outputs_[output];
    if (Status status = file.close(); !status.ok()) return status;
    // An empty name marks an output this month never opened. Each file kept gets its own
    // allocation, so pointers from outputs() stay valid when the vector grows. If a later close
    // fails, those already moved are still reached by discard_all.
    if (!file.name().empty()) set_aside_.push_back(std::make_unique<OutputFile>(std::move(file)));
  }
  return {};
}

std::vector<OutputFile*> RunFiles::outputs() {
  std::vector<OutputFile*> files;
  for (OutputFile& file : outputs_) files.push_back(&file);
  for (const std::unique_ptr<OutputFile>& kept : set_aside_) files.push_back(kept.get());
  return files;
}

// Unlike outputs(), which lists the current outputs first, the order here matters as the order of
// preference for giving up descriptors.
Status RunFiles::make_room() {
  // The months set aside first, the earliest first, then the outputs of the month being written.
  std::vector<OutputFile*> waiting;
  for (const std::unique_ptr<OutputFile>& kept : set_aside_) waiting.push_back(kept.get());
  for (OutputFile& file : outputs_) waiting.push_back(&file);
  return make_room_for_an_opening(waiting);
}

Status RunFiles::close_and_commit_all() { return commit_outputs(outputs()); }

void RunFiles::discard_all() {
  for (OutputFile* file : outputs()) file->discard();
}

}  // namespace ionomonth
