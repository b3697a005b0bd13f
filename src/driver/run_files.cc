/*
 * Opens a run's input files one after another and keeps its outputs from landing on files the run
 * reads or already writes. Names become FileIdentity values, gathered for inputs, input folders,
 * reserved names and months set aside, and refuse_if_taken holds a new output name against them.
 * Inputs must therefore be opened, and names reserved, before the outputs that are to be checked
 * against them. At the end close_and_commit_all or discard_all takes the named outputs and those
 * set aside together.
 */
#include "driver/run_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "driver/console.h"
#include "driver/named_outputs.h"
#include "driver/options.h"
#include "fields/blanks.h"

namespace ionomonth {
namespace {

std::filesystem::path resolved(const std::string& name) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(where_links_lead(name), error);
  if (error) return name;
  // weakly_canonical resolves the part of the path that exists and only normalizes the rest, so an
  // output not yet created still gets a comparable path.
  const std::filesystem::path real = std::filesystem::weakly_canonical(absolute, error);
  return error ? absolute.lexically_normal() : real;
}

}  // namespace

FileIdentity identify_file(const std::string& name) {
  FileIdentity identity;
  struct stat status {};
  // stat follows symbolic links, so a link gets its target's device and inode. When it fails,
  // these are not filled in and the path is left to compare by.
  if (stat(name.c_str(), &status) == 0) {
    identity.character_device = S_ISCHR(status.st_mode);
    identity.exists = true;
    identity.device = status.st_dev;
    identity.inode = status.st_ino;
  }
  identity.path = resolved(name);
  return identity;
}

// Device and inode catch hard links, two paths to one file; the path catches a file that does not
// exist yet. Character devices never match, so /dev/null can be named for several outputs.
bool same_file(const FileIdentity& a, const FileIdentity& b) {
  if (a.character_device || b.character_device) return false;
  if (a.exists && b.exists && a.device == b.device && a.inode == b.inode) return true;
  return a.path == b.path;
}

bool is_console_input(const std::string& name) {
  struct stat console {
  }, file{};
  if (fstat(STDIN_FILENO, &console) != 0 || stat(name.c_str(), &file) != 0) return false;
  // Only a redirected file or a pipe counts: with a terminal as standard input, no name is taken
  // for it.
  if (!S_ISREG(console.st_mode) && !S_ISFIFO(console.st_mode)) return false;
  return console.st_dev == file.st_dev && console.st_ino == file.st_ino;
}

bool is_input_folder(const std::string& name) {
  std::error_code error;
  return std::filesystem::is_directory(std::string(trim_blanks(name, BLANKS_AND_TABS)), error);
}

namespace {

// The regular files of `folder`, as list_input_files takes them, named "folder/file".
Status list_folder(const std::string& folder, std::vector<InputFile>& files) {
  std::error_code error;
  std::vector<std::string> names;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    // Kept apart from `error`, so an entry whose type cannot be read is skipped without ending the
    // listing.
    std::error_code kind;
    if (name.front() != '.' && entry->is_regular_file(kind)) names.push_back(name);
  }
  if (error)
    return Status::failure("ionomonth: cannot list the input folder " + printable(folder) + ": " + error.message());
  if (names.empty()) return usage_failure("the input folder " + printable(folder) + " holds no file to read");
  // Directory order is unspecified; sorting makes the order of reading repeatable.
  std::sort(names.begin(), names.end());
  // Both "data" and "data/" give "data/x" for the file x. The folder's name is not empty here,
  // since is_input_folder accepted it.
  const std::string prefix = folder.back() == '/' ? folder : folder + '/';
  for (const std::string& name : names) files.push_back({prefix + name});
  return {};
}

}  // namespace

Status list_input_files(const std::vector<std::string>& names, std::vector<InputFile>& files) {
  files.clear();
  for (const std::string& given : names) {
    const std::string name(trim_blanks(given, BLANKS_AND_TABS));
    if (name == "-") {
      files.push_back({std::string(STANDARD_INPUT_NAME), true});
    } else if (is_input_folder(name)) {
      if (Status s = list_folder(name, files); !s.ok()) return s;
    } else {
      files.push_back({name});
    }
  }
  return {};
}

RunFiles::~RunFiles() { close_input(); }

