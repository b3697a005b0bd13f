#include "reader/record_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "record_writer.h"
#include "support/temp_folder.h"

namespace ionomonth {
namespace {

// What one read gave: its result and error, the line counts after it, and the whole record as it then stood.
struct Outcome {
  ReadResult result = ReadResult::RECORD;
  long line_number = 0;
  long last_non_blank_line = 0;
  FieldError error;
  int read_error = 0;
  std::string record;  // the bytes of every array of the record
};

std::string record_bytes(const IonogramRecord& record) {
  std::string bytes;
  const auto add = [&bytes](const auto& table) {
    bytes.append(reinterpret_cast<const char*>(&*table.begin()), table.size() * sizeof *table.begin());
  };
  add(record.group_index);
  add(record.constants);
  add(record.group2_text);
  add(record.timestamp_digits);
  add(record.scaled_values);
  add(record.value_flags);
  return bytes;
}

// Reads until a read gives other than RECORD, with `read(record, error)` and the line counts of `counts`.
template <typename Read, typename Counts>
std::vector<Outcome> outcomes(Read read, const Counts& counts) {
  std::vector<Outcome> all;
  auto record = std::make_unique<IonogramRecord>();
  for (;;) {
    Outcome outcome;
    outcome.result = read(*record, outcome.error);
    outcome.line_number = counts.line_number();
    outcome.last_non_blank_line = counts.last_non_blank_line();
    outcome.read_error = counts.read_error();
    if (outcome.result != ReadResult::BAD_FIELD) outcome.error = {};
    outcome.record = record_bytes(*record);
    all.push_back(std::move(outcome));
    if (all.back().result != ReadResult::RECORD) return all;
  }
}

// The reads of one loop of read_ionogram_record over `bytes`.
std::vector<Outcome> one_loop(const std::string& bytes) {
  LineSource source(bytes);
  return outcomes(
      [&source](IonogramRecord& record, FieldError& error) { return read_ionogram_record(source, record, error); },
      source);
}

std::vector<Outcome> streamed(const InputAt& input, std::int64_t size, const StreamPlan& plan) {
  RecordStream stream(input, size, plan);
  return outcomes([&stream](IonogramRecord& record, FieldError& error) { return stream.read(record, error); }, stream);
}

void expect_same(const std::vector<Outcome>& got, const std::vector<Outcome>& expected, const std::string& what) {
  ASSERT_EQ(got.size(), expected.size()) << what;
  for (std::size_t i = 0; i < got.size(); ++i) {
    const Outcome& g = got[i];
    const Outcome& e = expected[i];
    ASSERT_EQ(g.result, e.result) << what << ", read " << i;
    ASSERT_EQ(g.line_number, e.line_number) << what << ", read " << i;
    ASSERT_EQ(g.last_non_blank_line, e.last_non_blank_line) << what << ", read " << i;
    ASSERT_EQ(g.error.line_number, e.error.line_number) << what << ", read " << i;
    ASSERT_EQ(g.error.column, e.error.column) << what << ", read " << i;
    ASSERT_EQ(g.error.status, e.error.status) << what << ", read " << i;
    ASSERT_EQ(g.error.text, e.error.text) << what << ", read " << i;
    ASSERT_EQ(g.read_error, e.read_error) << what << ", read " << i;
    ASSERT_TRUE(g.record == e.record) << what << ", read " << i;
  }
}

std::string generated(std::vector<std::string> arguments) {
  TempFolder folder;
  arguments.emplace_back("month.txt");
  const ProgramRun run = run_program(IONOMONTH_SAMPLE_GENERATOR, folder.path(), arguments, "");
  EXPECT_EQ(run.status, 0) << run.err;
  return read_file(folder.file("month.txt"));
}

// Small records of every size: groups 1, 3, 4 and 41 and some of the checked groups filled to a length that moves
// from record to record, and now and then a record that lacks a group or fills it less far than the one before.
std::string records_of_every_size(int records) {
  std::string out;
  for (int i = 0; i < records; ++i) {
    RecordWriter writer;
    writer.set_group(1, std::vector<double>(static_cast<std::size_t>(1 + i % 6), 1.5 + i));
    if (i % 4 != 0) writer.set_text("record " + std::to_string(i));
    writer.set_timestamp(24, 1 + i % 31, i % 24, i % 60, 0);
    writer.set_group(4, std::vector<double>(static_cast<std::size_t>(1 + i * 7 % 45), 0.25 * i));
    if (i % 3 != 0) writer.set_group(41, std::vector<double>(static_cast<std::size_t>(i % 120), i % 10));
    if (i % 5 == 0) writer.set_group(7, std::vector<double>(static_cast<std::size_t>(i * 13 % 300), i % 1000));
    if (i % 7 == 0) writer.set_group(11, std::vector<double>(static_cast<std::size_t>(i % 60), -1.5));
    writer.append_to(out);
  }
  return out;
}

// `text` with the line `line` (counted from 0) replaced by `replacement`.
std::string with_line(const std::string& text, std::size_t line, const std::string& replacement) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < line; ++i) start = text.find('\n', start) + 1;
  std::string out = text;
  out.replace(start, text.find('\n', start) - start, replacement);
  return out;
}

