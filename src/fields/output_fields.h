// Output side of the fixed-width field notation: Iw, Fw.d, Aw and nX, the lines of a repeated field such as (24A5),
// and the free-format line.
//
// Every field routine appends exactly the field's width to `out`. Numbers are right-justified with leading blanks and a
// minus sign for negatives; a number that does not fit its width fills the field with asterisks. These widths are
// part of the report's contract: stations and archives read the columns by position.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ionomonth {

// Iw: `value` right-justified in `width` columns; 0 prints as the digit 0. "***" when it needs more than `width`.
void append_integer(std::string& out, std::int64_t value, int width);

// Iw as append_integer writes it, into the `width` characters from `field`: for a table whose room is made at once
// and whose cells are then written in place.
void put_integer(char* field, std::int64_t value, int width) noexcept;

// Fw.d: `value` with `decimals` decimals, right-justified in `width` columns. The exact binary value is rounded to
// the nearest, ties to even, as C's printf rounds; a negative value that rounds to zero keeps its sign ("-0.0").
// Asterisks fill the field when the digits do not fit, and for a value that is not finite.
void append_fixed(std::string& out, double value, int width, int decimals);

// Aw: the leftmost `width` characters of `text`; a shorter text is right-justified with leading blanks.
void append_text(std::string& out, std::string_view text, int width);

// nX: `count` blanks.
void append_blanks(std::string& out, int count);

// The lines of a repeated field, "(30I4)" or "(24A5)": cells appended one after another, a line end after every
// `cells_per_line`-th. A line breaks only there, wherever a day or a group of cells ends, and the last line is only as
// long as its cells; no cell at all gives no line. The caller appends each cell to `out` itself, then calls
// end_cell(), and calls finish() once after the last cell.
class CellLines {
 public:
  CellLines(std::string& out, int cells_per_line) noexcept : out_(out), cells_per_line_(cells_per_line) {}

  // Counts the cell just appended; ends the line when the cell fills it.
  void end_cell() {
    if (++on_line_ == cells_per_line_) {
      out_ += '\n';
      on_line_ = 0;
    }
  }

  // Ends the last line when it is not full.
  void finish() {
    if (on_line_ > 0) out_ += '\n';
  }

 private:
  std::string& out_;
  int cells_per_line_;
  int on_line_ = 0;  // cells on the line being written, 0..cells_per_line_ - 1
};

// A free-format line of `text`: one blank, the text as it stands (of any length), then the line end. The listing's
// titles and the console's messages are such lines; the leading blank is part of their contract.
void append_free_format_line(std::string& out, std::string_view text);

}  // namespace ionomonth
