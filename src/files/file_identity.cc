#include "files/file_identity.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace ionomonth {
namespace {

// Where `name` leads: `name` itself, or, for a symbolic link, the path that its chain of links ends at, whether a file
// is there yet or not.
std::string where_links_lead(const std::string& name) {
  constexpr int MOST_LINKS = 40;
  std::filesystem::path path(name);
  std::error_code error;
  // The count ends a cycle: with a -> b and b -> a the loop stops after 40 steps, at a name inside
  // the cycle.
  for (int links = 0; links < MOST_LINKS && std::filesystem::is_symlink(path, error); ++links) {
    const std::filesystem::path next = std::filesystem::read_symlink(path, error);
    if (error) break;
    // A relative target counts from the link's own folder, not from the working directory: out/a
    // linking to ../b gives out/../b, which resolved() then tidies.
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  return path.string();
}

// `where`, a name that is no symbolic link, made absolute with the symbolic links of its folders resolved.
std::filesystem::path resolved(const std::string& where) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(where, error);
  if (error) return where;
  // weakly_canonical accepts a path whose last parts do not exist, so an output still to be made
  // gets a path that can be compared.
  const std::filesystem::path real = std::filesystem::weakly_canonical(absolute, error);
  return error ? absolute.lexically_normal() : real;
}

FileIdentity identity_of(const struct stat& status) {
  FileIdentity identity;
  identity.exists = true;
  identity.status = status;
  return identity;
}

FileIdentity missing(int error) {
  FileIdentity identity;
  identity.error = error;
  return identity;
}

}  // namespace

FileIdentity identify_file(const std::string& name) {
  // A name that is no symbolic link is looked at once; only a link is followed.
  struct stat status {};
  if (lstat(name.c_str(), &status) != 0) {
    FileIdentity identity = missing(errno);
    identity.path = resolved(name);
    return identity;
  }
  const bool link = S_ISLNK(status.st_mode);
  // For a plain name the status from lstat serves. For a link, stat replaces it with the target's,
  // or leaves the errno that tells why the target cannot be reached; missing() takes that errno
  // before resolving the path can change it.
  FileIdentity identity = !link || stat(name.c_str(), &status) == 0 ? identity_of(status) : missing(errno);
  identity.path = resolved(link ? where_links_lead(name) : name);
  return identity;
}

FileIdentity identify_file_in(const std::string& folder, const std::filesystem::path& folder_path,
                              const std::string& name) {
  const std::string path = (std::filesystem::path(folder) / name).string();
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0 || S_ISLNK(status.st_mode) || folder_path.empty()) return identify_file(path);
  FileIdentity identity = identity_of(status);
  identity.path = folder_path / name;
  return identity;
}

FileIdentity identify_descriptor(int descriptor) {
  struct stat status {};
  return fstat(descriptor, &status) == 0 ? identity_of(status) : missing(errno);
}

std::string folder_of(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.parent_path();
  return folder.empty() ? "." : folder.string();
}

FileIdentity identify_folder_of(const FileIdentity& file) {
  const std::string folder = folder_of(file.path);
  struct stat status {};
  FileIdentity identity = stat(folder.c_str(), &status) == 0 ? identity_of(status) : missing(errno);
  identity.path = folder;
  return identity;
}

int why_no_access(const std::string& name, int how) {
  return faccessat(AT_FDCWD, name.c_str(), how, AT_EACCESS) == 0 ? 0 : errno;
}

// The paths also decide when only one of the two exists. Without the test for an empty path, two
// blank identities would count as one file.
bool is_one_file(const FileIdentity& a, const FileIdentity& b) {
  if (a.exists && b.exists) return a.status.st_dev == b.status.st_dev && a.status.st_ino == b.status.st_ino;
  return !a.path.empty() && a.path == b.path;
}

bool may_harm_each_other(const FileIdentity& a, const FileIdentity& b) {
  return a.type() != S_IFCHR && b.type() != S_IFCHR && is_one_file(a, b);
}

void FileIndex::add(const FileIdentity& file, std::size_t number) {
  if (file.type() == S_IFCHR) return;
  if (file.exists) existing_.try_emplace({file.status.st_dev, file.status.st_ino}, number);
  if (file.path.empty()) return;
  if (!file.exists) missing_.try_emplace(file.path.string(), number);
  paths_.try_emplace(file.path.string(), number);
}

std::optional<std::size_t> FileIndex::find(const FileIdentity& file) const {
  if (file.type() == S_IFCHR) return std::nullopt;
  // As is_one_file: two files that exist by their inode, else by the path.
  std::optional<std::size_t> first;
  const auto take = [&first](const auto& map, const auto& key) {
    if (const auto found = map.find(key); found != map.end() && (!first || found->second < *first)) {
      first = found->second;
    }
  };
  if (file.exists) {
    take(existing_, std::pair{file.status.st_dev, file.status.st_ino});
    if (!file.path.empty()) take(missing_, file.path.string());
  } else if (!file.path.empty()) {
    take(paths_, file.path.string());
  }
  return first;
}

namespace {

// Whether a standard stream of type `type` carries data that an output would mix with.
bool carries_data(mode_t type) { return type == S_IFREG || type == S_IFIFO || type == S_IFSOCK; }

// The regular file or pipe that `descriptor` writes, with the path that it has (where /proc/self/fd leads); a blank
// identity for anything else.
FileIdentity file_of_stream(int descriptor, const FileIdentity& stream) {
  if (stream.type() != S_IFREG && stream.type() != S_IFIFO) return {};
  FileIdentity file = identify_file("/proc/self/fd/" + std::to_string(descriptor));
  return is_one_file(file, stream) ? file : stream;
}

}  // namespace

StandardStreams::StandardStreams(bool output_closed)
    : output_(identify_descriptor(STDOUT_FILENO)), output_closed_(output_closed) {
  const FileIdentity input = identify_descriptor(STDIN_FILENO);
  if (input.type() == S_IFREG || input.type() == S_IFIFO) console_input_ = input;
  const mode_t out = output_.type();
  if (carries_data(out) || (out == S_IFCHR && isatty(STDOUT_FILENO) == 1)) data_output_ = output_;
  const FileIdentity error = identify_descriptor(STDERR_FILENO);
  if (carries_data(error.type())) data_error_ = error;
  output_file_ = file_of_stream(STDOUT_FILENO, output_);
  error_file_ = file_of_stream(STDERR_FILENO, error);
}

// "-" counts as standard output even where that is /dev/null, while the name /dev/null does not.
// The test has to read `file` before it is moved into the result.
OutputIdentity identify_output(const std::string& name, const StandardStreams& streams) {
  if (name == STANDARD_OUTPUT_NAME) return {streams.output(), true};
  FileIdentity file = identify_file(name);
  const bool standard_output = streams.is_standard_output(file);
  return {std::move(file), standard_output};
}

}  // namespace ionomonth
