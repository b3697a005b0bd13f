#include "driver/run_files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "driver/console.h"
#include "driver/named_outputs.h"

namespace ionomonth {
RunFiles::~RunFiles() {
  if (input_file_ != nullptr) std::fclose(input_file_);
}

Status RunFiles::open_input(const std::string& name) {
  input_name_ = name;
  std::error_code error;
  if (!std::filesystem::exists(name, error)) {
    return Status::failure("ionomonth: input file not found: " + printable(name));
  }
  errno = 0;
  input_file_ = std::fopen(name.c_str(), "rb");
  if (input_file_ == nullptr) {
    return Status::failure("ionomonth: cannot open input file " + printable(name) + ": " + std::strerror(errno));
  }
  input_identity_ = identify_file(name);
  input_ = std::make_unique<LineSource>(input_file_);
  if (!input_->prefetch()) {
    return Status::failure("ionomonth: cannot read input file " + printable(name) + ": " +
                           std::strerror(input_->read_error()));
  }
  return {};
}

void RunFiles::reserve(const OutputFile& file, const std::string& name) {
  reserved_.push_back({&file, identify_file(name)});
}

std::vector<OutputFile*> RunFiles::outputs() {
  std::vector<OutputFile*> files;
  for (const NamedOutput& output : NAMED_OUTPUTS) files.push_back(&(this->*output.file));
  for (const SetAside& kept : set_aside_) files.push_back(kept.file.get());
  return files;
}

Status RunFiles::refuse_if_taken(const OutputFile& file, const std::string& name) const {
  const std::string refusing =
      "ionomonth: refusing to write the " + file.role() + " " + printable(name) + ": it is the ";
  const FileIdentity identity = identify_file(name);
  if (input_file_ != nullptr && same_file(identity, input_identity_)) return Status::failure(refusing + "input file");
  if (is_console_input(identity)) return Status::failure(refusing + "console input");
  for (const NamedOutput& output : NAMED_OUTPUTS) {
    const OutputFile& other = this->*output.file;
    if (&other != &file && other.is_open() && same_file(identity, identify_file(other.name()))) {
      return Status::failure(refusing + other.role() + ", open already");
    }
  }
  for (const SetAside& other : set_aside_) {
    if (same_file(identity, other.identity)) {
      return Status::failure(refusing + other.file->role() + " of another month");
    }
  }
  for (const Reserved& other : reserved_) {
    if (other.file != &file && same_file(identity, other.identity)) {
      return Status::failure(refusing + other.file->role() + " named by an option");
    }
  }
  return {};
}

Status RunFiles::open_output(OutputFile& file, const std::string& name) {
  if (Status status = refuse_if_taken(file, name); !status.ok()) return status;
  return file.open(name);
}

Status RunFiles::set_aside_month_outputs() {
  for (const NamedOutput& output : NAMED_OUTPUTS) {
    if (!output.one_per_month()) continue;
    OutputFile& file = this->*output.file;
    if (Status status = file.close(); !status.ok()) return status;
    if (!file.name().empty()) {
      FileIdentity identity = identify_file(file.name());
      set_aside_.push_back({std::make_unique<OutputFile>(std::move(file)), std::move(identity)});
    }
  }
  return {};
}

Status RunFiles::close_and_commit_all() {
  for (OutputFile* file : outputs()) {
    if (Status status = file->close(); !status.ok()) return status;
  }
  for (OutputFile* file : outputs()) {
    if (Status status = file->commit(); !status.ok()) return status;
  }
  return {};
}

void RunFiles::discard_all() {
  for (OutputFile* file : outputs()) file->discard();
}

}  // namespace ionomonth
