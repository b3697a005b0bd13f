// The rows of a group taken at the start of a block of lines (read_integer_rows, read_real_rows, check_group_rows),
// against the same lines read one by one by the single-field routines: the same rows taken, their bytes and the last
// of them that holds more than blanks, the same values kept, nothing written for a row that is not taken. With every
// tier of vector instructions that the machine has.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "fields/block_columns.h"
#include "fields/input_rows.h"

namespace ionomonth {
namespace {

// A descriptor of the record layouts with a full line's fields, a field as stations write it, and fields that its rows
// take by the rules, by the single-field routine, or not at all.
struct GroupCase {
  FieldDescriptor descriptor;
  int per_line;
  std::string typical;
  std::vector<std::string> specials;
};

const GroupCase GROUP_CASES[] = {
    {{FieldKind::INTEGER, 1}, 120, "7", {" ", "-", "x"}},
    {{FieldKind::INTEGER, 2}, 60, "42", {"-5", " -", "5-", "  ", "+7", "--", "-+"}},
    {{FieldKind::INTEGER, 3}, 40, "123", {"-12", "  -", "1 2", "1.2", "   ", " -5", "-+5", "5-1", "- 5", "+-5", " 5-"}},
    {{FieldKind::FIXED, 6, 3}, 20, "12.345", {"-1.234", "     -", " 1.2E1", "1.2.34", "      "}},
    {{FieldKind::FIXED, 7, 3}, 16, "123.456", {"  -1.50", "   1000", "1.5+1  "}},
    {{FieldKind::FIXED, 8, 3}, 15, "1234.567", {"0.495E+3", "-.495E+3", "   1e+99", "   12.5 ", "    5300"}},
    {{FieldKind::FIXED, 8, 3},
     15,
     "-.255E-2",
     {"0.255E+2", "0.255e+2", "0.25.E+2", "0.255E+ ", "0.255E2 ", "-.255+E2"}},
    {{FieldKind::EXPONENT, 9, 4, 1}, 13, " 555.1234", {"   1.5E+2", "    1.5+1", "   1.5E99", "  x.1234"}},
    {{FieldKind::FIXED, 11, 6},
     10,
     "0.531000E+0",
     {"-.272544E+3", "   0.9E+39 ", "     1.5F+1", "0.531000e+0", "0.53100E+00", "-.27254-E+3", "0.531000E+x"}},
    {{FieldKind::FIXED, 20, 12},
     6,
     "  0.646000400000E+04",
     {" -0.123574704753E+13", "  0.999999999999E+39", "  0.646000400000E+24", "- 0.646000400000E+04",
      " -0.646000400000E-0x", "  -.646000400000E+04"}},
};

bool is_real(const FieldDescriptor& descriptor) {
  return descriptor.kind == FieldKind::FIXED || descriptor.kind == FieldKind::EXPONENT;
}

// A field's value read by the single-field routine, integers widened and reals by their bits.
FieldStatus read_field(const FieldDescriptor& descriptor, std::string_view text, std::uint32_t& value) {
  if (is_real(descriptor)) {
    float real = 0.0f;
    const FieldStatus status = read_real_field(text, descriptor.decimals, real);
    value = std::bit_cast<std::uint32_t>(real);
    return status;
  }
  std::int32_t integer = 0;
  const FieldStatus status = read_integer_field(text, integer);
  value = static_cast<std::uint16_t>(integer);
  return status;
}

constexpr std::uint32_t UNTOUCHED = 0xBEEF;

// What the rows of a group took, and the target's values after them.
struct GroupReading {
  BlockRows rows{0, 0, -1};
  std::vector<std::uint32_t> target;
};

// The rows taken as the routines' contract says, line by line from the start of `block`, the single-field routines
// reading each field.
GroupReading read_line_by_line(const GroupCase& c, std::string_view block, int values, int kept) {
  const FieldDescriptor& d = c.descriptor;
  GroupReading reading;
  reading.target.assign(static_cast<std::size_t>(values), UNTOUCHED);
  std::size_t at = 0;
  for (int i = 0; i < values; i += c.per_line) {
    const int fields = std::min(c.per_line, values - i);
    const auto columns = static_cast<std::size_t>(fields * d.width);
    const std::size_t left = block.size() - at;
    if (left < BLOCK_ROW_BYTES || left <= columns) break;
    std::size_t ending = 0;
    if (block[at + columns] == '\n') ending = 1;
    if (block[at + columns] == '\r' && left > columns + 1 && block[at + columns + 1] == '\n') ending = 2;
    if (ending == 0) break;
    const std::string_view line = block.substr(at, columns);
    std::vector<std::uint32_t> read;
    bool ok = true;
    for (int j = 0; j < fields && ok; ++j) {
      std::uint32_t value = 0;
      ok = read_field(d, line.substr(static_cast<std::size_t>(j * d.width), static_cast<std::size_t>(d.width)),
                      value) == FieldStatus::OK;
      read.push_back(value);
    }
    if (!ok) break;
    for (int j = 0; j < fields && i + j < kept; ++j) {
      reading.target[static_cast<std::size_t>(i + j)] = read[static_cast<std::size_t>(j)];
    }
    if (line.find_first_not_of(' ') != std::string_view::npos) reading.rows.last_nonblank = reading.rows.rows;
    ++reading.rows.rows;
    at += columns + ending;
  }
  reading.rows.bytes = at;
  return reading;
}

GroupReading read_by_group(const RowRoutines& routines, const GroupCase& c, std::string_view block, int values,
                           int kept) {
  const FieldDescriptor& d = c.descriptor;
  GroupReading reading;
  reading.target.assign(static_cast<std::size_t>(values), UNTOUCHED);
  if (is_real(d)) {
    std::vector<float> target(static_cast<std::size_t>(values), std::bit_cast<float>(UNTOUCHED));
    reading.rows = routines.real_rows(block, d.width, d.decimals, c.per_line, values, kept, target.data());
    for (std::size_t i = 0; i < target.size(); ++i) reading.target[i] = std::bit_cast<std::uint32_t>(target[i]);
  } else {
    std::vector<std::int16_t> target(static_cast<std::size_t>(values), static_cast<std::int16_t>(UNTOUCHED));
    reading.rows = routines.integer_rows(block, d.width, c.per_line, values, kept, target.data());
    for (std::size_t i = 0; i < target.size(); ++i) reading.target[i] = static_cast<std::uint16_t>(target[i]);
  }
  return reading;
}

// Lines of `c`'s rows: line k holds `special` in its field k + 1 (so that a special that cannot be read follows a
// field that can), the others typical; LF and CR LF ends in turn.
std::string lines_of(const GroupCase& c, const std::string& special, int lines) {
  std::string block;
  for (int k = 0; k < lines; ++k) {
    for (int j = 0; j < c.per_line; ++j) block += j == (k + 1) % c.per_line ? special : c.typical;
    block += k % 2 == 0 ? "\n" : "\r\n";
  }
  return block;
}

void expect_same_rows(const RowRoutines& routines, const GroupCase& c, const std::string& block, int values, int kept,
                      const std::string& what) {
  const GroupReading expected = read_line_by_line(c, block, values, kept);
  const GroupReading taken = read_by_group(routines, c, block, values, kept);
  EXPECT_EQ(taken.rows.rows, expected.rows.rows) << what;
  EXPECT_EQ(taken.rows.bytes, expected.rows.bytes) << what;
  EXPECT_EQ(taken.rows.last_nonblank, expected.rows.last_nonblank) << what;
  EXPECT_EQ(taken.target, expected.target) << what;
  // Checked without the values, as a run of one checked group.
  const int decimals = is_real(c.descriptor) ? c.descriptor.decimals : -1;
  const CheckedGroup group{c.descriptor.width, decimals, c.per_line, values};
  const GroupRows checked = routines.checked_groups(block, &group, 1, 0);
  EXPECT_EQ(checked.rows.rows, expected.rows.rows) << what << ", checked";
  EXPECT_EQ(checked.rows.bytes, expected.rows.bytes) << what << ", checked";
  EXPECT_EQ(checked.rows.last_nonblank, expected.rows.last_nonblank) << what << ", checked";
  const bool all = expected.rows.rows * c.per_line >= values;
  EXPECT_EQ(checked.group, all ? 1 : 0) << what << ", checked";
  EXPECT_EQ(checked.value, all ? 0 : expected.rows.rows * c.per_line) << what << ", checked";
}

std::vector<std::pair<const RowRoutines*, std::string>> tiers() {
  std::vector<std::pair<const RowRoutines*, std::string>> all = {{&BASELINE_ROW_ROUTINES, " (baseline)"}};
  if (processor_has_avx2()) all.emplace_back(&AVX2_ROW_ROUTINES, " (AVX2)");
  return all;
}

TEST(BlockRowsTest, RowsOfAGroupAreTakenAsTheirLinesRead) {
  for (const auto& [routines, tier] : tiers()) {
    for (const GroupCase& c : GROUP_CASES) {
      const std::string name = descriptor_text(c.descriptor) + tier;
      std::vector<std::string> fields = c.specials;
      fields.push_back(c.typical);
      for (const std::string& special : fields) {
        const std::string block = lines_of(c, special, 12) + std::string(BLOCK_ROW_BYTES, '\n');
        const int full = 12 * c.per_line;
        for (const int values : {full, full - c.per_line + 1, c.per_line + 2}) {
          for (const int kept : {0, values, c.per_line / 2, c.per_line + 1}) {
            expect_same_rows(*routines, c, block, values, kept,
                             name + " \"" + special + "\", " + std::to_string(values) + " values, " +
                                 std::to_string(kept) + " kept");
          }
        }
      }
    }
  }
}

TEST(BlockRowsTest, RowsStopAtALineOfAnotherLengthAndNearTheBlocksEnd) {
  for (const auto& [routines, tier] : tiers()) {
    for (const GroupCase& c : GROUP_CASES) {
      const std::string name = descriptor_text(c.descriptor) + tier;
      const std::string rows = lines_of(c, c.typical, 4);
      const std::size_t columns = c.typical.size() * static_cast<std::size_t>(c.per_line);
      const std::string longer = lines_of(c, c.typical, 1).insert(columns, " ");
      const std::string shorter = lines_of(c, c.typical, 1).erase(0, 1);
      const std::string inner_cr = std::string(lines_of(c, c.typical, 1)).replace(0, 1, "\r");
      const std::string padding(BLOCK_ROW_BYTES, '\n');
      const int values = 8 * c.per_line;
      for (const auto& [block, what] : std::vector<std::pair<std::string, std::string>>{
               {rows + longer + rows + padding, "a line longer than its fields"},
               {rows + shorter + rows + padding, "a line shorter than its fields"},
               {rows + inner_cr + rows + padding, "a CR among a line's fields"},
               {rows + rows, "the block's end"},
               {rows + rows.substr(0, rows.size() - 1), "a last line without its end"},
               {rows + std::string(columns, '7') + "\n" + rows + padding, "a line of sevens"},
           }) {
        for (const int kept : {0, values}) expect_same_rows(*routines, c, block, values, kept, name + ", " + what);
      }
    }
  }
}

TEST(BlockRowsTest, ARunOfCheckedGroupsIsTakenGroupAfterGroup) {
  for (const auto& [routines, tier] : tiers()) {
    // Groups of every descriptor one after another, each of two lines and a part of a third, the third group
    // holding a field that stops the rows in its second line.
    std::string block;
    std::vector<CheckedGroup> groups;
    int rows_before_stop = 0;
    for (std::size_t g = 0; g < std::size(GROUP_CASES); ++g) {
      const GroupCase& c = GROUP_CASES[g];
      const std::string stop = std::string(c.typical.size(), 'x');
      std::string lines = lines_of(c, c.typical, 3);
      if (g == 2) lines.replace(lines.find('\n') + 1, stop.size(), stop);
      // The last line holds one field.
      lines.erase(lines.rfind('\n', lines.size() - 3) + 1);
      lines += c.typical + "\n";
      block += lines;
      groups.push_back(
          {c.descriptor.width, is_real(c.descriptor) ? c.descriptor.decimals : -1, c.per_line, 2 * c.per_line + 1});
      if (g < 2) rows_before_stop += 3;
    }
    block += std::string(BLOCK_ROW_BYTES, '\n');
    const GroupRows done = routines->checked_groups(block, groups.data(), static_cast<int>(groups.size()), 0);
    EXPECT_EQ(done.group, 2) << tier;
    EXPECT_EQ(done.value, GROUP_CASES[2].per_line) << tier;
    EXPECT_EQ(done.rows.rows, rows_before_stop + 1) << tier;
    // From the group after the stop, the rest is taken to the end.
    const std::size_t third = block.find('\n', done.rows.bytes) + 1;
    const std::size_t after_third = block.find('\n', third) + 1;
    const GroupRows rest = routines->checked_groups(std::string_view(block).substr(after_third), groups.data() + 3,
                                                    static_cast<int>(groups.size()) - 3, 0);
    EXPECT_EQ(rest.group, static_cast<int>(groups.size()) - 3) << tier;
    EXPECT_EQ(rest.rows.rows, 3 * (static_cast<int>(groups.size()) - 3)) << tier;
  }
}

}  // namespace
}  // namespace ionomonth
