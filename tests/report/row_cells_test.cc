/*
 * Tests a report line kept as a fixed array of characters: it is blanked, filled by cell, then
 * appended to a string with a newline.
 */
#include "report/row_cells.h"

#include <gtest/gtest.h>

#include <string>

namespace ionomonth {
namespace {

TEST(RowCellsTest, BlankRowBlanksAll120Characters) {
  RowCells row_cells;
  row_cells.fill('x');
  blank_row(row_cells);
  EXPECT_EQ(std::string(row_cells.begin(), row_cells.end()), std::string(120, ' '));
}

TEST(RowCellsTest, ALineIsWrittenAsItsFirstCellsOnly) {
  RowCells row_cells;
  blank_row(row_cells);
  put_cell(row_cells, 0, "ab");
  // Cells are two characters wide, so cell 2 starts at character 4.
  put_cell(row_cells, 2, "cd");
  std::string out;
  append_row(out, row_cells, 6);
  EXPECT_EQ(out, "ab  cd\n");
}

}  // namespace
}  // namespace ionomonth