std::string with_dos_line_ends(const std::string& text) {
  std::string dos;
  for (const char c : text) {
    if (c == '\n') dos += '\r';
    dos += c;
  }
  return dos;
}

struct Input {
  std::string what;
  std::string bytes;
};

std::vector<Input> inputs() {
  const std::string maximal = generated({"--seed", "4", "--maximal", "--days", "1", "--cadence", "90"});
  const std::string varied = generated({"--seed", "8", "--varied", "--days", "1", "--cadence", "60"});
  const std::string small = records_of_every_size(400);
  const std::size_t half = maximal.size() / 2;
  const std::size_t middle_line = static_cast<std::size_t>(std::count(maximal.data(), maximal.data() + half, '\n'));
  return {
      {"a maximal day", maximal},
      {"a varied day", varied},
      {"records of every size", small},
      {"CR LF line ends", with_dos_line_ends(small)},
      {"a bad field half way", with_line(maximal, middle_line, std::string(60, '1') + "x")},
      {"a line far longer than a block half way", with_line(maximal, middle_line, std::string(200000, '7'))},
      {"cut inside a record", maximal.substr(0, half)},
      {"blank lines at the end", small + "\n\n\n\n\n"},
      {"blank lines half way", std::string(small).insert(small.size() / 2, 5000, '\n')},
      {"without a line end at the end", small.substr(0, small.size() - 1)},
      {"lines of blanks and text only", std::string(30000, '\n') + "a\n" + std::string(20000, ' ') + "\n"},
  };
}

// Every input, through the stream with windows smaller than a record, of a few records and of many, one to three
// threads, and room for a few records or for many: as the file or as bytes in memory, the stream gives what one
// loop gives.
TEST(RecordStreamTest, GivesWhatOneLoopGives) {
  const StreamPlan plans[] = {
      {1, 4096, 1 << 18}, {3, 65536, 1 << 18}, {2, 300000, 4096}, {3, 1 << 20, 1 << 18}, {0, 65536, 1 << 18}};
  for (const Input& input : inputs()) {
    const std::vector<Outcome> expected = one_loop(input.bytes);
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fwrite(input.bytes.data(), 1, input.bytes.size(), file), input.bytes.size());
    ASSERT_EQ(std::fflush(file), 0);
    const auto size = static_cast<std::int64_t>(input.bytes.size());
    for (const StreamPlan& plan : plans) {
      const std::string what = input.what + ", " + std::to_string(plan.threads) + " threads, windows of " +
                               std::to_string(plan.window_bytes) + ", room " + std::to_string(plan.room_bytes);
      expect_same(streamed({-1, input.bytes}, size, plan), expected, what + ", in memory");
      expect_same(streamed({fileno(file), {}}, size, plan), expected, what + ", from the file");
    }
    std::fclose(file);
  }
}

// A large regular file is read side by side, a pipe or a small file on the calling thread; either way the records
// are those of one loop.
TEST(RecordStreamTest, ReadsALargeFileSideBySide) {
  std::string bytes;
  while (bytes.size() < 5u << 20) bytes += records_of_every_size(400);
  TempFolder folder;
  write_file(folder.file("large.txt"), bytes);
  std::FILE* file = std::fopen(folder.file("large.txt").c_str(), "rb");
  ASSERT_NE(file, nullptr);
  LineSource source(file);
  ASSERT_TRUE(source.prefetch());
  RecordStream stream(source);
  EXPECT_EQ(stream.reads_side_by_side(), RecordStream::plan_for(static_cast<std::int64_t>(bytes.size())).threads > 0);
  expect_same(
      outcomes([&stream](IonogramRecord& record, FieldError& error) { return stream.read(record, error); }, stream),
      one_loop(bytes), "a large file");
  std::fclose(file);

  std::FILE* pipe = popen(("cat " + folder.file("large.txt")).c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  LineSource piped(pipe);
  RecordStream from_pipe(piped);
  EXPECT_FALSE(from_pipe.reads_side_by_side());
  pclose(pipe);
}

// Where a window's records start: the first line from which the next records read on, not a line inside a record
// that only looks like an index.
TEST(RecordStreamTest, FindsWhereRecordsStart) {
  const std::string records = records_of_every_size(6);
  auto scratch = std::make_unique<IonogramRecord>();
  const std::int64_t second = static_cast<std::int64_t>(records_of_every_size(1).size());
  // From inside the first record: none of its later lines starts records that read on.
  EXPECT_EQ(find_record_start(records, 0, 1, 1 << 20, 2, *scratch), second);
  EXPECT_EQ(find_record_start(records, 0, second, 1 << 20, 2, *scratch), second);
  EXPECT_EQ(find_record_start(records, 0, 1, second, 2, *scratch), -1);  // none before the bound
  EXPECT_EQ(find_record_start("12345", 0, 1, 100, 2, *scratch), -1);     // no line starts after the first byte
}

}  // namespace
}  // namespace ionomonth
