/*
 * Pins the text that the field writers append to a string, by comparing it whole with the expected
 * bytes. Numbers, text and blanks are appended at a given width, while a free-format line takes
 * its text uncut. CellLines works beside the caller, who appends a cell's characters and then
 * reports the cell's end.
 */
#include "fields/output_fields.h"

#include <gtest/gtest.h>

namespace ionomonth {
namespace {

TEST(OutputFieldsTest, IntegerFieldsAreRightJustifiedOrAsterisks) {
  struct Case {
    std::int64_t value;
    int width;
    const char* expected;
  };
  // The sign takes a column: -99 just fills three, -100 needs four and becomes asterisks.
  // INT64_MIN has no positive counterpart in 64 bits, and its 20 characters exactly fill the last
  // field.
  const Case CASES[] = {
      {0, 3, "  0"},       {7, 3, "  7"},         {-7, 3, " -7"},        {999, 3, "999"},
      {-99, 3, "-99"},     {1000, 3, "***"},      {-100, 3, "***"},      {100000, 5, "*****"},
      {99999, 5, "99999"}, {123456, 6, "123456"}, {INT64_MIN, 3, "***"}, {INT64_MIN, 20, "-9223372036854775808"},
  };
  for (const Case& c : CASES) {
    std::string out = "x";
    append_integer(out, c.value, c.width);
    EXPECT_EQ(out, std::string("x") + c.expected) << "I" << c.width << " of " << c.value;
  }
}

TEST(OutputFieldsTest, FixedFieldsRoundTheBinaryValueTiesToEven) {
  struct Case {
    double value;
    int width;
    int decimals;
    const char* expected;
  };
  // 0.25f is an exact tie and goes to the even 0.2, but 0.35f is stored slightly below 0.35 and
  // gives 0.3. Width is judged after rounding: 999.96 becomes 1000.0, six characters for five
  // columns.
  const Case CASES[] = {
      {-34.75f, 5, 1, "-34.8"}, {0.25f, 5, 1, "  0.2"},     {0.35f, 5, 1, "  0.3"}, {0.75, 5, 1, "  0.8"},
      {0.125, 5, 2, " 0.12"},   {-0.04f, 5, 1, " -0.0"},    {0.0, 5, 1, "  0.0"},   {1000.0, 5, 1, "*****"},
      {999.94, 5, 1, "999.9"},  {999.96, 5, 1, "*****"},    {-99.9, 5, 1, "-99.9"}, {-100.0, 5, 1, "*****"},
      {5.3, 4, 1, " 5.3"},      {1.0 / 0.0, 5, 1, "*****"},
  };
  for (const Case& c : CASES) {
    std::string out;
    append_fixed(out, c.value, c.width, c.decimals);
    EXPECT_EQ(out, c.expected) << "F" << c.width << "." << c.decimals << " of " << c.value;
  }
}

TEST(OutputFieldsTest, TextAndBlankFields) {
  std::string out;
  // Short text is padded on the left; long text keeps its first characters.
  append_text(out, "foF2", 6);
  append_text(out, "Observatory", 3);
  append_blanks(out, 2);
  append_text(out, "", 1);
  EXPECT_EQ(out, "  foF2Obs   ");
}

TEST(OutputFieldsTest, CellLinesBreakAfterEveryNthCellAndEndAShortLastLine) {
  struct Case {
    int cells_per_line;
    int cells;
    const char* expected;  // cell i is the digit i % 10
  };
  const Case CASES[] = {
      {3, 0, "kept"},         {3, 1, "kept0\n"},        {3, 2, "kept01\n"},   {3, 3, "kept012\n"},
      {3, 4, "kept012\n3\n"}, {3, 6, "kept012\n345\n"}, {1, 2, "kept0\n1\n"}, {12, 14, "kept012345678901\n23\n"},
  };
  for (const Case& c : CASES) {
    std::string out = "kept";
    CellLines lines(out, c.cells_per_line);
    for (int i = 0; i < c.cells; ++i) {
      out += static_cast<char>('0' + i % 10);
      lines.end_cell();
    }
    // Adds a line end only to a part-filled line, so 0 or 3 cells at three to a line gain nothing
    // here.
    lines.finish();
    EXPECT_EQ(out, c.expected) << c.cells << " cells, " << c.cells_per_line << " to a line";
  }
}

TEST(OutputFieldsTest, FreeFormatLineIsABlankTheWholeTextAndTheLineEnd) {
  std::string out = "kept";
  append_free_format_line(out, "measurements/day");
  append_free_format_line(out, "");
  append_free_format_line(out, "   Ionogram number of hourly value");
  append_free_format_line(out, std::string(130, 'x'));
  EXPECT_EQ(out, "kept measurements/day\n \n    Ionogram number of hourly value\n " + std::string(130, 'x') + "\n");
}

}  // namespace
}  // namespace ionomonth
