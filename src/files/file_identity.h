// Whether two names lead to one file, decided in one place for every check of the run (is_one_file): the outputs
// against the input, the console input, standard output and each other, on the command line and when a name is known
// later; and, as a question of its own, whether two files would harm each other (may_harm_each_other). Each name is
// looked at once, and what was found is kept with it for every later check and for its opening.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace ionomonth {

// What tells the file of a name from others, found out once so that a name can be held against many: the file itself
// (its status: device, inode, type) where it exists, and the path that the name leads to, made absolute with its
// symbolic links resolved (for a file not yet made, the resolved folder and the file's own name, where a symbolic
// link to a file not yet made leads: a new file opened under it is made there, and the link stays).
struct FileIdentity {
  bool exists = false;
  int error = 0;               // where it does not exist: the errno of the look (ENOENT where nothing is there)
  struct stat status {};       // where it exists
  std::filesystem::path path;  // empty for an open descriptor

  // The S_IFMT bits, where the file exists; 0 where not.
  [[nodiscard]] mode_t type() const { return exists ? status.st_mode & S_IFMT : 0; }
};

[[nodiscard]] FileIdentity identify_file(const std::string& name);
// identify_file of `name`, a file's own name in the folder `folder`, whose path `folder_path` (identify_file of the
// folder) gives, so that the many files of one folder do not each resolve the folder again: "folder/name" is looked
// at once, and only a symbolic link is resolved as identify_file resolves it.
[[nodiscard]] FileIdentity identify_file_in(const std::string& folder, const std::filesystem::path& folder_path,
                                            const std::string& name);
// The file that the open `descriptor` reads or writes.
[[nodiscard]] FileIdentity identify_descriptor(int descriptor);
// The folder that `path` names a file in: its parent, or "." for a name without one.
[[nodiscard]] std::string folder_of(const std::filesystem::path& path);
// The folder that the file of `file` (identify_file) is in, where the symbolic links of its name lead.
[[nodiscard]] FileIdentity identify_folder_of(const FileIdentity& file);

// Whether the run may `how` (R_OK, W_OK, X_OK, or them together) the file that `name` leads to, judged as its opens
// are, by the effective user and groups: 0 when it may, else the errno of the refusal.
[[nodiscard]] int why_no_access(const std::string& name, int how);

// The one test of identity: the same device and inode where both files exist, else the same resolved path.
[[nodiscard]] bool is_one_file(const FileIdentity& a, const FileIdentity& b);

// What may harm what, a question apart from identity: two files of the run would harm each other when they are one
// file (is_one_file) that is not a character device. A character device (/dev/null, a terminal) can take two outputs,
// or be read as an input while written, without either losing bytes.
[[nodiscard]] bool may_harm_each_other(const FileIdentity& a, const FileIdentity& b);

// Files numbered as they are added, against which a file is held at once, whatever their number: what the checks of
// many names (every file of an input folder against every other name) go by, so that they take time in proportion to
// the names.
class FileIndex {
 public:
  // Adds `file` under `number`; a file that is one with a file added before keeps the first number.
  void add(const FileIdentity& file, std::size_t number);
  // The number of the first file added that `file` would harm (may_harm_each_other); nothing when there is none.
  [[nodiscard]] std::optional<std::size_t> find(const FileIdentity& file) const;

 private:
  struct FileHash {
    std::size_t operator()(const std::pair<dev_t, ino_t>& file) const noexcept {
      return std::hash<dev_t>()(file.first) * 31 + std::hash<ino_t>()(file.second);
    }
  };
  std::unordered_map<std::pair<dev_t, ino_t>, std::size_t, FileHash> existing_;  // by device and inode
  std::unordered_map<std::string, std::size_t> missing_;                         // files not there, by path
  std::unordered_map<std::string, std::size_t> paths_;                           // every file with a path
};

// The program's standard streams, looked at once, when this is made, for every name held against them.
class StandardStreams {
 public:
  // `output_closed`: standard output was closed when the program started, and stands open on /dev/null.
  explicit StandardStreams(bool output_closed = false);

  // Whether `file` is the regular file or the pipe that the program's standard input reads.
  [[nodiscard]] bool is_console_input(const FileIdentity& file) const { return is_one_file(file, console_input_); }
  // Whether `file` is the regular file, pipe, socket or terminal that the program's standard output writes;
  // /dev/null, like every character device that is not a terminal, is not.
  [[nodiscard]] bool is_standard_output(const FileIdentity& file) const { return is_one_file(file, data_output_); }
  // Whether `file` is the regular file, pipe or socket that the program's standard error writes; a terminal or
  // /dev/null, which any number of outputs can share, is not.
  [[nodiscard]] bool is_standard_error(const FileIdentity& file) const { return is_one_file(file, data_error_); }
  // Whether standard output and standard error write one regular file, pipe or socket, where the console lines of a
  // run would mix into the bytes of an output on standard output.
  [[nodiscard]] bool error_joins_output() const { return may_harm_each_other(data_output_, data_error_); }
  // The file of standard output, whatever it is.
  [[nodiscard]] const FileIdentity& output() const { return output_; }
  [[nodiscard]] bool output_closed() const { return output_closed_; }
  // The regular files or pipes that standard output and standard error write, each with the path it has (blank
  // identities for the others), for the checks that they lead to no input.
  [[nodiscard]] const FileIdentity& output_file() const { return output_file_; }
  [[nodiscard]] const FileIdentity& error_file() const { return error_file_; }

 private:
  FileIdentity output_;
  bool output_closed_;
  // What the tests above hold a file against: standard input where it is a regular file or a pipe, standard
  // output and standard error where they carry data; else a blank identity, which is no file.
  FileIdentity console_input_;
  FileIdentity data_output_;
  FileIdentity data_error_;
  FileIdentity output_file_;
  FileIdentity error_file_;
};

// The value by which an output's option names standard output ("--csv -"). A name typed, or taken from the queue of
// file names, is always a file's name: "-" is then a file named "-".
inline constexpr std::string_view STANDARD_OUTPUT_NAME = "-";

// What a name that an output's option gives leads to.
struct OutputIdentity {
  FileIdentity file;  // for STANDARD_OUTPUT_NAME, the file of standard output
  // Whether the name names standard output: STANDARD_OUTPUT_NAME, or a name that leads to the file, pipe or terminal
  // of standard output (/dev/stdout, /proc/self/fd/1, the file that ">" redirected to).
  bool standard_output = false;
};

[[nodiscard]] OutputIdentity identify_output(const std::string& name, const StandardStreams& streams);

}  // namespace ionomonth
