// The 120-character line buffer of the report's sounding time table (20 cells of six characters). A line is written
// out as its first cells only, so a short last line carries no blanks left from an earlier one.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace ionomonth {

inline constexpr std::size_t ROW_CHARACTERS = 120;

using RowCells = std::array<char, ROW_CHARACTERS>;

// Sets all 120 characters of the line buffer to blanks.
inline void blank_row(RowCells& row_cells) noexcept { row_cells.fill(' '); }

// Copies `cell` into cell `index` (counted from 0) of a line of cells as wide as `cell`.
inline void put_cell(RowCells& row_cells, std::size_t index, std::string_view cell) {
  std::copy(cell.begin(), cell.end(), row_cells.data() + index * cell.size());
}

// Appends the first `characters` characters of the line and ends the line.
inline void append_row(std::string& out, const RowCells& row_cells, std::size_t characters) {
  out.append(row_cells.data(), characters);
  out += '\n';
}

}  // namespace ionomonth
