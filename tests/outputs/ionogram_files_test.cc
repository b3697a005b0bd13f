// Whether a file holds ionogram records: its first record that holds more than blanks must read whole, without an
// error and with its time stamp, and only a regular file is looked into.
#include "outputs/ionogram_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "record_writer.h"
#include "support/month_records.h"
#include "support/small_records.h"
#include "support/temp_folder.h"

namespace ionomonth {
namespace {

// A record of the older layout without group 3: it reads whole, but tells no time.
std::string record_without_time_stamp() {
  RecordWriter writer;
  writer.set_group(1, {1.0, 0.0, 51.6, 359.4});
  writer.set_group(4, std::vector<double>(24, 1.0));
  std::string out;
  writer.append_to(out);
  return out;
}

TEST(IonogramFilesTest, AFileHoldsRecordsWhenItsFirstRecordReadsWhole) {
  std::string cut = FIRST;
  cut.resize(cut.size() / 2);
  std::string bad_second = SECOND;
  bad_second[bad_second.find("   5.500")] = 'x';
  const struct {
    const char* name;
    std::string bytes;
    bool holds_records;
  } CASES[] = {
      {"a record of the older layout", FIRST, true},
      {"an SAO 4 record", sounding_record({2020, 4, 4, 0, 0, 0}, 1, RecordFormat::SAO4), true},
      {"blank lines before the first record", "\n  \n" + FIRST, true},
      // Only the first record is looked at.
      {"a good record before a bad one", FIRST + bad_second, true},
      {"an empty file", "", false},
      {"blank lines only", "\n \t\n\n", false},
      {"text", "Tromso, April 2020: 476 files\n", false},
      {"a first record cut short", cut, false},
      {"a bad field in the first record", bad_second, false},
      {"a first record without its time stamp", record_without_time_stamp(), false},
  };
  TempFolder folder;
  for (const auto& c : CASES) {
    write_file(folder.file("file"), c.bytes);
    EXPECT_EQ(holds_ionogram_records(folder.file("file")), c.holds_records) << c.name;
  }
}

TEST(IonogramFilesTest, OnlyARegularFileIsLookedInto) {
  TempFolder folder;
  write_file(folder.file("records"), FIRST);
  std::filesystem::create_symlink("records", folder.file("link"));
  ASSERT_EQ(mkfifo(folder.file("fifo").c_str(), 0600), 0);
  // A FIFO without a writer would hold a reader that waits; it is not opened for reading at all.
  EXPECT_TRUE(holds_ionogram_records(folder.file("link")));
  EXPECT_FALSE(holds_ionogram_records(folder.file("fifo")));
  EXPECT_FALSE(holds_ionogram_records(folder.path()));
  EXPECT_FALSE(holds_ionogram_records(folder.file("nothing")));
  EXPECT_FALSE(holds_ionogram_records("/dev/null"));
}

}  // namespace
}  // namespace ionomonth
