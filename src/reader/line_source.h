// Hands out the lines of the input file one at a time, reading the file in large blocks.
//
// A line is handed out without its end: LF, or CR LF, so that a file written on a DOS-era system reads as its LF
// copy. A last line without a newline is a line like any other. Only the first MAX_LINE_COLUMNS columns of a line can
// hold data, so a longer line is cut there; the rest of it is skipped in one linear pass, however long it is, when
// the next line is asked for. Memory stays fixed whatever the size of the input.
#pragma once

#include <cstdio>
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

  // Sets `line` to the next line; the view stays valid until the next call. Counts the line.
  [[nodiscard]] LineStatus next_line(std::string_view& line);

  // Number of lines handed out so far: the line number of the last line in the file, counted from 1.
  [[nodiscard]] long line_number() const { return line_number_; }
  // The errno of the failed read.
  [[nodiscard]] int read_error() const { return read_error_; }

 private:
  [[nodiscard]] bool refill();
  void keep(const char* from, const char* to);
  [[nodiscard]] std::string_view finish(std::string_view line);
  // Whether kept_ holds as much of a line as can matter, a column more than a line's data.
  [[nodiscard]] bool line_is_kept_whole() const { return kept_size_ > MAX_LINE_COLUMNS; }
  // Moves past the newline of the line last handed out; false when the input ends (or fails) first.
  [[nodiscard]] bool skip_rest_of_line();

  std::FILE* file_ = nullptr;
  std::unique_ptr<char[]> block_;
  const char* position_ = nullptr;
  const char* end_ = nullptr;
  bool at_end_of_file_ = false;
  int read_error_ = 0;
  long line_number_ = 0;
  // A line that straddles two blocks, or a long line, is gathered here; one column more than a line holds, so that
  // a CR before the LF of a full line is still seen.
  char kept_[MAX_LINE_COLUMNS + 1];
  int kept_size_ = 0;
  bool skipping_rest_ = false;  // the line last handed out goes on past what was kept of it
};

}  // namespace ionomonth
