#include "driver/run_files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace ionomonth {
namespace {

bool same_file(const std::string& a, const std::string& b) {
  std::error_code error;
  return std::filesystem::equivalent(a, b, error) && !error;
}

}  // namespace

RunFiles::~RunFiles() {
  if (input_file_ != nullptr) std::fclose(input_file_);
}

Status RunFiles::open_input(const std::string& name) {
  input_name_ = name;
  std::error_code error;
  if (!std::filesystem::exists(name, error)) return Status::failure("ionomonth: input file not found: " + name);
  errno = 0;
  input_file_ = std::fopen(name.c_str(), "rb");
  if (input_file_ == nullptr) {
    return Status::failure("ionomonth: cannot open input file " + name + ": " + std::strerror(errno));
  }
  input_ = std::make_unique<LineSource>(input_file_);
  if (!input_->prefetch()) {
    return Status::failure("ionomonth: cannot read input file " + name + ": " + std::strerror(input_->read_error()));
  }
  return {};
}

Status RunFiles::refuse_if_open_already(const OutputFile& file, const std::string& name) const {
  const std::string refusing = "ionomonth: refusing to write the " + file.role() + " " + name + ": it is the ";
  if (input_file_ != nullptr && same_file(name, input_name_)) return Status::failure(refusing + "input file");
  for (const OutputFile* other : {&report, &log, &listing, &statistics_csv, &hourly_csv, &soundings_csv, &plot}) {
    if (other != &file && other->is_open() && same_file(name, other->name())) {
      return Status::failure(refusing + other->role() + ", open already");
    }
  }
  return {};
}

Status RunFiles::open_output(OutputFile& file, const std::string& name) {
  if (Status status = refuse_if_open_already(file, name); !status.ok()) return status;
  return file.open(name);
}

Status RunFiles::close_all() {
  for (OutputFile* file : {&report, &log, &listing, &statistics_csv, &hourly_csv, &soundings_csv, &plot}) {
    if (Status status = file->close(); !status.ok()) return status;
  }
  return {};
}

}  // namespace ionomonth
