#include "reader/line_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace ionomonth {
namespace {

std::vector<std::string> all_lines(LineSource& source) {
  std::vector<std::string> lines;
  std::string_view line;
  while (source.next_line(line) == LineStatus::LINE) lines.emplace_back(line);
  return lines;
}

std::vector<std::string> lines_of(const std::string& text) {
  LineSource source(text);
  return all_lines(source);
}

// Runs `read` on a source that reads a file holding `text`.
void read_through_a_file(const std::string& text, const std::function<void(LineSource&)>& read) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  std::fwrite(text.data(), 1, text.size(), file);
  std::rewind(file);
  LineSource source(file);
  read(source);
  std::fclose(file);
}

std::vector<std::string> lines_through_a_file(const std::string& text) {
  std::vector<std::string> lines;
  read_through_a_file(text, [&](LineSource& source) { lines = all_lines(source); });
  return lines;
}

TEST(LineSourceTest, LineEnds) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(lines_of(""), Lines{});
  EXPECT_EQ(lines_of("\n"), Lines{""});
  EXPECT_EQ(lines_of("a\nb"), (Lines{"a", "b"}));
  EXPECT_EQ(lines_of("a\r\nb\r\n"), (Lines{"a", "b"}));
  EXPECT_EQ(lines_of("a\rb\n"), Lines{"a\rb"});
  EXPECT_EQ(lines_of("\r\n\r\n"), (Lines{"", ""}));
}

TEST(LineSourceTest, LongLinesAreCutAtTheLastDataColumn) {
  const std::string full(LINE_COLUMNS, '1');
  const std::string text = full + "\r\n" + full + "2345\n" + std::string(1 << 20, '7') + "\nend";
  const std::vector<std::string> expected = {full, full, std::string(LINE_COLUMNS, '7'), "end"};
  EXPECT_EQ(lines_of(text), expected);
  EXPECT_EQ(lines_through_a_file(text), expected);
}

TEST(LineSourceTest, FileReadsAsItsBytesAcrossBlocks) {
  std::string text;
  for (int i = 0; i < 40000; ++i) text += std::to_string(i) + (i % 3 == 0 ? "\r\n" : "\n");
  const std::vector<std::string> lines = lines_through_a_file(text);
  ASSERT_EQ(lines.size(), 40000u);
  for (std::size_t i = 0; i < lines.size(); ++i) ASSERT_EQ(lines[i], std::to_string(i));
}

TEST(LineSourceTest, LinesOfEveryLengthAcrossBlocks) {
  // Lines of 0 to 300 columns, some ending in CR LF, and one longer than a block: enough to cross the blocks of the
  // file at every kind of place, inside short lines, long ones and their line ends.
  std::string text;
  std::vector<std::string> expected;
  for (std::size_t i = 0; i < 4000; ++i) {
    const std::size_t length = i == 1000 ? 300000 : i * 7 % 301;
    std::string line(length, static_cast<char>('a' + i % 26));
    expected.push_back(line.substr(0, LINE_COLUMNS));
    text += line + (i % 3 == 0 ? "\r\n" : "\n");
  }
  EXPECT_EQ(lines_through_a_file(text), expected);
  EXPECT_EQ(lines_of(text), expected);
}

// What a test tries before line `i` (counted from 0) is handed out: a take from the block, a look ahead. It sets
// `taken` when it handed out that line itself, into `line`.
using BeforeALine = std::function<void(std::size_t i, std::string_view& line, bool& taken)>;

// Reads every line of `source`, expecting `expected`, each with its number and the number of the last line that holds
// more than blanks and tabs, then the end of the input; `before` is tried before each line, and next_line hands out
// the lines that it has not.
void expect_lines_handed_out(LineSource& source, const std::vector<std::string>& expected, const BeforeALine& before,
                             const std::string& what) {
  long last_non_blank = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (expected[i].find_first_not_of(" \t") != std::string::npos) last_non_blank = static_cast<long>(i + 1);
    std::string_view line;
    bool taken = false;
    before(i, line, taken);
    if (testing::Test::HasFatalFailure()) return;
    if (!taken) {
      ASSERT_EQ(source.next_line(line), LineStatus::LINE) << what << ", line " << i;
    }
    ASSERT_EQ(line, expected[i]) << what << ", line " << i;
    ASSERT_EQ(source.line_number(), static_cast<long>(i + 1)) << what << ", line " << i;
    ASSERT_EQ(source.last_non_blank_line(), last_non_blank) << what << ", line " << i;
  }
  std::string_view line;
  EXPECT_EQ(source.next_line(line), LineStatus::END_OF_INPUT) << what;
}

