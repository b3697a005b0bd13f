#include "files/staged_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>

#include "files/ending_signals.h"

namespace ionomonth {
namespace {

// Tries with other names while a name is taken; a folder where every try is taken is as good as full.
constexpr int NAME_TRIES = 100;

// A hidden name beside `target`: ".report.txt.AbC123" beside "report.txt"; of a name so long that the hidden one
// would pass the longest that a folder takes, only the start.
std::string hidden_name(const std::string& target) {
  constexpr std::string_view LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  constexpr std::size_t ADDED = std::string_view("..XXXXXX").size();
  unsigned char random[6] = {};
  if (getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
    for (unsigned char& byte : random) byte = static_cast<unsigned char>(std::rand());
  }
  std::string hidden(1, '.');
  hidden.append(target.substr(0, NAME_MAX - ADDED)).append(1, '.');
  for (const unsigned char byte : random) hidden += LETTERS[byte % LETTERS.size()];
  return hidden;
}

std::string descriptor_path(int descriptor) { return "/proc/self/fd/" + std::to_string(descriptor); }

// Whether /proc/self/fd shows `descriptor`, so that linkat can give its unnamed file a name.
bool can_be_named(int descriptor) {
  char link[PATH_MAX];
  return readlink(descriptor_path(descriptor).c_str(), link, sizeof link) > 0;
}

int open_unnamed(int folder, mode_t mode) { return openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode); }

// Takes the device and inode of the open staged file.
int take_identity(StagedFile& staged) {
  struct stat status {};
  if (fstat(staged.descriptor, &status) != 0) return errno;
  staged.device = status.st_dev;
  staged.inode = status.st_ino;
  return 0;
}

// Gives the staged file a hidden name beside `target` in its folder by `make_name`, which makes a file under the name
// it is given (0, or the errno), trying other names while one is taken; the name made is kept for the signals.
template <typename MakeName>
int give_hidden_name(const std::string& target, StagedFile& staged, MakeName make_name) {
  // Held, so that no signal finds the name made and not yet kept.
  const SignalsHeld held;
  for (int tries = 0; tries < NAME_TRIES; ++tries) {
    const std::string name = hidden_name(target);
    const int error = make_name(name);
    if (error == 0) {
      keep_name(staged.folder, name);
      staged.name = name;
      return 0;
    }
    if (error != EEXIST) return error;
  }
  return EEXIST;
}

// Makes a file under a hidden name beside `target` in `folder`, kept for the signals.
int make_named(int folder, const std::string& target, mode_t mode, StagedFile& staged) {
  staged.folder = folder;
  const int error = give_hidden_name(target, staged, [&](const std::string& name) {
    const int descriptor = openat(folder, name.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC | O_NOFOLLOW, mode);
    if (descriptor < 0) return errno;
    staged.descriptor = descriptor;
    return 0;
  });
  return error != 0 ? error : take_identity(staged);
}

int take_unnamed(int descriptor, int folder, StagedFile& staged) {
  staged = {descriptor, folder, {}, 0, 0};
  return take_identity(staged);
}

}  // namespace

int make_staged_beside(int folder, const std::string& target, mode_t mode, StagedFile& staged) {
  const int descriptor = open_unnamed(folder, mode);
  if (descriptor >= 0 && can_be_named(descriptor)) return take_unnamed(descriptor, folder, staged);
  if (descriptor >= 0) close(descriptor);
  return make_named(folder, target, mode, staged);
}

int make_unnamed(int folder, int temporary, StagedFile& staged) {
  constexpr mode_t OWNER_ONLY = 0600;
  int error = ENOENT;
  for (const int place : {folder, temporary}) {
    const int descriptor = place < 0 ? -1 : open_unnamed(place, OWNER_ONLY);
    if (descriptor >= 0) return take_unnamed(descriptor, can_be_named(descriptor) ? place : -1, staged);
    if (place >= 0) error = errno;
  }
  if (temporary < 0) return error;
  if (error = make_named(temporary, "ionomonth", OWNER_ONLY, staged); error != 0) return error;
  unname_staged(staged);
  staged.folder = -1;
  return 0;
}

int name_staged(StagedFile& staged, const std::string& target) {
  if (!staged.name.empty()) return 0;
  if (staged.folder < 0) return ENOENT;
  const std::string unnamed = descriptor_path(staged.descriptor);
  return give_hidden_name(target, staged, [&](const std::string& name) {
    return linkat(AT_FDCWD, unnamed.c_str(), staged.folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
  });
}

int reopen_staged(StagedFile& staged) {
  const int descriptor = openat(staged.folder, staged.name.c_str(), O_RDWR | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) return errno == ELOOP ? ESTALE : errno;
  struct stat status {};
  if (fstat(descriptor, &status) != 0 || status.st_dev != staged.device || status.st_ino != staged.inode) {
    close(descriptor);
    return ESTALE;
  }
  staged.descriptor = descriptor;
  return 0;
}

void close_staged(StagedFile& staged) {
  if (staged.descriptor >= 0) close(staged.descriptor);
  staged.descriptor = -1;
}

void unname_staged(StagedFile& staged) {
  if (staged.name.empty()) return;
  // Removed before it is forgotten, so that a signal in between still finds it.
  unlinkat(staged.folder, staged.name.c_str(), 0);
  forget_staged_name(staged);
}

void forget_staged_name(StagedFile& staged) {
  forget_name(staged.folder, staged.name);
  staged.name.clear();
}

}  // namespace ionomonth
