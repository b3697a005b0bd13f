// Hands out the lines of the input file one at a time, reading the file in large blocks.
//
// A line is handed out without its end: LF, or CR LF, so that a file written on a DOS-era system reads as its LF
// copy. A last line without a newline is a line like any other. Only the first LINE_COLUMNS columns of a line can
// hold data, so a longer line is cut there; the rest of it is skipped in one linear pass, however long it is, when
// the next line is asked for. Memory stays fixed whatever the size of the input.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "fields/line_columns.h"

namespace ionomonth {

enum class LineStatus : unsigned char {
  LINE,          // `line` holds the next line
  END_OF_INPUT,  // no line is left
  READ_FAILED,   // the file system reported an error; read_error() tells which
};

class LineSource {
 public:
  // Reads `file`, which the caller opened and keeps open while the source is used.
  explicit LineSource(std::FILE* file);
  // Reads `bytes`, which must outlive the source.
  explicit LineSource(std::string_view bytes);

  LineSource(const LineSource&) = delete;
  LineSource& operator=(const LineSource&) = delete;

  // Makes sure the first block has been read, so that a file that cannot be read at all (a folder, say) is found
  // before anything else is done with it. Returns false, with read_error() set, when the read failed.
  [[nodiscard]] bool prefetch();

  // Sets `line` to the next line; the view stays valid until the next call. Counts the line. A line that ends in the
  // current block, nearly every line, is handed out here; the others are gathered by next_line_across_blocks.
  [[nodiscard]] LineStatus next_line(std::string_view& line) {
    const char* newline = next_newline();
    if (newline == nullptr) return next_line_across_blocks(line);
    line = finish(std::string_view(position_, newline));
    position_ = newline + 1;
    return LineStatus::LINE;
  }

  // The rest of the current block, from the next line on, for a caller that takes whole lines out of it at once (the
  // rows of a group): empty while the rest of a long line is still to be skipped. The view stays valid until the next
  // call.
  [[nodiscard]] std::string_view rest_of_block() const {
    return skipping_rest_ ? std::string_view()
                          : std::string_view(position_, static_cast<std::size_t>(end_ - position_));
  }
  // Hands out the next `lines` lines, the first `bytes` of rest_of_block() with their line ends, as next_line() would
  // have handed them out one by one; the caller has seen that each is one line (no LF or CR inside, its LF or CR LF
  // after it) of at most LINE_COLUMNS columns, and that the one `last_non_blank` after the first (counted from 0) is
  // the last of them that holds more than blanks and tabs (-1 for none).
  void take_lines(std::size_t bytes, long lines, long last_non_blank) {
    position_ += bytes;
    if (last_non_blank >= 0) last_non_blank_line_ = line_number_ + last_non_blank + 1;
    line_number_ += lines;
  }

  // Looks at the line `skip` lines after the next one without handing out any line: the lines up to it and itself are
  // handed out again by the next calls, as if they had not been looked at (line numbers included). Returns LINE with
  // `line` set, valid until those lines have been handed out; END_OF_INPUT or READ_FAILED when the input ends or a
  // read fails before that line, the lines before it then still being handed out first. For the few lines that tell
  // the layout of a record: every line looked at is copied.
  [[nodiscard]] LineStatus look_ahead(int skip, std::string_view& line);

  // The bytes read ahead and not yet handed out, as they stand: after prefetch() on a fresh source, the first block of
  // the file (the whole of a file of up to 64 KiB). Valid until the next call that hands something out.
  [[nodiscard]] std::string_view unread_bytes() const { return {position_, end_}; }
  // Hands out the input's bytes as they stand, for a document that is not made of record lines: sets `bytes` to the
  // rest of the current block, or to the next block once that is used up, valid until the next call. Lines are not
  // counted. Only for a source from which no line has been handed out or looked at. END_OF_INPUT when no byte is
  // left, READ_FAILED when a read failed.
  [[nodiscard]] LineStatus next_bytes(std::string_view& bytes);