// Takes each line out of the rest of the block, as the rows of a group are taken, where a guess of its length (now
// right, now one too many or too few) and its columns allow: the guessed columns followed by LF or CR LF, with no CR
// or LF among them.
BeforeALine taking_from_the_block(LineSource& source, const std::vector<std::string>& expected) {
  return [&source, &expected](std::size_t i, std::string_view& line, bool& taken) {
    const int guess = std::min(static_cast<int>(expected[i].size()) + (i % 5 == 1) - (i % 5 == 3), LINE_COLUMNS);
    const std::string_view block = source.rest_of_block();
    if (guess < 0 || block.size() <= static_cast<std::size_t>(guess)) return;
    const auto columns = static_cast<std::size_t>(guess);
    const std::size_t ending = block[columns] == '\n'                                                               ? 1
                               : block[columns] == '\r' && columns + 1 < block.size() && block[columns + 1] == '\n' ? 2
                                                                                                                    : 0;
    line = block.substr(0, columns);
    taken = ending != 0 && line.find_first_of("\r\n") == std::string_view::npos;
    if (taken) source.take_lines(columns + ending, 1, line.find_first_not_of(" \t") == std::string_view::npos ? -1 : 0);
  };
}

// Looks ahead now and then by 0 to 6 lines, also while lines looked at before are still to be handed out again, and
// sometimes past the end of the input.
BeforeALine looking_ahead(LineSource& source, const std::vector<std::string>& expected, const std::string& what) {
  return [&source, &expected, what](std::size_t i, std::string_view&, bool&) {
    if (i % 3 != 0) return;
    const int skip = static_cast<int>(i % 7);
    std::string_view ahead;
    const LineStatus status = source.look_ahead(skip, ahead);
    const std::size_t at = i + static_cast<std::size_t>(skip);
    ASSERT_EQ(status, at < expected.size() ? LineStatus::LINE : LineStatus::END_OF_INPUT) << what << ", line " << i;
    if (status == LineStatus::LINE) {
      ASSERT_EQ(ahead, expected[at]) << what << ", line " << i;
    }
    ASSERT_EQ(source.line_number(), static_cast<long>(i)) << what << ", line " << i;
  };
}

TEST(LineSourceTest, LinesTakenFromTheBlockAreTheLinesHandedOut) {
  // Lines of 0 to 130 columns across the blocks of a file, with LF or CR LF ends, and now and then a CR inside;
  // among them blank ones, of blanks or of blanks and tabs, and blank ones but for one character anywhere.
  std::string text;
  std::vector<std::string> expected;
  for (int i = 0; i < 30000; ++i) {
    std::string line(static_cast<std::size_t>(i * 7 % 131), i % 4 == 0 ? ' ' : static_cast<char>('a' + i % 26));
    if (i % 4 == 0 && !line.empty()) {
      if (i % 3 == 0) line[static_cast<std::size_t>(i) % line.size()] = '\t';
      if (i % 5 == 0) line[static_cast<std::size_t>(i / 5) % line.size()] = i % 2 == 0 ? 'x' : '\0';
    }
    if (i % 11 == 0 && !line.empty()) line[line.size() / 2] = '\r';
    const bool crlf = i % 3 == 0;
    text += line + (crlf ? "\r\n" : "\n");
    // A CR that the line ends in makes a CR LF of its LF.
    if (!crlf && !line.empty() && line.back() == '\r') line.pop_back();
    expected.push_back(line.substr(0, LINE_COLUMNS));
  }
  LineSource in_memory(text);
  expect_lines_handed_out(in_memory, expected, taking_from_the_block(in_memory, expected), "in memory");
  read_through_a_file(text, [&](LineSource& from_file) {
    expect_lines_handed_out(from_file, expected, taking_from_the_block(from_file, expected), "from a file");
  });
}

TEST(LineSourceTest, LinesLookedAtAreHandedOutAgain) {
  // Lines of every length to past a line's columns (cut, their rest skipped), blank ones, LF and CR LF ends, one
  // longer than a block, and a last line without its end: the look-aheads fall across blocks and long lines.
  std::string text;
  std::vector<std::string> expected;
  for (int i = 0; i < 9000; ++i) {
    const std::size_t length = i == 5000 ? 200000 : static_cast<std::size_t>(i * 13 % 151);
    const std::string line(length, i % 5 == 0 ? ' ' : static_cast<char>('a' + i % 26));
    text += line + (i % 4 == 0 ? "\r\n" : "\n");
    expected.push_back(line.substr(0, LINE_COLUMNS));
  }
  text += "last";
  expected.emplace_back("last");
  LineSource in_memory(text);
  expect_lines_handed_out(in_memory, expected, looking_ahead(in_memory, expected, "in memory"), "in memory");
  read_through_a_file(text, [&](LineSource& from_file) {
    expect_lines_handed_out(from_file, expected, looking_ahead(from_file, expected, "from a file"), "from a file");
  });
}

