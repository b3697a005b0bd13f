#include "files/staged_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "files/ending_signals.h"

namespace ionomonth {
namespace {

// Tries with other names while a name is taken; a folder where every try is taken is as good as full.
constexpr int NAME_TRIES = 100;

// A hidden name beside `target` in `folder`: ".report.txt.AbC123" beside "report.txt"; of a name so long that the
// hidden one would pass the longest that a folder takes, only the start.
std::string hidden_name(const std::string& folder, const std::string& target) {
  constexpr std::string_view LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  constexpr std::size_t ADDED = std::string_view("..XXXXXX").size();
  unsigned char random[6] = {};
  if (getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
    for (unsigned char& byte : random) byte = static_cast<unsigned char>(std::rand());
  }
  std::string hidden(1, '.');
  hidden.append(std::filesystem::path(target).filename().string().substr(0, NAME_MAX - ADDED)).append(1, '.');
  for (const unsigned char byte : random) hidden += LETTERS[byte % LETTERS.size()];
  return (std::filesystem::path(folder) / hidden).string();
}

std::string descriptor_path(int descriptor) { return "/proc/self/fd/" + std::to_string(descriptor); }

// Whether /proc/self/fd shows `descriptor`, so that linkat can give its unnamed file a name.
bool can_be_named(int descriptor) {
  char link[PATH_MAX];
  return readlink(descriptor_path(descriptor).c_str(), link, sizeof link) > 0;
}

int open_unnamed(const std::string& folder, mode_t mode) {
  return open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
}

// Gives the staged file a hidden name beside `target` in `folder` by `make_name`, which makes a file under the name
// it is given (0, or the errno), trying other names while one is taken; the name made is kept for the signals.
template <typename MakeName>
int give_hidden_name(const std::string& folder, const std::string& target, StagedFile& staged, MakeName make_name) {
  // Held, so that no signal finds the name made and not yet kept.
  const SignalsHeld held;
  for (int tries = 0; tries < NAME_TRIES; ++tries) {
    const std::string name = hidden_name(folder, target);
    const int error = make_name(name);
    if (error == 0) {
      keep_name(name);
      staged.name = name;
      return 0;
    }
    if (error != EEXIST) return error;
  }
  return EEXIST;
}

// Makes a file under a hidden name beside `target`, kept for the signals.
int make_named(const std::string& folder, const std::string& target, mode_t mode, StagedFile& staged) {
  return give_hidden_name(folder, target, staged, [&](const std::string& name) {
    const int descriptor = open(name.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC | O_NOFOLLOW, mode);
    if (descriptor < 0) return errno;
    staged.descriptor = descriptor;
    staged.folder = folder;
    return 0;
  });
}

std::string temporary_folder() {
  const char* folder = std::getenv("TMPDIR");
  return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

}  // namespace

int make_staged_beside(const std::string& folder, const std::string& target, mode_t mode, StagedFile& staged) {
  const int descriptor = open_unnamed(folder, mode);
  if (descriptor >= 0 && can_be_named(descriptor)) {
    staged = {descriptor, folder, {}};
    return 0;
  }
  if (descriptor >= 0) close(descriptor);
  return make_named(folder, target, mode, staged);
}

int make_unnamed(const std::string& folder, StagedFile& staged) {
  constexpr mode_t OWNER_ONLY = 0600;
  const std::string elsewhere = temporary_folder();
  for (const std::string& place : {folder, elsewhere}) {
    const int descriptor = place.empty() ? -1 : open_unnamed(place, OWNER_ONLY);
    if (descriptor >= 0) {
      staged = {descriptor, place, {}};
      return 0;
    }
  }
  if (const int error = make_named(elsewhere, elsewhere + "/ionomonth", OWNER_ONLY, staged); error != 0) return error;
  unname_staged(staged);
  return 0;
}

int name_staged(StagedFile& staged, const std::string& target) {
  if (!staged.name.empty()) return 0;
  const std::string unnamed = descriptor_path(staged.descriptor);
  return give_hidden_name(staged.folder, target, staged, [&unnamed](const std::string& name) {
    return linkat(AT_FDCWD, unnamed.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
  });
}

void close_staged(StagedFile& staged) {
  if (staged.descriptor >= 0) close(staged.descriptor);
  staged.descriptor = -1;
}

void unname_staged(StagedFile& staged) {
  if (staged.name.empty()) return;
  // Removed before it is forgotten, so that a signal in between still finds it.
  unlink(staged.name.c_str());
  forget_name(staged.name);
  staged.name.clear();
}

}  // namespace ionomonth
