/*
 * Feeds text built in memory to read_ionogram_record and checks the result, the record and the
 * place of an error. RecordWriter lays out well-formed records of both layouts; index_lines and
 * edits of the text make the odd ones. Reading keeps one record through successive calls, so a
 * test can tell which values a later record replaces and which stay. A second record after the one
 * under test shows that the reader stopped at the right line.
 */
#include "reader/record_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "record_writer.h"

namespace ionomonth {
namespace {

// Reads records from `text` until the input ends or fails, into one record that is never cleared.
struct Reading {
  // Members are initialised in the order of their declaration, so bytes must stand before source,
  // which is built from it.
  explicit Reading(std::string text) : bytes(std::move(text)), source(bytes) {}
  ReadResult next() { return read_ionogram_record(source, *record, error); }

  std::string bytes;
  LineSource source;
  std::unique_ptr<IonogramRecord> record = std::make_unique<IonogramRecord>();
  FieldError error;
};

// The two index lines alone, announcing `count` for group k.
std::string index_lines(std::size_t k, int count) {
  std::string out(2 * 40 * 3, ' ');
  const std::string entry = std::to_string(count);
  // Entry k ends in column 3k, right-aligned: a count of 3 for group 4 goes into column 12. The
  // count must fit three digits, or it would run into the entry before.
  out.replace(k * 3 - entry.size(), entry.size(), entry);
  return out.substr(0, 120) + "\n" + out.substr(120) + "\n";
}

std::string values_record(std::vector<double> values) {
  RecordWriter writer;
  writer.set_group(4, std::move(values));
  std::string out;
  writer.append_to(out);
  return out;
}

TEST(RecordReaderTest, BlankIndexLinesAreARecordOfNoGroups) {
  // Blank entries count as 0, so the first two empty lines are a whole index that announces
  // nothing. The third is half an index, and reading it meets the end of the input.
  Reading reading(values_record({1.5, 2.5}) + "\n\n" + "\n");
  ASSERT_EQ(reading.next(), ReadResult::RECORD);
  ASSERT_EQ(reading.next(), ReadResult::RECORD);
  EXPECT_EQ(reading.record->group_index[4], 0);
  EXPECT_EQ(reading.record->scaled_values[1], 1.5f);  // kept from the first record
  EXPECT_EQ(reading.next(), ReadResult::END_OF_INPUT);
  EXPECT_EQ(Reading("").next(), ReadResult::END_OF_INPUT);
}

// The index announces 7, but one text line follows. A reader that trusted the count would swallow
// the next record, whose value 4.25 shows that it did not.
TEST(RecordReaderTest, GroupTwoIsOneLineWhateverItsCount) {
  Reading reading(index_lines(2, 7) + "Station text line\n" + values_record({4.25}));
  ASSERT_EQ(reading.next(), ReadResult::RECORD);
  EXPECT_EQ(std::string(reading.record->group2_text.data(), 20), "Station text line   ");
  ASSERT_EQ(reading.next(), ReadResult::RECORD);
  EXPECT_EQ(reading.record->scaled_values[1], 4.25f);
}

TEST(RecordReaderTest, ValuesOverTwoLinesKeepLaterElements) {
  // At 15 values to a line, the 16 of the second record reach one field into a second line;
  // elements 17 to 45 keep the 7.0 of the first.
  std::vector<double> first(45, 7.0);
  std::vector<double> second;
  for (int i = 1; i <= 16; ++i) second.push_back(i);
  std::string lines = values_record(second);
  // Fill the unused fields of the second value line: they must not be read.
  lines.insert(lines.size() - 1, std::string(8, '9') + "   x.y  ");
  Reading reading(values_record(first) + lines);
  ASSERT_EQ(reading.next(), ReadResult::RECORD);
  ASSERT_EQ(reading.next(), ReadResult::RECORD) << reading.error.text;
  EXPECT_EQ(reading.record->scaled_values[15], 15.0f);
  EXPECT_EQ(reading.record->scaled_values[16], 16.0f);
  EXPECT_EQ(reading.record->scaled_values[17], 7.0f);
  EXPECT_EQ(reading.record->scaled_values[45], 7.0f);
}

// The second record replaces flags 1 to 10 with 0 and leaves 11 to 14 as the first one set them.
TEST(RecordReaderTest, FewerFlagsKeepTheEarlierFlags) {
  RecordWriter first, second;
  first.set_group(41, std::vector<double>(14, 1.0));
  second.set_group(41, std::vector<double>(10, 0.0));
  std::string text;
  first.append_to(text);
  second.append_to(text);
  Reading reading(text);
  ASSERT_EQ(reading.next(), ReadResult::RECORD);
  ASSERT_EQ(reading.next(), ReadResult::RECORD);
  EXPECT_EQ(reading.record->value_flags[10], 0);
  EXPECT_EQ(reading.record->value_flags[11], 1);
  EXPECT_EQ(reading.record->value_flags[14], 1);
}

TEST(RecordReaderTest, EndOfInputAfterTheIndexKeepsTheNewIndexAndOldValues) {
  Reading reading(values_record({3.0}) + index_lines(4, 1));
  ASSERT_EQ(reading.next(), ReadResult::RECORD);
  // Planted so that the 1 found afterwards can have come from nowhere but the second index, which
  // is stored although its values are missing.
  reading.record->group_index[4] = 99;
  EXPECT_EQ(reading.next(), ReadResult::END_OF_INPUT);
  EXPECT_EQ(reading.record->group_index[4], 1);
  EXPECT_EQ(reading.record->scaled_values[1], 3.0f);
}

TEST(RecordReaderTest, EndOfInputInsideAGroupKeepsWhatWasRead) {
  std::string text = values_record(std::vector<double>(20, 2.0));
  // The search starts before the final line end, so it finds the end of the line above; the cut
  // leaves 15 of the 20 values.
  text.resize(text.rfind('\n', text.size() - 2) + 1);  // drop the second value line
  Reading reading(text);
  EXPECT_EQ(reading.next(), ReadResult::END_OF_INPUT);
  EXPECT_EQ(reading.record->scaled_values[15], 2.0f);
  EXPECT_EQ(reading.record->scaled_values[16], 0.0f);
}

TEST(RecordReaderTest, ShortLinesReadAsBlankFilled) {
  // F8.3 fields: "  12.500", then one cut after three blanks and 123, then nothing.
  Reading reading(index_lines(4, 3) + "  12.500   123\n");
  ASSERT_EQ(reading.next(), ReadResult::RECORD);
  EXPECT_EQ(reading.record->scaled_values[1], 12.5f);
  // The field is "   123" filled up with blanks. Without a point its last three digits are
  // decimals, which gives 0.123.
  EXPECT_EQ(reading.record->scaled_values[2], 0.123f);
  EXPECT_EQ(reading.record->scaled_values[3], 0.0f);
}

TEST(RecordReaderTest, HexDigitsOfTheTimeStamp) {
  // Four digits of one column each: 'A' and 'a' both read as 10, and a blank as 0.
  Reading reading(index_lines(3, 4) + "Aa9 \n");
  ASSERT_EQ(reading.next(), ReadResult::RECORD);
  EXPECT_EQ(reading.record->timestamp_digits[1], 10);
  EXPECT_EQ(reading.record->timestamp_digits[2], 10);
  EXPECT_EQ(reading.record->timestamp_digits[3], 9);
  EXPECT_EQ(reading.record->timestamp_digits[4], 0);
}

TEST(RecordReaderTest, CountsOverCapacityReadEveryLineAndKeepTheFirstValues) {
  // Group 1 keeps 6 values; 20 announced take two "(16F7.3)" lines, and group 3 must still line up after them.
  RecordWriter writer;
  std::vector<double> constants;
  for (int i = 1; i <= 20; ++i) constants.push_back(i);
  writer.set_group(1, constants);
  writer.set_timestamp(96, 123, 14, 30, 15);
  // Group 10 "(120I1)" keeps 400 of the 999 announced, from nine lines.
  writer.set_group(10, std::vector<double>(999, 3.0));
  writer.set_group(41, {1.0, 0.0});
  std::string text;
  writer.append_to(text);
  // The same text twice: the second copy reads whole only if the first ended after the last of its
  // surplus lines.
  Reading reading(text + text);
  ASSERT_EQ(reading.next(), ReadResult::RECORD) << reading.error.text;
  EXPECT_EQ(reading.record->constants[6], 6.0f);
  // The first digit of day 123, after the two of the year; a group 1 read one line short would put
  // other text here.
  EXPECT_EQ(reading.record->timestamp_digits[3], 1);
  EXPECT_EQ(reading.record->value_flags[1], 1);
  EXPECT_EQ(reading.record->value_flags[2], 0);
  EXPECT_EQ(reading.next(), ReadResult::RECORD);
  EXPECT_EQ(reading.next(), ReadResult::END_OF_INPUT);
}

TEST(RecordReaderTest, BadFieldsNameTheirLineColumnAndText) {
  struct Case {
    const char* name;
    std::string text;
    long line;
    int column;
    const char* descriptor;
    const char* field;
  };
  std::string eight_lines_of_ones;
  for (int i = 0; i < 8; ++i) eight_lines_of_ones += std::string(120, '1') + "\n";
  // Lines and columns count from 1, and the column is where the field begins, not the bad
  // character: after nine blanks " x1" is reported at 10, though its x stands in 11.
  const Case CASES[] = {
      {"index", std::string(40 * 3, ' ') + "\n" + std::string(9, ' ') + " x1\n", 2, 10, "I3", " x1"},
      {"values", index_lines(4, 2) + "   1.000  1,5000\n", 3, 9, "F8.3", "  1,5000"},
      {"exponent", index_lines(37, 1) + "    1.5E+\n", 3, 1, "E9.4E1", "    1.5E+"},
      {"time stamp", index_lines(3, 3) + "12G\n", 3, 3, "Z1", "G"},
      {"flags", index_lines(41, 3) + "1-1\n", 3, 2, "I1", "-"},
      {"NUL in a value", index_lines(4, 1) + std::string("   1") + '\0' + "000\n", 3, 1, "F8.3", ""},
      {"beyond float range", index_lines(4, 1) + "   9E+99\n", 3, 1, "F8.3", "   9E+99"},
      {"index, deep in the line", std::string(29 * 3, ' ') + " x1" + std::string(10 * 3, ' ') + "\n", 1, 88, "I3",
       " x1"},
      {"reals, across a vector of columns", index_lines(11, 4) + " 1.000 2.0001.2.34 4.000\n", 3, 13, "F6.3", "1.2.34"},
      {"lone sign", index_lines(5, 3) + "12- 34\n", 3, 3, "I2", "- "},
      {"flags, the last", index_lines(41, 14) + "1111111111111x\n", 3, 14, "I1", "x"},
      // Groups that the record does not keep are checked all the same, past odd but good fields too.
      {"unkept integers after signs and blanks", index_lines(7, 6) + " -5+12 1 5  - 7 x1\n", 3, 16, "I3", " x1"},
      {"unkept integers, a sign after digits", index_lines(8, 3) + "  1 1-2  3\n", 3, 4, "I3", " 1-"},
      {"unkept reals, two points after a lone sign", index_lines(16, 3) + "     -  .5001..00\n", 3, 13, "F6.3",
       "1..00"},
      {"unkept reals, a second sign", index_lines(21, 2) + " 5300 12-3-4\n", 3, 7, "F6.3", "12-3-4"},
      {"unkept exponents, one cut short", index_lines(42, 3) + "    1.5E2   .15e+3      15D\n", 3, 19, "E9.4E1",
       "      15D"},
      {"past the capacity", index_lines(10, 999) + eight_lines_of_ones + std::string(38, '2') + "x\n", 11, 39, "I1",
       "x"},
  };
  for (const Case& c : CASES) {
    Reading reading(c.text);
    ASSERT_EQ(reading.next(), ReadResult::BAD_FIELD) << c.name;
    EXPECT_EQ(reading.error.line_number, c.line) << c.name;
    EXPECT_EQ(reading.error.column, c.column) << c.name;
    EXPECT_EQ(descriptor_text(reading.error.descriptor), c.descriptor) << c.name;
    // An empty expected text leaves the comparison out: the field with the NUL cannot be given
    // whole as a C string, so that case checks the place and the descriptor alone.
    if (*c.field != '\0') {
      EXPECT_EQ(reading.error.text, c.field) << c.name;
    }
  }
}

TEST(RecordReaderTest, GroupTwoTextKeepsAnyCharacter) {
  // The explicit length keeps the NUL, which would otherwise end the string after "a". In group 2
  // it is plain text, while in a number it is a bad field.
  std::string text = index_lines(2, 1) + std::string("a\0b\tc", 5) + "\n";
  Reading reading(text);
  ASSERT_EQ(reading.next(), ReadResult::RECORD);
  EXPECT_EQ(std::string(reading.record->group2_text.data(), 6), std::string("a\0b\tc ", 6));
}

// An SAO 4 record of `version` at 10:15:30 on day 95 of 2020, every group 1..60 present with a few values of its
// layout (groups 54 and 55 holding `qualifying` and `descriptive` when not empty), group 4 holding `value` first.
std::string sao4_record(const std::string& version, double value, std::vector<std::string> text_lines,
                        const std::string& qualifying = "", const std::string& descriptive = "") {
  RecordWriter writer(RecordFormat::SAO4);
  writer.set_group(1, {1.5, 77.6, 69.6, 19.2, -1.0});
  writer.set_text_lines(std::move(text_lines));
  writer.set_preface(version, 2020, 95, 10, 15, 30, "0000070070220");
  for (int k = 4; k <= SAO4_GROUP_COUNT; ++k) {
    // These are written after the loop: the flags need whole numbers in place of -0.5, and the two
    // groups of letters may be left out.
    if (k == 41 || k == 54 || k == 55) continue;
    const GroupLayout& layout = SAO4_GROUP_LAYOUTS[k];
    if (layout.field.kind == FieldKind::TEXT) {
      writer.set_characters(k, "ABC");
      continue;
    }
    // Three more than a line holds, so that a group runs past its first line and a wrong number of
    // values per line would shift the groups after it.
    std::vector<double> values(static_cast<std::size_t>(layout.values_per_line + 3), 1.0);
    // The -0.5 marks a group's first field: BadFieldsOfAnSao4RecordNameTheirLineColumnAndText
    // finds it by its three, six or twelve decimals.
    values[0] = k == 4 ? value : -0.5;
    writer.set_group(k, std::move(values));
  }
  writer.set_group(41, {0, 2, 4, 5, 1});
  if (!qualifying.empty()) writer.set_characters(54, qualifying);
  if (!descriptive.empty()) writer.set_characters(55, descriptive);
  std::string out;
  writer.append_to(out);
  return out;
}

// An older record whose index gives version `version` in entry 80, with group 2 announced as `text_lines` lines.
std::string older_record_of_version(int version, int text_lines) {
  RecordWriter writer;
  writer.set_text("Older station");
  // One text line is written whatever is announced here, as an older record's group 2 takes one
  // line at any count.
  writer.set_index_entry(2, text_lines);
  writer.set_timestamp(96, 61, 7, 45, 0);
  writer.set_group(4, {6.5});
  writer.set_index_entry(INDEX_ENTRIES, version);
  std::string out;
  writer.append_to(out);
  return out;
}

TEST(RecordReaderTest, TheIndexAndThePrefaceTellTheLayout) {
  struct Case {
    const char* name;
    std::string text;
    RecordFormat format;
    bool reads_whole;  // false for SAO 4 lines read as an older record, which stop at a field it cannot take
  };
  std::string sao4_version_3 = sao4_record("FF", 5.3, {"DPS-4 station"});
  // The second line end closes the index, and entry 80 is the three columns before it. With
  // version 3 there, the preface no longer makes the record SAO 4.
  sao4_version_3.replace(sao4_version_3.find('\n', sao4_version_3.find('\n') + 1) - 3, 3, "  3");  // entry 80
  std::string short_preface = sao4_record("FF", 5.3, {"DPS-4 station"});
  // The length and entry 80 stay as they were; the changed version letters alone make the reader
  // take the older layout.
  short_preface.replace(short_preface.find("FF2020"), 2, "F1");
  const Case CASES[] = {
      {"SAO 4, FF", sao4_record("FF", 5.3, {"DPS-4 station"}), RecordFormat::SAO4, true},
      {"SAO 4, FE", sao4_record("FE", 5.3, {"DGS-256 station"}), RecordFormat::SAO4, true},
      {"SAO 4, AA, group 2 of three lines", sao4_record("AA", 5.3, {"", "DYNASONDE station", "more"}),
       RecordFormat::SAO4, true},
      {"SAO 4 without group 2", sao4_record("AA", 5.3, {}), RecordFormat::SAO4, true},
      {"an older record of version 5", older_record_of_version(5, 1), RecordFormat::OLDER, true},
      {"an older record of version 5, group 2 said to be of 4 lines", older_record_of_version(5, 4),
       RecordFormat::OLDER, true},
      {"a preface under version 3", sao4_version_3, RecordFormat::OLDER, false},
      {"version 4 without a preface", short_preface, RecordFormat::OLDER, false},
  };
  for (const Case& c : CASES) {
    // Twice, after an older record, so that each record is seen to end where the file has it.
    Reading reading(older_record_of_version(0, 1) + c.text + c.text + older_record_of_version(0, 1));
    ASSERT_EQ(reading.next(), ReadResult::RECORD) << c.name;
    if (!c.reads_whole) {
      EXPECT_EQ(reading.next(), ReadResult::BAD_FIELD) << c.name;
      // The layout is chosen before the values are read, so it can be checked even though the
      // record failed.
      EXPECT_EQ(reading.record->format, c.format) << c.name;
      continue;
    }
    for (int i = 0; i < 2; ++i) {
      ASSERT_EQ(reading.next(), ReadResult::RECORD) << c.name << ": " << reading.error.text;
      EXPECT_EQ(reading.record->format, c.format) << c.name;
    }
    ASSERT_EQ(reading.next(), ReadResult::RECORD) << c.name;
    EXPECT_EQ(reading.record->format, RecordFormat::OLDER) << c.name;
    EXPECT_EQ(reading.next(), ReadResult::END_OF_INPUT) << c.name;
  }
}

TEST(RecordReaderTest, AnSao4RecordKeepsItsPrefaceValuesFlagsAndLetters) {
  Reading reading(sao4_record("AA", 5.3, {"", "DYNASONDE station", "more"}, "ABCDEFGHIJ", std::string(20, 'z')) +
                  sao4_record("FF", 6.7, {"DPS-4 station"}));
  ASSERT_EQ(reading.next(), ReadResult::RECORD) << reading.error.text;
  // The reference stays good over the next read, which fills the same object.
  const IonogramRecord& record = *reading.record;
  // Version AA, year 2020, day 095, then the same day as month and day, 0404 (31 + 29 + 31 = 91
  // days come before April), the time 101530 and the 13 characters given to set_preface.
  EXPECT_EQ(std::string(record.preface.data(), 32), "AA202009504041015300000070070220");
  EXPECT_EQ(std::string(record.group2_text.data(), 4), "    ");  // the first of its lines
  EXPECT_EQ(record.constants[3], 69.6f);
  EXPECT_EQ(record.scaled_values[1], 5.3f);
  EXPECT_EQ(record.value_flags[4], 5);
  EXPECT_EQ(record.qualifying_count, 10);
  EXPECT_EQ(record.qualifying_letters[10], 'J');
  EXPECT_EQ(record.descriptive_count, 20);
  ASSERT_EQ(reading.next(), ReadResult::RECORD) << reading.error.text;
  EXPECT_EQ(std::string(record.group2_text.data(), 13), "DPS-4 station");
  EXPECT_EQ(record.scaled_values[1], 6.7f);
  EXPECT_EQ(record.qualifying_count, 0);  // letters are never carried over
  EXPECT_EQ(record.descriptive_count, 0);
}

TEST(RecordReaderTest, BadFieldsOfAnSao4RecordNameTheirLineColumnAndText) {
  struct Case {
    const char* name;
    std::string from, to;  // the first `from` of the record becomes `to`, on the line where the field stands
    int column;
    const char* descriptor;
    const char* field;
    int group;
  };
  // Entries 61 to 79 of every record written here are 0, entry 80 is 5.
  std::string zeros_to_80;
  for (int k = 61; k < INDEX_ENTRIES; ++k) zeros_to_80 += "  0";
  // Each replacement is as long as what it replaces, so later columns keep their places. The last
  // case keeps 54 columns, entries 61 to 78, which puts " 7 " into entry 79.
  const Case CASES[] = {
      // Group 7 is "(15F8.3)" in SAO 4, where an older record has "(40I3)".
      {"a height of group 7", "  -0.500   1.000", "  -0.500   1.0x0", 9, "F8.3", "   1.0x0", 0},
      {"group 37, F11.6", "  -0.500000", "  -0.50x000", 1, "F11.6", "  -0.50x000", 0},
      {"group 40, F20.12", "     -0.500000000000", "     -0.5000000000x0", 1, "F20.12", "     -0.5000000000x0", 0},
      // Entries 41..80 stand on the second index line: entry 61 in columns 61-63, entry 79 in columns 115-117. The
      // entry is named with its columns as they stand.
      {"an index entry past 60", zeros_to_80 + "  5\n", "  7" + zeros_to_80.substr(3) + "  5\n", 61, "I3", "  7", 61},
      {"an index entry past 60 with a sign", zeros_to_80 + "  5\n", "+7 " + zeros_to_80.substr(3) + "  5\n", 61, "I3",
       "+7 ", 61},
      {"index entry 79", zeros_to_80 + "  5\n", zeros_to_80.substr(0, 54) + " 7   5\n", 115, "I3", " 7 ", 79},
  };
  for (const Case& c : CASES) {
    const std::string older = older_record_of_version(0, 1);
    std::string text = older + sao4_record("FF", 5.3, {"DPS-4 station"});
    // The search starts behind the older record, which must stay whole: it makes the expected line
    // a count from the start of the input and not of the bad record.
    const std::size_t at = text.find(c.from, older.size());
    ASSERT_NE(at, std::string::npos) << c.name;
    text.replace(at, c.from.size(), c.to);
    const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
    Reading reading(text);
    ASSERT_EQ(reading.next(), ReadResult::RECORD) << c.name;
    // A nonzero group in the case stands for an index entry past the layout's 60 groups, which has
    // a result of its own; for a plain bad field the error's group is 0.
    ASSERT_EQ(reading.next(), c.group != 0 ? ReadResult::GROUP_PAST_LAYOUT : ReadResult::BAD_FIELD) << c.name;
    EXPECT_EQ(reading.error.line_number, line) << c.name;
    EXPECT_EQ(reading.error.column, c.column) << c.name;
    EXPECT_EQ(descriptor_text(reading.error.descriptor), c.descriptor) << c.name;
    EXPECT_EQ(reading.error.text, c.field) << c.name;
    EXPECT_EQ(reading.error.group, c.group) << c.name;
  }
}

}  // namespace
}  // namespace ionomonth
