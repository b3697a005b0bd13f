#include "fields/input_rows.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "fields/row_columns.h"

namespace ionomonth {
namespace {

// A descriptor of the record layouts, a field as stations write it, and fields that test the edges of the fast
// paths: justification, embedded blanks, signs, points out of place, exponents, bad characters.
struct RowCase {
  FieldDescriptor descriptor;
  int per_line;
  std::string typical;
  std::vector<std::string> specials;
};

const RowCase ROW_CASES[] = {
    {{FieldKind::INTEGER, 1}, 120, "7", {" ", "0", "9", "-", "+", "x", ".", "\t", std::string(1, '\0')}},
    {{FieldKind::INTEGER, 2}, 60, "42", {"  ", " 5", "5 ", "-5", "+5", " -", "- ", "05", "1.", "ab", "-0", "--", "5-"}},
    {{FieldKind::INTEGER, 3}, 40, "123", {"   ", "  5", " 5 ", "5  ", "1 2", "-12", " -1", "+ 1", "- 1", "999",
                                          "000", "1-2", "12x", " . ", " +7", "-0 ", "  -", "+-1", "-99", "007"}},
    {{FieldKind::HEX, 1}, 120, "C", {" ", "0", "9", "A", "F", "a", "f", "G", "g", "-", "."}},
    {{FieldKind::FIXED, 6, 3}, 20, "12.345", {" 1.234", "99.999", "  .500", "   .  ", "      ", "12.5  ", "123.45",
                                              "  1234", "-1.234", " -.500", "1.2E+1", "1 .234", " 1.2 4", "1.2345",
                                              "12,345", "-0.000", " 0.000", "00.001", "1.2.34", "    0.", "     0",
                                              "  .000", "  -5.3", "     -", "     +", "     .", "    -.", "  1.2.",
                                              "-12.34", "-2.091", " 12345", "-99999", "..    ", "  - .5", "  +-.5",
                                              "  -+.5", "1.-234", "  5-.3", "1.2E-1", "12.5 .", "   .-1"}},
    {{FieldKind::FIXED, 7, 3},
     16,
     "123.456",
     {"999.999", "  1.000", " 12.34 ", " -1.500", "  1 .00", "1234567", "   1000", "   51.7", "-51.700", "    14.",
      "99999.9", "-999999"}},
    {{FieldKind::FIXED, 8, 3},
     15,
     "1234.567",
     {"3000.000", "   0.000", "9999.999", "  12.5  ", "   1e+02", "   9E+99", "    5300", " 3000000", "16777217",
      "99999999", "-16777.5", "   -.001", "   215. ", "1.2.3.45"}},
    {{FieldKind::EXPONENT, 9, 4, 1}, 13, " 555.1234", {"1677.7216", "1677.7217", "9999.9999", "  12.3456",
                                                       " 1.2345E2", "   -.0001", "0000.0001", "   1.5E+ ",
                                                       "  1 .2345", "    1.5E2", "   .15e+3", "     15D1",
                                                       "  -2.25E2", "   +12345", "167772165", "-99999999",
                                                       "       1.", "        -", "-        ", "   +     "}},
    // The reals of SAO 4 groups that are only checked.
    {{FieldKind::FIXED, 11, 6},
     10,
     "  -1.234567",
     {"   1.234567", " 123.456789", "     1234567", "  1.5E+2   ", "  1.2.34567", "  12-3.4567", "           ",
      "          -", "-1234.56789", "   .000001 ", "   1 .23456"}},
    {{FieldKind::FIXED, 20, 12},
     6,
     "     -0.123456789012",
     {"      0.123456789012", "  1234567.1234567890", "     1.5E-3         ", "    1.234567890123.4",
      "                   -", "        123456789012", "  -1-2.3456789012345", "    0.0000000000 001"}},
    // Rows of signed values, as the groups that are only checked hold them, each beside a sign after a digit, two
    // signs, a lone sign, a sign before blanks and digits, or a point out of place.
    {{FieldKind::INTEGER, 2}, 60, "-5", {"5-", "--", "+-", " -", "- ", "-x", " +", "  ", "-."}},
    {{FieldKind::INTEGER, 3}, 40, "-12", {"1-2", "12-", "--1", "-+1", "  -", "  +", "- 1", "-  ", " -1", "+ 1", " 1."}},
    {{FieldKind::FIXED, 6, 3},
     20,
     "-2.091",
     {"2.-091", "2.091-", "--2.09", "+-2.09", "     -", "-     ", "-  5.3", "-   53", "- 1.23", "  -12.", "-12.5.",
      "-.5.  ", "-1..09", "-1.2E1"}},
    {{FieldKind::FIXED, 8, 3},
     15,
     "  -12.5 ",
     {"  12.-5 ", "-1-2.500", "      --", "       +", "-  5300 ", "-   .001", "-12.5.0 ", "  -1.5E2"}},
};

// The values a row gives, and what it returned; `values` holds SENTINEL past the fields read.
struct RowReading {
  std::vector<std::uint32_t> values;  // integers widened, reals by their bits, so that -0.0 and 0.0 differ
  RowResult result{0, FieldStatus::OK};
};

constexpr std::uint32_t SENTINEL = 0xDEAD;

// The row routines of every tier of vector instructions that the build and the processor have, with their names.
std::vector<std::pair<const RowRoutines*, std::string>> tiers() {
  std::vector<std::pair<const RowRoutines*, std::string>> all = {{&BASELINE_ROW_ROUTINES, " (baseline)"}};
  if (processor_has_avx2()) all.emplace_back(&AVX2_ROW_ROUTINES, " (AVX2)");
  return all;
}

RowReading read_by_row(const RowRoutines& rows, const RowCase& c, std::string_view line, int count) {
  RowReading reading;
  const std::size_t size = MAX_ROW_FIELDS;
  if (c.descriptor.kind == FieldKind::FIXED || c.descriptor.kind == FieldKind::EXPONENT) {
    std::vector<float> values(size, std::bit_cast<float>(SENTINEL));
    reading.result = rows.read_real(line, c.descriptor.width, c.descriptor.decimals, count, values.data());
    for (const float value : values) reading.values.push_back(std::bit_cast<std::uint32_t>(value));
  } else {
    std::vector<std::int16_t> values(size, static_cast<std::int16_t>(SENTINEL));
    reading.result = c.descriptor.kind == FieldKind::HEX
                         ? read_hex_digit_row(line, count, values.data())
                         : rows.read_integer(line, c.descriptor.width, count, values.data());
    for (const std::int16_t value : values) reading.values.push_back(static_cast<std::uint16_t>(value));
  }
  return reading;
}

// The same row read one field at a time by the single-field routines, up to the first field they cannot read.
RowReading read_by_field(const RowCase& c, std::string_view line, int count) {
  RowReading reading;
  const FieldDescriptor& d = c.descriptor;
  reading.result = {count, FieldStatus::OK};
  for (int j = 0; j < count; ++j) {
    const std::string_view text = field_columns(line, j * d.width + 1, d.width);
    FieldStatus status = FieldStatus::OK;
    std::uint32_t value = 0;
    if (d.kind == FieldKind::FIXED || d.kind == FieldKind::EXPONENT) {
      float real = 0.0f;
      status = read_real_field(text, d.decimals, real);
      value = std::bit_cast<std::uint32_t>(real);
    } else if (d.kind == FieldKind::HEX) {
      std::int16_t digit = 0;
      status = read_hex_digit_field(text, digit);
      value = static_cast<std::uint16_t>(digit);
    } else {
      std::int32_t integer = 0;
      status = read_integer_field(text, integer);
      value = static_cast<std::uint16_t>(integer);
    }
    if (status != FieldStatus::OK) {
      reading.result = {j, status};
      break;
    }
    reading.values.push_back(value);
  }
  reading.values.resize(MAX_ROW_FIELDS, SENTINEL);
  return reading;
}

// The verdict of the check routine on the row, for the descriptors that have one.
RowResult check_row(const RowRoutines& rows, const RowCase& c, std::string_view line, int count) {
  const FieldDescriptor& d = c.descriptor;
  if (d.kind == FieldKind::INTEGER) return rows.check_integer(line, d.width, count);
  if (d.kind == FieldKind::HEX) return read_by_row(rows, c, line, count).result;
  return rows.check_real(line, d.width, d.decimals, count);
}

void expect_same_reading(const RowRoutines& rows, const RowCase& c, const std::string& line, int count,
                         const std::string& what) {
  const RowReading row = read_by_row(rows, c, line, count);
  const RowReading fields = read_by_field(c, line, count);
  EXPECT_EQ(row.result.fields_read, fields.result.fields_read) << what;
  EXPECT_EQ(row.result.status, fields.result.status) << what;
  EXPECT_EQ(row.values, fields.values) << what;
  const RowResult checked = check_row(rows, c, line, count);
  EXPECT_EQ(checked.fields_read, fields.result.fields_read) << what << ", checked";
  EXPECT_EQ(checked.status, fields.result.status) << what << ", checked";
}

// Runs `body` with the routines of each tier of vector instructions that the machine and the build have, naming it.
template <typename Body>
void with_each_tier(Body body) {
  for (const auto& [rows, name] : tiers()) body(*rows, name);
}

// Every special field at every position of a full row, of a row that ends with it, and of a row whose line is cut in
// the middle of it: the fast paths work on whole vectors of columns, so a field can straddle two of them anywhere.
void expect_rows_read_as_their_fields(const RowRoutines& rows, const std::string& lanes) {
  for (const RowCase& c : ROW_CASES) {
    const auto width = static_cast<std::size_t>(c.descriptor.width);
    for (const std::string& special : c.specials) {
      for (int j = 0; j < c.per_line; ++j) {
        std::string line;
        for (int k = 0; k < c.per_line; ++k) line += k == j ? special : c.typical;
        const std::string what =
            descriptor_text(c.descriptor) + lanes + " \"" + special + "\" as field " + std::to_string(j);
        expect_same_reading(rows, c, line, c.per_line, what + " of a full row");
        expect_same_reading(rows, c, line, j + 1, what + ", the last read");
        expect_same_reading(rows, c, line.substr(0, static_cast<std::size_t>(j) * width + width / 2 + 1), j + 1,
                            what + ", cut by the line's end");
      }
    }
  }
}

TEST(InputRowsTest, RowsReadAsTheirFieldsOneByOne) { with_each_tier(expect_rows_read_as_their_fields); }

TEST(InputRowsTest, ColumnsPastTheFieldsReadAreNotRead) {
  with_each_tier([](const RowRoutines& rows, const std::string& tier) {
    for (const RowCase& c : ROW_CASES) {
      const std::string line = c.typical + c.typical + std::string(c.typical.size(), 'x');
      expect_same_reading(rows, c, line, 2, descriptor_text(c.descriptor) + tier);
      EXPECT_EQ(read_by_row(rows, c, line, 2).result.status, FieldStatus::OK) << descriptor_text(c.descriptor) + tier;
    }
  });
}

TEST(InputRowsTest, ShortAndEmptyLinesReadAsBlanks) {
  with_each_tier([](const RowRoutines& rows, const std::string& tier) {
    for (const RowCase& c : ROW_CASES) {
      expect_same_reading(rows, c, "", c.per_line, descriptor_text(c.descriptor) + " on an empty line" + tier);
      expect_same_reading(rows, c, c.typical, c.per_line,
                          descriptor_text(c.descriptor) + " on a line of one field" + tier);
    }
  });
  float value = -1.0f;
  ASSERT_EQ(read_real_row("   123", 8, 3, 1, &value).status, FieldStatus::OK);
  EXPECT_EQ(value, 0.123f);
}

}  // namespace
}  // namespace ionomonth
