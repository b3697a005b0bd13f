// Output side of the fixed-width field notation: Iw, Fw.d, Aw and nX, and the free-format line.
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

// Fw.d: `value` with `decimals` decimals, right-justified in `width` columns. The exact binary value is rounded to
// the nearest, ties to even, as C's printf rounds; a negative value that rounds to zero keeps its sign ("-0.0").
// Asterisks fill the field when the digits do not fit, and for a value that is not finite.
void append_fixed(std::string& out, double value, int width, int decimals);

// Aw: the leftmost `width` characters of `text`; a shorter text is right-justified with leading blanks.
void append_text(std::string& out, std::string_view text, int width);

// nX: `count` blanks.
void append_blanks(std::string& out, int count);

// A free-format line of `text`: one blank, the text as it stands (of any length), then the line end. The listing's
// titles and the console's messages are such lines; the leading blank is part of their contract.
void append_free_format_line(std::string& out, std::string_view text);

}  // namespace ionomonth
