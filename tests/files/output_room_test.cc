// The room of the files written in place, through the whole program: found for every one of them before the first is
// rewritten, so that a disk too full for all of them leaves each with its old bytes. Where the file system cannot
// reserve room (fallocate answers EOPNOTSUPP, as ext2 and some network file systems do; here a filter of system calls
// makes it answer so on any file system), its free space must hold their new sizes and a margin. The cases on a
// nearly full disk mount a small tmpfs, and skip with a line where mounting is not allowed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/child_run.h"
#include "support/folder_run.h"
#include "support/run_options.h"
#include "support/small_records.h"
#include "support/temp_folder.h"

namespace ionomonth {
namespace {

namespace fs = std::filesystem;

const std::string INPUT = FIRST + SECOND;
const std::string OLD = "an earlier file\n";

// The report and the statistics CSV, hard-linked so that each is written in place, in `place` ("small" or "."); the
// log and the listing beside the input, renamed.
std::vector<std::string> arguments_in(const std::string& place) {
  return joined(INPUT_AND_QUESTIONS_ANSWERED, {"--report", place + "/report.txt", "--csv", place + "/month.csv",
                                               "--log", "log.txt", "--listing", "listing.txt"});
}

const Outcome& new_bytes() {
  return reference_outcome(INPUT, joined(joined(INPUT_AND_QUESTIONS_ANSWERED, NAMED_OUTPUTS), {"--csv", "month.csv"}));
}

std::uint64_t free_bytes(const std::string& folder) {
  struct statvfs free {};
  EXPECT_EQ(statvfs(folder.c_str(), &free), 0);
  return std::uint64_t{free.f_bavail} * free.f_frsize;
}

// A folder with the input, an earlier log and listing, and in `place` an earlier report and CSV, each with a second
// link.
struct RoomFolder {
  explicit RoomFolder(const std::string& subfolder) : place(subfolder) {
    write_file(folder.file("input.txt"), INPUT);
    for (const char* name : {"log.txt", "listing.txt"}) write_file(folder.file(name), OLD);
    if (place != ".") fs::create_directory(folder.file(place));
  }
  ~RoomFolder() {
    if (mounted) {
      EXPECT_EQ(umount(folder.file(place).c_str()), 0);
    }
  }
  // Mounts a tmpfs of `size` on the subfolder; false where mounting is not allowed.
  bool mount_small(const std::string& size) {
    mounted = mount("tmpfs", folder.file(place).c_str(), "tmpfs", 0, ("size=" + size + ",nr_inodes=16").c_str()) == 0;
    return mounted;
  }
  void put_linked_outputs() const {
    for (const char* name : {"report.txt", "month.csv"}) {
      write_file(file(name), OLD);
      fs::create_hard_link(file(name), file(std::string(name) + ".link"));
    }
  }
  // Takes every free inode of the tmpfs, so that no staged file can wait there (they wait in the temporary folder),
  // then leaves `room` bytes free.
  void leave_free(std::uint64_t room) const {
    for (int n = 0;; ++n) {
      const int made = open(file("inode-" + std::to_string(n)).c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
      if (made < 0) break;
      close(made);
    }
    const std::uint64_t free = free_bytes(folder.file(place));
    ASSERT_GE(free, room);
    const std::string filler = file("inode-0");
    const int fill = open(filler.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fill, 0);
    ASSERT_EQ(fallocate(fill, 0, 0, static_cast<off_t>(free - room)), 0) << std::strerror(errno);
    close(fill);
    ASSERT_EQ(free_bytes(folder.file(place)), room);
  }
  [[nodiscard]] std::string file(const std::string& name) const { return folder.file(place + "/" + name); }

  struct Ended {
    int status;
    std::string err;
  };
  Ended run(bool no_room_reservation) const {
    ChildSetup setup;
    setup.arguments = arguments_in(place);
    setup.no_room_reservation = no_room_reservation;
    ChildRun child(folder.path(), setup);
    const int raw = child.ended();
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, child.err()};
  }
  // Every output as the run left it: new bytes after a success, else the old.
  void expect_outputs(bool replaced) const {
    for (const char* name : {"report.txt", "month.csv"}) {
      const std::string expected = replaced ? new_bytes().file(name) : OLD;
      EXPECT_EQ(read_file(file(name)), expected) << name;
      EXPECT_EQ(read_file(file(std::string(name) + ".link")), expected) << name;
    }
    EXPECT_EQ(read_file(folder.file("log.txt")), replaced ? new_bytes().file("log.txt") : OLD);
    EXPECT_EQ(read_file(folder.file("listing.txt")), replaced ? new_bytes().file("listing.txt") : OLD);
  }