  // Number of lines handed out so far: the line number of the last line in the file, counted from 1.
  [[nodiscard]] long line_number() const { return line_number_; }
  // The number of the last line handed out that holds more than blanks and tabs (in its first LINE_COLUMNS
  // columns); 0 while there is none.
  [[nodiscard]] long last_non_blank_line() const { return last_non_blank_line_; }
  // The errno of the failed read.
  [[nodiscard]] int read_error() const { return read_error_; }

 private:
  [[nodiscard]] LineStatus next_line_across_blocks(std::string_view& line);
  // The first newline in the rest of the block, null when there is none.
  [[nodiscard]] const char* next_newline() const {
    const std::size_t length = std::string_view(position_, end_).size();
    return length > 0 ? static_cast<const char*>(std::memchr(position_, '\n', length)) : nullptr;
  }
  [[nodiscard]] bool refill();
  void keep(const char* from, const char* to);
  // Whether kept_ holds as much of a line as can matter, a column more than a line's data.
  [[nodiscard]] bool line_is_kept_whole() const { return kept_size_ > LINE_COLUMNS; }
  // Moves past the newline of the line last handed out; false when the input ends (or fails) first.
  [[nodiscard]] bool skip_rest_of_line();

  // Counts the line, drops a CR before its LF and cuts it to the columns that can hold data.
  [[nodiscard]] std::string_view finish(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > LINE_COLUMNS) line = line.substr(0, LINE_COLUMNS);
    count_line(line);
    return line;
  }

  // Counts a line handed out as `line`.
  void count_line(std::string_view line) {
    ++line_number_;
    if (holds_more_than_blanks(line)) last_non_blank_line_ = line_number_;
  }

  // Whether `line` holds a character other than blanks and tabs. Eight columns at a time, since a line that does
  // nearly always shows it in its first eight, wherever among them: one test, not one per column.
  [[nodiscard]] static bool holds_more_than_blanks(std::string_view line) {
    constexpr std::uint64_t ONES = 0x0101010101010101, LOW_SEVEN = ONES * 0x7F, HIGH = ONES * 0x80;
    // The high bit of each byte that is zero, exactly (no borrow runs from byte to byte).
    const auto zero_bytes = [](std::uint64_t x) { return ~(((x & LOW_SEVEN) + LOW_SEVEN) | x) & HIGH; };
    std::size_t i = 0;
    for (; i + 8 <= line.size(); i += 8) {
      std::uint64_t eight = 0;
      std::memcpy(&eight, line.data() + i, 8);
      if ((zero_bytes(eight ^ (ONES * ' ')) | zero_bytes(eight ^ (ONES * '\t'))) != HIGH) return true;
    }
    for (; i < line.size(); ++i) {
      if (line[i] != ' ' && line[i] != '\t') return true;
    }
    return false;
  }

  std::FILE* file_ = nullptr;
  std::unique_ptr<char[]> block_;
  const char* position_ = nullptr;
  const char* end_ = nullptr;
  bool at_end_of_file_ = false;
  int read_error_ = 0;
  long line_number_ = 0;
  long last_non_blank_line_ = 0;
  // The lines that look_ahead looked at, each ended by a newline, handed out again from position_ .. end_ before the
  // block goes on where it stood (replayed_position_, replayed_end_, replayed_skipping_rest_).
  std::string replay_;
  std::string looked_at_;  // the lines being gathered, kept between calls for their room
  bool replaying_ = false;
  const char* replayed_position_ = nullptr;
  const char* replayed_end_ = nullptr;
  bool replayed_skipping_rest_ = false;
  // A line that straddles two blocks, or a long line, is gathered here; one column more than a line holds, so that
  // a CR before the LF of a full line is still seen.
  char kept_[LINE_COLUMNS + 1];
  std::size_t kept_size_ = 0;
  // The line last handed out goes on past what was kept of it. Set only with the block used up, so that next_line
  // goes to next_line_across_blocks, which skips the rest first.
  bool skipping_rest_ = false;
};

}  // namespace ionomonth
