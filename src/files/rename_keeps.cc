#include "files/rename_keeps.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <vector>

namespace ionomonth {
namespace {

// The flags that chattr sets and that a new file does not get by itself; a file keeps them only in place.
constexpr unsigned CHATTR_FLAGS = FS_SECRM_FL | FS_UNRM_FL | FS_COMPR_FL | FS_SYNC_FL | FS_IMMUTABLE_FL | FS_APPEND_FL |
                                  FS_NODUMP_FL | FS_NOATIME_FL | FS_JOURNAL_DATA_FL | FS_NOTAIL_FL | FS_NOCOW_FL |
                                  FS_PROJINHERIT_FL | FS_NOCOMP_FL;

// The file flags of the open `descriptor`: none on a file system without them, nothing when they cannot be read.
std::optional<unsigned> flags_of(int descriptor) {
  int flags = 0;
  if (ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0) return static_cast<unsigned>(flags) & CHATTR_FLAGS;
  if (errno == ENOTTY || errno == EOPNOTSUPP || errno == EINVAL) return 0u;
  return std::nullopt;
}

// The status of `name` in the folder open as `folder` (the folder itself for an empty name) with `wanted` (STATX_
// masks), its mount among them; nothing where the kernel does not tell all of it.
std::optional<struct statx> status_with_mount(int folder, const std::string& name, unsigned wanted) {
  struct statx status {};
  wanted |= STATX_MNT_ID;
  const int how = name.empty() ? AT_EMPTY_PATH : AT_SYMLINK_NOFOLLOW;
  if (statx(folder, name.c_str(), how, wanted, &status) != 0 || (status.stx_mask & wanted) != wanted) {
    return std::nullopt;
  }
  return status;
}

// The names of the extended attributes that `list` (listxattr or flistxattr on one file) gives; nothing when they
// cannot be listed, none on a file system without them.
template <typename List>
std::optional<std::vector<std::string>> attribute_names(List list) {
  std::vector<char> names;
  for (;;) {
    const ssize_t size = list(nullptr, 0);
    if (size < 0) {
      if (errno == ENOTSUP) return std::vector<std::string>{};
      return std::nullopt;
    }
    names.resize(static_cast<std::size_t>(size));
    const ssize_t listed = list(names.data(), names.size());
    if (listed >= 0) {
      names.resize(static_cast<std::size_t>(listed));
      break;
    }
    if (errno != ERANGE) return std::nullopt;  // ERANGE: one was added in between, so the list is taken again
  }
  std::vector<std::string> split;
  for (std::size_t at = 0; at < names.size(); at += split.back().size() + 1) split.emplace_back(names.data() + at);
  return split;
}

bool copy_attribute(int old_file, const std::string& name, int staged) {
  std::vector<char> value;
  for (;;) {
    const ssize_t size = fgetxattr(old_file, name.c_str(), nullptr, 0);
    if (size < 0) return false;
    value.resize(static_cast<std::size_t>(size));
    const ssize_t read = fgetxattr(old_file, name.c_str(), value.data(), value.size());
    if (read >= 0) {
      value.resize(static_cast<std::size_t>(read));
      break;
    }
    if (errno != ERANGE) return false;
  }
  return fsetxattr(staged, name.c_str(), value.data(), value.size(), 0) == 0;
}

bool carry_attributes(int old_file, int staged) {
  const auto old_names =
      attribute_names([old_file](char* list, std::size_t size) { return flistxattr(old_file, list, size); });
  const auto new_names =
      attribute_names([staged](char* list, std::size_t size) { return flistxattr(staged, list, size); });
  if (!old_names || !new_names) return false;
  for (const std::string& name : *old_names) {
    if (!copy_attribute(old_file, name, staged)) return false;
  }
  // What the new file got from its folder (a default ACL, say) and the old one lacks.
  for (const std::string& name : *new_names) {
    const bool on_old = std::find(old_names->begin(), old_names->end(), name) != old_names->end();
    if (!on_old && fremovexattr(staged, name.c_str()) != 0) return false;
  }
  return true;
}

bool carry_owner(const struct stat& old, int staged) {
  struct stat status {};
  if (fstat(staged, &status) != 0) return false;
  if (status.st_uid == old.st_uid && status.st_gid == old.st_gid) return true;
  return fchown(staged, old.st_uid, old.st_gid) == 0 && fstat(staged, &status) == 0 && status.st_uid == old.st_uid &&
         status.st_gid == old.st_gid;
}

bool carry_mode(const struct stat& old, int staged) {
  struct stat status {};
  return fchmod(staged, old.st_mode & 07777) == 0 && fstat(staged, &status) == 0 &&
         (status.st_mode & 07777) == (old.st_mode & 07777);
}

}  // namespace

int why_no_rename_into(const OutputFolder& folder) {
  if (!folder.readable) return EACCES;
  if (faccessat(folder.descriptor, ".", W_OK | X_OK, AT_EACCESS) != 0) return errno;
  const std::optional<unsigned> flags = flags_of(folder.descriptor);
  return flags && (*flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) == 0 ? 0 : EPERM;
}

bool rename_can_keep(const OutputFolder& folder, const std::string& target, const struct stat& old) {
  if (!S_ISREG(old.st_mode) || old.st_nlink != 1 || why_no_rename_into(folder) != 0) return false;
  const std::optional<struct statx> place = status_with_mount(folder.descriptor, {}, STATX_MODE | STATX_UID);
  if (!place) return false;
  const uid_t run = geteuid();
  if ((place->stx_mode & S_ISVTX) != 0 && old.st_uid != run && place->stx_uid != run) return false;
  const std::optional<struct statx> file = status_with_mount(folder.descriptor, target, STATX_INO);
  return file && file->stx_mnt_id == place->stx_mnt_id && file->stx_ino == old.st_ino;
}

bool carry_over(int old_file, const struct stat& old, int staged) {
  // The owner first, since a change of owner clears the set-user-ID and set-group-ID bits; the mode after the
  // attributes, since setting an ACL sets the group bits.
  if (!carry_owner(old, staged) || !carry_attributes(old_file, staged) || !carry_mode(old, staged)) return false;
  const std::optional<unsigned> old_flags = flags_of(old_file), new_flags = flags_of(staged);
  return old_flags && new_flags && *old_flags == *new_flags;
}

}  // namespace ionomonth