void RunFiles::close_input() {
  // Standard input is left open, as this class did not open it.
  if (input_file_ != nullptr && input_file_ != stdin) std::fclose(input_file_);
  input_file_ = nullptr;
}

Status RunFiles::open_input(const std::string& name) {
  inputs_ = {{name}};
  input_identities_ = {identify_file(name)};
  next_input_ = 1;
  return open_input_file(inputs_.front());
}

// `names` must hold at least one name. A folder without files to read fails in list_input_files,
// so inputs_ then has a first file to open.
Status RunFiles::open_inputs(const std::vector<std::string>& names) {
  if (Status s = list_input_files(names, inputs_); !s.ok()) return s;
  for (const std::string& name : names) {
    if (is_input_folder(name)) {
      folder_given_ = true;
      input_folders_.push_back(identify_file(std::string(trim_blanks(name, BLANKS_AND_TABS))));
    }
  }
  // Every file is looked at now, so that one missing or unreadable stops the run before any output is touched.
  for (const InputFile& file : inputs_) {
    // Standard input has no name to identify; refuse_if_taken covers it through is_console_input.
    if (file.standard_input) continue;
    std::error_code error;
    if (!std::filesystem::exists(file.name, error)) {
      return Status::failure("ionomonth: input file not found: " + printable(file.name));
    }
    if (access(file.name.c_str(), R_OK) != 0) {
      return Status::failure("ionomonth: cannot open input file " + printable(file.name) + ": " + std::strerror(errno));
    }
    input_identities_.push_back(identify_file(file.name));
  }
  next_input_ = 1;
  return open_input_file(inputs_.front());
}

// The caller must know that a file is left, as the index is not checked. With three inputs,
// open_inputs opens index 0 and two calls here open 1 and 2.
Status RunFiles::next_input() {
  close_input();
  return open_input_file(inputs_[next_input_++]);
}

Status RunFiles::open_input_file(const InputFile& file) {
  input_name_ = file.name;
  if (file.standard_input) {
    input_file_ = stdin;
  } else {
    std::error_code error;
    if (!std::filesystem::exists(file.name, error)) {
      return Status::failure("ionomonth: input file not found: " + printable(file.name));
    }
    errno = 0;
    input_file_ = std::fopen(file.name.c_str(), "rb");
    if (input_file_ == nullptr) {
      return Status::failure("ionomonth: cannot open input file " + printable(file.name) + ": " + std::strerror(errno));
    }
  }
  input_ = std::make_unique<LineSource>(input_file_);
  // Opening is not proof of reading: on Linux fopen accepts a folder, and only the first read
  // fails.
  if (!input_->prefetch()) {
    return Status::failure("ionomonth: cannot read input file " + printable(file.name) + ": " +
                           std::strerror(input_->read_error()));
  }
  return {};
}

// Keeps the address of `file`, which must outlive the reservation; refuse_if_taken uses it to let
// an output take its own reserved name.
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
  for (const FileIdentity& input : input_identities_) {
    if (same_file(identity, input)) return Status::failure(refusing + "input file");
  }
  if (!input_folders_.empty()) {
    const std::filesystem::path folder = std::filesystem::path(where_links_lead(name)).parent_path();
    // A bare "out.csv" has an empty parent, which stands for the current folder. Only the
    // immediate parent is compared: with "data" as input, "data/sub/out.csv" passes, as
    // list_folder does not descend into subfolders.
    const FileIdentity place = identify_file(folder.empty() ? "." : folder.string());
    for (const FileIdentity& input : input_folders_) {
      if (same_file(place, input)) {
        return Status::failure("ionomonth: refusing to write the " + file.role() + " " + printable(name) +
                               ": it is in a folder named as an input, which the next run would read");
      }
    }
  }
  if (is_console_input(name)) return Status::failure(refusing + "console input");
  for (const NamedOutput& output : NAMED_OUTPUTS) {
    const OutputFile& other = this->*output.file;
    // The output being opened is skipped, so it does not clash with itself.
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
      // Identified before the move below, which takes the name along with the file. A later month
      // that resolves to the same file is then refused.
      FileIdentity identity = identify_file(file.name());
      set_aside_.push_back({std::make_unique<OutputFile>(std::move(file)), std::move(identity)});
    }
  }
  return {};
}

// Two passes, so that a failed close returns before this call commits anything. A failed commit
// leaves the earlier ones committed.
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
