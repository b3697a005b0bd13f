// Hands out the lines of the input file one at a time, reading the file in large blocks.
//
// A line is handed out without its end: LF, or CR LF, so that a file written on a DOS-era system reads as its LF
// copy. A last line without a newline is a line like any other. Only the first MAX_LINE_COLUMNS columns of a line can
// hold data, so a longer line is cut there; the rest of it is skipped in one linear pass, however long it is, when
// the next line is asked for. Memory stays fixed whatever the size of the input.
#pragma once

#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

namespace ionomonth {

inline constexpr int MAX_LINE_COLUMNS = 120;

enum class LineStatus : unsigned char {
  LINE,         // `line` holds the next line
  END_OF_INPUT, // no line is left
  READ_FAILED,  // the file system reported an error; read_error() tells which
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

  // Number of lines handed out so far: the line number of the last line in the file, counted from 1.
  [[nodiscard]] long line_number() const { return line_number_; }
  // The number of the last line handed out that holds more than blanks and tabs (in its first MAX_LINE_COLUMNS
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
  [[nodiscard]] bool line_is_kept_whole() const { return kept_size_ > MAX_LINE_COLUMNS; }
  // Moves past the newline of the line last handed out; false when the input ends (or fails) first.
  [[nodiscard]] bool skip_rest_of_line();

  // Counts the line, drops a CR before its LF and cuts it to the columns that can hold data.
  [[nodiscard]] std::string_view finish(std::string_view line) {
    ++line_number_;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > MAX_LINE_COLUMNS) line = line.substr(0, MAX_LINE_COLUMNS);
    if (line.find_first_not_of(" \t") != std::string_view::npos) last_non_blank_line_ = line_number_;
    return line;
  }

  std::FILE* file_ = nullptr;
  std::unique_ptr<char[]> block_;
  const char* position_ = nullptr;
  const char* end_ = nullptr;
  bool at_end_of_file_ = false;
  int read_error_ = 0;
  long line_number_ = 0;
  long last_non_blank_line_ = 0;
  // A line that straddles two blocks, or a long line, is gathered here; one column more than a line holds, so that
  // a CR before the LF of a full line is still seen.
  char kept_[MAX_LINE_COLUMNS + 1];
  std::size_t kept_size_ = 0;
  // The line last handed out goes on past what was kept of it. Set only with the block used up, so that next_line
  // goes to next_line_across_blocks, which skips the rest first.
  bool skipping_rest_ = false;
};

}  // namespace ionomonth
