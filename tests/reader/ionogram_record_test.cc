/*
 * Checks the compile-time tables of group layouts, the sizes of the record's arrays and the test
 * for a preface line. Each layout is turned back into its format text and compared with a copy
 * typed by hand, so a slip in a table shows up as a differing string for a numbered group. A
 * change to a layout or a capacity has to be made in both places, or these tests fail.
 */
#include "reader/ionogram_record.h"

#include <gtest/gtest.h>

#include <string>

#include "support/sao4_format.h"

namespace ionomonth {
namespace {

// The layout of every group as the input format writes it, and how many values the record keeps of it: typed out
// here from the format, not from the table under test.
struct FormatGroup {
  const char* layout;
  int capacity;
};

// Row 0 is a filler: groups are numbered from 1, so row k is group k and the loops start at 1.
const FormatGroup FORMAT_GROUPS[GROUP_COUNT + 1] = {
    {"", 0},
    {"(16F7.3)", 6},
    {"(A120)", 120},
    {"(120Z1)", 60},
    {"(15F8.3)", 45},
    {"(60I2)", 20},
    {"(16F7.3)", 16},
    {"(40I3)", 400},
    {"(40I3)", 400},
    {"(60I2)", 400},
    {"(120I1)", 400},
    {"(20F6.3)", 400},
    {"(40I3)", 150},
    {"(40I3)", 150},
    {"(60I2)", 150},
    {"(120I1)", 150},
    {"(20F6.3)", 150},
    {"(40I3)", 150},
    {"(40I3)", 150},
    {"(60I2)", 150},
    {"(120I1)", 150},
    {"(20F6.3)", 150},
    {"(40I3)", 400},
    {"(60I2)", 400},
    {"(120I1)", 400},
    {"(20F6.3)", 400},
    {"(40I3)", 150},
    {"(60I2)", 150},
    {"(120I1)", 150},
    {"(20F6.3)", 150},
    {"(40I3)", 150},
    {"(60I2)", 150},
    {"(120I1)", 150},
    {"(20F6.3)", 150},
    {"(60I2)", 20},
    {"(60I2)", 20},
    {"(60I2)", 20},
    {"(13E9.4E1)", 20},
    {"(13E9.4E1)", 20},
    {"(13E9.4E1)", 20},
    {"(13E9.4E1)", 20},
    {"(120I1)", 120},
    {"(13E9.4E1)", 20},
};

// "(15F8.3)": the repeat count, left out where it is one, and the descriptor.
std::string layout_text(const GroupLayout& layout) {
  // Fifteen values of F8.3 give "(15F8.3)", while a single A120 gives "(A120)" and not "(1A120)".
  const std::string repeat = layout.values_per_line == 1 ? "" : std::to_string(layout.values_per_line);
  return "(" + repeat + descriptor_text(layout.field) + ")";
}

TEST(IonogramRecordTest, EveryGroupHasTheLayoutAndCapacityOfTheFormat) {
  for (int k = 1; k <= GROUP_COUNT; ++k) {
    const GroupLayout& layout = GROUP_LAYOUTS[k];
    EXPECT_EQ(layout_text(layout), FORMAT_GROUPS[k].layout) << "group " << k;
    EXPECT_EQ(layout.capacity, FORMAT_GROUPS[k].capacity) << "group " << k;
  }
}

TEST(IonogramRecordTest, TheRecordKeepsTheGroupsThatAreRead) {
  const IonogramRecord record;
  EXPECT_EQ(record.constants.size(), 6);
  EXPECT_EQ(record.group2_text.size(), 120u);
  EXPECT_EQ(record.timestamp_digits.size(), 60);
  EXPECT_EQ(record.scaled_values.size(), 45);
  EXPECT_EQ(record.value_flags.size(), 120);
  for (int k = 1; k <= GROUP_COUNT; ++k) {
    // Groups 1 to 4 and 41 have a place in the record; the others must be marked CHECKED_ONLY.
    const bool kept = k <= 4 || k == 41;
    EXPECT_EQ(GROUP_LAYOUTS[k].storage != GroupStorage::CHECKED_ONLY, kept) << "group " << k;
  }
}

TEST(IonogramRecordTest, EverySao4GroupHasTheLayoutOfTheFormat) {
  for (int k = 1; k <= SAO4_GROUP_COUNT; ++k) {
    EXPECT_EQ(layout_text(SAO4_GROUP_LAYOUTS[k]), SAO4_FORMAT_GROUPS[k]) << "group " << k;
  }
}

TEST(IonogramRecordTest, APrefaceIsTwoCapitalsAndSeventeenDigits) {
  const char* const PREFACES[] = {"FF20200950404000000", "AA20060030103000500 and settings"};
  // Each line breaks one rule: small letters, a digit as second letter, 16 digits, a blank among
  // the digits, a letter as the last digit, a blank in front.
  const char* const NOT_PREFACES[] = {"ff20200950404000000", "F120200950404000000", "FF2020095040400000",
                                      "FF202009504040000 0", "FF2020095040400000A", " FF20200950404000000"};
  for (const char* line : PREFACES) EXPECT_TRUE(begins_with_preface(line)) << line;
  for (const char* line : NOT_PREFACES) EXPECT_FALSE(begins_with_preface(line)) << line;
}

}  // namespace
}  // namespace ionomonth