// A file that gives `bytes`, then fails with EIO, as a disk whose next sector cannot be read.
struct FailingFile {
  std::string bytes;
  std::size_t given = 0;
};

ssize_t give_then_fail(void* cookie, char* buffer, std::size_t size) {
  FailingFile& file = *static_cast<FailingFile*>(cookie);
  if (file.given == file.bytes.size()) {
    errno = EIO;
    return -1;
  }
  const std::size_t count = std::min(size, file.bytes.size() - file.given);
  std::memcpy(buffer, file.bytes.data() + file.given, count);
  file.given += count;
  return static_cast<ssize_t>(count);
}

TEST(LineSourceTest, LinesLookedAtAreHandedOutAgainBeforeAFailedRead) {
  // A look ahead past the lines that the file gives before it fails: each of them is still handed out, with its
  // number, and then the failure.
  const std::string cut(LINE_COLUMNS + 30, 'c');
  const std::string text = "first\n\n  \t\nfourth\r\n" + cut + "\nlast\n";
  const std::vector<std::string> expected = {"first", "", "  \t", "fourth", cut.substr(0, LINE_COLUMNS), "last"};
  const std::vector<long> last_non_blank = {1, 1, 1, 4, 5, 6};
  for (const int skip : {6, 7, 40}) {
    SCOPED_TRACE(skip);
    FailingFile failing{text};
    std::FILE* file = fopencookie(&failing, "r", cookie_io_functions_t{give_then_fail, nullptr, nullptr, nullptr});
    ASSERT_NE(file, nullptr);
    LineSource source(file);
    std::string_view line;
    EXPECT_EQ(source.look_ahead(skip, line), LineStatus::READ_FAILED);
    EXPECT_EQ(source.line_number(), 0);
    for (std::size_t i = 0; i < expected.size(); ++i) {
      ASSERT_EQ(source.next_line(line), LineStatus::LINE) << i;
      EXPECT_EQ(line, expected[i]) << i;
      EXPECT_EQ(source.line_number(), static_cast<long>(i + 1));
      EXPECT_EQ(source.last_non_blank_line(), last_non_blank[i]) << i;
    }
    EXPECT_EQ(source.next_line(line), LineStatus::READ_FAILED);
    EXPECT_EQ(source.read_error(), EIO);
    std::fclose(file);
  }
}

TEST(LineSourceTest, ALineWithoutEndIsHandedOutAtOnce) {
  // Endless zeros: the first line is handed out as soon as its columns are there.
  std::FILE* zeros = std::fopen("/dev/zero", "rb");
  ASSERT_NE(zeros, nullptr);
  LineSource source(zeros);
  std::string_view line;
  ASSERT_EQ(source.next_line(line), LineStatus::LINE);
  EXPECT_EQ(line, std::string(LINE_COLUMNS, '\0'));
  std::fclose(zeros);
}

TEST(LineSourceTest, CountsLines) {
  LineSource source(std::string_view("a\nb\nc"));
  std::string_view line;
  ASSERT_EQ(source.next_line(line), LineStatus::LINE);
  ASSERT_EQ(source.next_line(line), LineStatus::LINE);
  EXPECT_EQ(source.line_number(), 2);
  ASSERT_EQ(source.next_line(line), LineStatus::LINE);
  EXPECT_EQ(source.next_line(line), LineStatus::END_OF_INPUT);
  EXPECT_EQ(source.line_number(), 3);
}

TEST(LineSourceTest, AFolderCannotBeRead) {
  std::FILE* folder = std::fopen("/", "r");
  ASSERT_NE(folder, nullptr);
  LineSource source(folder);
  EXPECT_FALSE(source.prefetch());
  EXPECT_NE(source.read_error(), 0);
  std::string_view line;
  EXPECT_EQ(source.next_line(line), LineStatus::READ_FAILED);
  std::fclose(folder);
  // Nor looked at.
  folder = std::fopen("/", "r");
  ASSERT_NE(folder, nullptr);
  LineSource looking(folder);
  EXPECT_EQ(looking.look_ahead(2, line), LineStatus::READ_FAILED);
  EXPECT_EQ(looking.line_number(), 0);
  EXPECT_EQ(looking.next_line(line), LineStatus::READ_FAILED);
  std::fclose(folder);
}

}  // namespace
}  // namespace ionomonth