  TempFolder folder;
  std::string place;
  bool mounted = false;
};

std::uint64_t pages(std::uint64_t bytes) {
  const auto page = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
  return (bytes + page - 1) / page;
}

const std::string KEEPING_THE_REST = "log file log.txt, listing file listing.txt\n";
// The free space beyond the new sizes that a file system that cannot reserve room must have: 1 MiB.
constexpr std::uint64_t MARGIN = std::uint64_t{1} << 20;

TEST(OutputRoomTest, TwoFilesWrittenInPlaceOnANearlyFullDiskKeepTheirOldBytes) {
  // Room for the report's new bytes but not for the CSV's as well: the report reserves its room, the CSV finds none,
  // and neither is touched.
  RoomFolder room("small");
  if (!room.mount_small("1m")) GTEST_SKIP() << "mounting is not allowed here: " << std::strerror(errno);
  room.put_linked_outputs();
  const std::uint64_t report_pages = pages(new_bytes().file("report.txt").size());
  ASSERT_GE(report_pages, 2u);
  ASSERT_GE(pages(new_bytes().file("month.csv").size()), 2u);
  // Each old file holds one page already.
  room.leave_free((report_pages - 1) * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE)));
  const RoomFolder::Ended ended = room.run(false);
  EXPECT_EQ(ended.status, 1);
  EXPECT_EQ(ended.err,
            "ionomonth: cannot write statistics CSV file small/month.csv: No space left on device\n"
            "ionomonth: keeping the old bytes: statistics CSV file small/month.csv, report file small/report.txt, " +
                KEEPING_THE_REST);
  room.expect_outputs(false);
}

TEST(OutputRoomTest, WhereNoRoomCanBeReservedTheFreeSpaceMustHoldTheNewBytesAndAMargin) {
  {
    SCOPED_TRACE("on a disk with room to spare");
    const RoomFolder room(".");
    room.put_linked_outputs();
    const RoomFolder::Ended ended = room.run(true);
    if (ended.status == 126) GTEST_SKIP() << "system calls cannot be filtered on this machine";
    EXPECT_EQ(ended.status, 0) << ended.err;
    room.expect_outputs(true);
  }
  const std::uint64_t sizes = new_bytes().file("report.txt").size() + new_bytes().file("month.csv").size();
  const auto page = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
  struct Case {
    const char* name;
    std::uint64_t free;
    bool replaced;
  };
  const Case CASES[] = {
      {"a page short of the new bytes and the margin", (pages(sizes + MARGIN) - 1) * page, false},
      {"the new bytes and the margin, and a page", (pages(sizes + MARGIN) + 1) * page, true},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    RoomFolder room("small");
    if (!room.mount_small("4m")) GTEST_SKIP() << "mounting is not allowed here: " << std::strerror(errno);
    room.put_linked_outputs();
    room.leave_free(c.free);
    const RoomFolder::Ended ended = room.run(true);
    EXPECT_EQ(ended.status, c.replaced ? 0 : 1);
    EXPECT_EQ(ended.err, c.replaced ? ""
                                    : "ionomonth: cannot write report file small/report.txt: No space left on device\n"
                                      "ionomonth: keeping the old bytes: report file small/report.txt, statistics CSV "
                                      "file small/month.csv, " +
                                          KEEPING_THE_REST);
    room.expect_outputs(c.replaced);
  }
}

}  // namespace
}  // namespace ionomonth
