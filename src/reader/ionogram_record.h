// One scaled ionogram record in either of the two layouts that stations write: the older one, of an index and data
// groups 1..42, and SAO 4 (versions 4.0 to 4.3), of the same index and data groups 1..60 whose groups 2, 3 and 7
// onwards are laid out otherwise. The index, groups 1 and 2 and the place of group 3 tell them apart (the record
// reader); the record says which layout its last read found.
//
// The record keeps the index (all 80 entries), the constants (group 1), the text of group 2, the time stamp (group 3:
// the hex digits of an older record, the preface of an SAO 4 one), the scaled values (group 4), the value flags
// (group 41) and, of an SAO 4 record, the qualifying and descriptive letters (groups 54 and 55), each up to the
// capacity of its group. Every other group is read and checked field by field, so that a field its descriptor cannot
// take stops the run just as in a kept group, but its values are not converted and not kept: nothing after the
// reader uses them.
//
// The record is never cleared between soundings: a group that a record lacks, or fills less far than an earlier
// record did, keeps the earlier values; only the letters of groups 54 and 55 belong to the record that holds them
// (their counts go back to 0 at every read). At the start every element is zero. Groups, and the arrays that the
// month's processing reads by position, are counted from 1 (store/one_based.h), as the record layout counts them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "fields/input_fields.h"
#include "fields/line_columns.h"
#include "store/one_based.h"

namespace ionomonth {

inline constexpr int INDEX_ENTRIES = 80;
inline constexpr int GROUP_COUNT = 42;       // the older layout's data groups
inline constexpr int SAO4_GROUP_COUNT = 60;  // an SAO 4 record's data groups

// The layout a record is written in.
enum class RecordFormat : std::uint8_t {
  OLDER,  // groups 1..42, the time stamp as eleven hex digits yy ddd hh mm ss
  SAO4,   // groups 1..60, the time stamp in the preface of group 3
};

// Where a group's values go.
enum class GroupStorage : std::uint8_t {
  CONSTANTS,
  TEXT,  // the first line of the group, as it stands
  TIMESTAMP_DIGITS,
  PREFACE,  // the first line of an SAO 4 group 3, as it stands: the preface, then the sounder's settings
  SCALED_VALUES,
  VALUE_FLAGS,
  QUALIFYING_LETTERS,   // one character per characteristic
  DESCRIPTIVE_LETTERS,  // one character per characteristic
  CHECKED_ONLY,         // read and checked, then dropped: nothing reads the group (text takes any character)
};

// A group's line layout: `values_per_line` fields of `field` to a line, e.g. "(15F8.3)" is 15 of F8.3; "(A120)" is
// one field of A120 to a line.
struct GroupLayout {
  FieldDescriptor field;
  int values_per_line;
  int capacity;  // GROUP_CAPACITY: how many of the group's values the record keeps (or would keep, if it kept them)
  GroupStorage storage;
};

namespace layout_fields {
inline constexpr FieldDescriptor I1{FieldKind::INTEGER, 1};
inline constexpr FieldDescriptor I2{FieldKind::INTEGER, 2};
inline constexpr FieldDescriptor I3{FieldKind::INTEGER, 3};
inline constexpr FieldDescriptor F6_3{FieldKind::FIXED, 6, 3};
inline constexpr FieldDescriptor F7_3{FieldKind::FIXED, 7, 3};
inline constexpr FieldDescriptor F8_3{FieldKind::FIXED, 8, 3};
inline constexpr FieldDescriptor F11_6{FieldKind::FIXED, 11, 6};
inline constexpr FieldDescriptor F20_12{FieldKind::FIXED, 20, 12};
inline constexpr FieldDescriptor E9_4E1{FieldKind::EXPONENT, 9, 4, 1};
inline constexpr FieldDescriptor Z1{FieldKind::HEX, 1};
inline constexpr FieldDescriptor A1{FieldKind::TEXT, 1};
inline constexpr FieldDescriptor A120{FieldKind::TEXT, 120};
}  // namespace layout_fields

// The layouts of the older records. Entry k is group k (1..42), after the unused entry 0. Group 2 is one line of text
// whatever its entry says; every other entry is the number of values of its group.
// clang-format off
inline constexpr OneBased<GroupLayout, GROUP_COUNT> GROUP_LAYOUTS = [] {
  using namespace layout_fields;
  constexpr GroupStorage CHECKED = GroupStorage::CHECKED_ONLY;
  return OneBased<GroupLayout, GROUP_COUNT>{{{
    {I3,       0,   0, CHECKED},
    {F7_3,    16,   6, GroupStorage::CONSTANTS},         // 1  (16F7.3)
    {A120,     1, 120, GroupStorage::TEXT},              // 2  (A120)
    {Z1,     120,  60, GroupStorage::TIMESTAMP_DIGITS},  // 3  (120Z1)
    {F8_3,    15,  45, GroupStorage::SCALED_VALUES},     // 4  (15F8.3)
    {I2,      60,  20, CHECKED},                         // 5  (60I2)
    {F7_3,    16,  16, CHECKED},                         // 6  (16F7.3)
    {I3,      40, 400, CHECKED},                         // 7  (40I3)
    {I3,      40, 400, CHECKED},                         // 8  (40I3)
    {I2,      60, 400, CHECKED},                         // 9  (60I2)
    {I1,     120, 400, CHECKED},                         // 10 (120I1)
    {F6_3,    20, 400, CHECKED},                         // 11 (20F6.3)
    {I3,      40, 150, CHECKED},                         // 12 (40I3)
    {I3,      40, 150, CHECKED},                         // 13 (40I3)
    {I2,      60, 150, CHECKED},                         // 14 (60I2)
    {I1,     120, 150, CHECKED},                         // 15 (120I1)
    {F6_3,    20, 150, CHECKED},                         // 16 (20F6.3)
    {I3,      40, 150, CHECKED},                         // 17 (40I3)
    {I3,      40, 150, CHECKED},                         // 18 (40I3)
    {I2,      60, 150, CHECKED},                         // 19 (60I2)
    {I1,     120, 150, CHECKED},                         // 20 (120I1)
    {F6_3,    20, 150, CHECKED},                         // 21 (20F6.3)
    {I3,      40, 400, CHECKED},                         // 22 (40I3)
    {I2,      60, 400, CHECKED},                         // 23 (60I2)
    {I1,     120, 400, CHECKED},                         // 24 (120I1)
    {F6_3,    20, 400, CHECKED},                         // 25 (20F6.3)
    {I3,      40, 150, CHECKED},                         // 26 (40I3)
    {I2,      60, 150, CHECKED},                         // 27 (60I2)
    {I1,     120, 150, CHECKED},                         // 28 (120I1)
    {F6_3,    20, 150, CHECKED},                         // 29 (20F6.3)
    {I3,      40, 150, CHECKED},                         // 30 (40I3)
    {I2,      60, 150, CHECKED},                         // 31 (60I2)
    {I1,     120, 150, CHECKED},                         // 32 (120I1)
    {F6_3,    20, 150, CHECKED},                         // 33 (20F6.3)
    {I2,      60,  20, CHECKED},                         // 34 (60I2)
    {I2,      60,  20, CHECKED},                         // 35 (60I2)
    {I2,      60,  20, CHECKED},                         // 36 (60I2)
    {E9_4E1,  13,  20, CHECKED},                         // 37 (13E9.4E1)
    {E9_4E1,  13,  20, CHECKED},                         // 38 (13E9.4E1)
    {E9_4E1,  13,  20, CHECKED},                         // 39 (13E9.4E1)
    {E9_4E1,  13,  20, CHECKED},                         // 40 (13E9.4E1)
    {I1,     120, 120, GroupStorage::VALUE_FLAGS},       // 41 (120I1)
    {E9_4E1,  13,  20, CHECKED},                         // 42 (13E9.4E1)
  }}};
}();

// The layouts of SAO 4 records. Entry k is group k (1..60). Group 2's entry is its number of lines of text, group
// 3's and those of groups 54 to 56 their numbers of characters (one A1 field each); every other entry is the number
// of values. Groups 1, 4 and 41 keep the older layouts' places in the record; the others are only checked.
inline constexpr OneBased<GroupLayout, SAO4_GROUP_COUNT> SAO4_GROUP_LAYOUTS = [] {
  using namespace layout_fields;
  constexpr GroupStorage CHECKED = GroupStorage::CHECKED_ONLY;
  return OneBased<GroupLayout, SAO4_GROUP_COUNT>{{{
    {I3,       0,   0, CHECKED},
    {F7_3,    16,   6, GroupStorage::CONSTANTS},            // 1  (16F7.3)
    {A120,     1, 120, GroupStorage::TEXT},                 // 2  (A120)
    {A1,     120, 120, GroupStorage::PREFACE},              // 3  (120A1)
    {F8_3,    15,  45, GroupStorage::SCALED_VALUES},        // 4  (15F8.3)
    {I2,      60,   0, CHECKED},                            // 5  (60I2)
    {F7_3,    16,   0, CHECKED},                            // 6  (16F7.3)
    {F8_3,    15,   0, CHECKED},                            // 7  (15F8.3)
    {F8_3,    15,   0, CHECKED},                            // 8  (15F8.3)
    {I3,      40,   0, CHECKED},                            // 9  (40I3)
    {I1,     120,   0, CHECKED},                            // 10 (120I1)
    {F8_3,    15,   0, CHECKED},                            // 11 (15F8.3)
    {F8_3,    15,   0, CHECKED},                            // 12 (15F8.3)
    {F8_3,    15,   0, CHECKED},                            // 13 (15F8.3)
    {I3,      40,   0, CHECKED},                            // 14 (40I3)
    {I1,     120,   0, CHECKED},                            // 15 (120I1)
    {F8_3,    15,   0, CHECKED},                            // 16 (15F8.3)
    {F8_3,    15,   0, CHECKED},                            // 17 (15F8.3)
    {F8_3,    15,   0, CHECKED},                            // 18 (15F8.3)
    {I3,      40,   0, CHECKED},                            // 19 (40I3)
    {I1,     120,   0, CHECKED},                            // 20 (120I1)
    {F8_3,    15,   0, CHECKED},                            // 21 (15F8.3)
    {F8_3,    15,   0, CHECKED},                            // 22 (15F8.3)
    {I3,      40,   0, CHECKED},                            // 23 (40I3)
    {I1,     120,   0, CHECKED},                            // 24 (120I1)
    {F8_3,    15,   0, CHECKED},                            // 25 (15F8.3)
    {F8_3,    15,   0, CHECKED},                            // 26 (15F8.3)
    {I3,      40,   0, CHECKED},                            // 27 (40I3)
    {I1,     120,   0, CHECKED},                            // 28 (120I1)
    {F8_3,    15,   0, CHECKED},                            // 29 (15F8.3)
    {F8_3,    15,   0, CHECKED},                            // 30 (15F8.3)
    {I3,      40,   0, CHECKED},                            // 31 (40I3)
    {I1,     120,   0, CHECKED},                            // 32 (120I1)
    {F8_3,    15,   0, CHECKED},                            // 33 (15F8.3)
    {I3,      40,   0, CHECKED},                            // 34 (40I3)
    {I3,      40,   0, CHECKED},                            // 35 (40I3)
    {I3,      40,   0, CHECKED},                            // 36 (40I3)
    {F11_6,   10,   0, CHECKED},                            // 37 (10F11.6)
    {F11_6,   10,   0, CHECKED},                            // 38 (10F11.6)
    {F11_6,   10,   0, CHECKED},                            // 39 (10F11.6)
    {F20_12,   6,   0, CHECKED},                            // 40 (6F20.12)
    {I1,     120, 120, GroupStorage::VALUE_FLAGS},          // 41 (120I1)
    {F11_6,   10,   0, CHECKED},                            // 42 (10F11.6)
    {F8_3,    15,   0, CHECKED},                            // 43 (15F8.3)
    {I3,      40,   0, CHECKED},                            // 44 (40I3)
    {I1,     120,   0, CHECKED},                            // 45 (120I1)
    {F8_3,    15,   0, CHECKED},                            // 46 (15F8.3)
    {F8_3,    15,   0, CHECKED},                            // 47 (15F8.3)
    {I3,      40,   0, CHECKED},                            // 48 (40I3)
    {I1,     120,   0, CHECKED},                            // 49 (120I1)
    {F8_3,    15,   0, CHECKED},                            // 50 (15F8.3)
    {F8_3,    15,   0, CHECKED},                            // 51 (15F8.3)
    {F8_3,    15,   0, CHECKED},                            // 52 (15F8.3)
    {F8_3,    15,   0, CHECKED},                            // 53 (15F8.3)
    {A1,     120, 120, GroupStorage::QUALIFYING_LETTERS},   // 54 (120A1)
    {A1,     120, 120, GroupStorage::DESCRIPTIVE_LETTERS},  // 55 (120A1)
    {A1,     120,   0, CHECKED},                            // 56 (120A1)
    {F11_6,   10,   0, CHECKED},                            // 57 (10F11.6)
    {F8_3,    15,   0, CHECKED},                            // 58 (15F8.3)
    {F8_3,    15,   0, CHECKED},                            // 59 (15F8.3)
    {F8_3,    15,   0, CHECKED},                            // 60 (15F8.3)
  }}};
}();
// clang-format on

// The one group of `layouts` whose values go to `storage`, or 0 when there is none or more than one.
template <int COUNT>
constexpr int group_kept_in(const OneBased<GroupLayout, COUNT>& layouts, GroupStorage storage) {
  int found = 0;
  for (int k = 1; k <= COUNT; ++k) {
    if (layouts[k].storage != storage) continue;
    if (found != 0) return 0;
    found = k;
  }
  return found;
}
constexpr int group_kept_in(GroupStorage storage) { return group_kept_in(GROUP_LAYOUTS, storage); }

// How many values the record keeps of the group whose values go to `storage`, in the older layout.
constexpr int kept_capacity(GroupStorage storage) { return GROUP_LAYOUTS[group_kept_in(storage)].capacity; }

// Whether every layout fits a line, and every kept group's values fit the kind of array the record keeps them in.
constexpr bool layout_fits_the_record(const GroupLayout& layout) {
  const FieldKind kind = layout.field.kind;
  if (layout.values_per_line < 1 || layout.values_per_line * layout.field.width > LINE_COLUMNS) return false;
  if (kind == FieldKind::INTEGER && layout.field.width > 4) return false;  // a row of integers holds 16-bit values
  const bool real = kind == FieldKind::FIXED || kind == FieldKind::EXPONENT;
  switch (layout.storage) {
    case GroupStorage::CONSTANTS:
    case GroupStorage::SCALED_VALUES:
      return real;
    case GroupStorage::TIMESTAMP_DIGITS:
      return kind == FieldKind::HEX;
    case GroupStorage::VALUE_FLAGS:
      return kind == FieldKind::INTEGER;
    case GroupStorage::TEXT:
    case GroupStorage::PREFACE:
    case GroupStorage::QUALIFYING_LETTERS:
    case GroupStorage::DESCRIPTIVE_LETTERS:
      // one line of text kept whole, one field to a line or one character to a field
      return kind == FieldKind::TEXT && layout.values_per_line * layout.field.width == LINE_COLUMNS;
    case GroupStorage::CHECKED_ONLY:
      return true;
  }
  return false;
}

template <int COUNT>
constexpr bool layouts_fit_the_record(const OneBased<GroupLayout, COUNT>& layouts) {
  for (int k = 1; k <= COUNT; ++k) {
    if (!layout_fits_the_record(layouts[k])) return false;
  }
  return true;
}

static_assert(layouts_fit_the_record(GROUP_LAYOUTS) && layouts_fit_the_record(SAO4_GROUP_LAYOUTS));
static_assert(group_kept_in(GroupStorage::CONSTANTS) == 1 && group_kept_in(GroupStorage::TEXT) == 2 &&
              group_kept_in(GroupStorage::TIMESTAMP_DIGITS) == 3 && group_kept_in(GroupStorage::SCALED_VALUES) == 4 &&
              group_kept_in(GroupStorage::VALUE_FLAGS) == 41);
// An SAO 4 record keeps its constants, scaled values and flags where an older record keeps them, as many of them.
static_assert(group_kept_in(SAO4_GROUP_LAYOUTS, GroupStorage::CONSTANTS) == 1 &&
              group_kept_in(SAO4_GROUP_LAYOUTS, GroupStorage::TEXT) == 2 &&
              group_kept_in(SAO4_GROUP_LAYOUTS, GroupStorage::PREFACE) == 3 &&
              group_kept_in(SAO4_GROUP_LAYOUTS, GroupStorage::SCALED_VALUES) == 4 &&
              group_kept_in(SAO4_GROUP_LAYOUTS, GroupStorage::VALUE_FLAGS) == 41 &&
              group_kept_in(SAO4_GROUP_LAYOUTS, GroupStorage::QUALIFYING_LETTERS) == 54 &&
              group_kept_in(SAO4_GROUP_LAYOUTS, GroupStorage::DESCRIPTIVE_LETTERS) == 55);
static_assert(SAO4_GROUP_LAYOUTS[1].capacity == GROUP_LAYOUTS[1].capacity &&
              SAO4_GROUP_LAYOUTS[4].capacity == GROUP_LAYOUTS[4].capacity &&
              SAO4_GROUP_LAYOUTS[41].capacity == GROUP_LAYOUTS[41].capacity);

// The preface of an SAO 4 group 3: the version indicator in columns 1-2 (two capital letters: FF, FE, AA), then the
// year (3-6), the day of the year (7-9), the month (10-11), the day of the month (12-13), the hour (14-15), the
// minute (16-17) and the second (18-19), all decimal digits.
inline constexpr int PREFACE_COLUMNS = 19;

// Whether `line` begins with a preface: two capital letters, then seventeen digits.
[[nodiscard]] constexpr bool begins_with_preface(std::string_view line) {
  if (line.size() < static_cast<std::size_t>(PREFACE_COLUMNS)) return false;
  for (int i = 0; i < PREFACE_COLUMNS; ++i) {
    const char c = line[static_cast<std::size_t>(i)];
    if (i < 2 ? !(c >= 'A' && c <= 'Z') : !(c >= '0' && c <= '9')) return false;
  }
  return true;
}

// The characters of a group of letters that the record keeps: those of its first line.
inline constexpr int LETTER_COLUMNS = LINE_COLUMNS;

struct IonogramRecord {
  RecordFormat format = RecordFormat::OLDER;  // the layout that the last read found
  OneBased<std::int16_t, INDEX_ENTRIES> group_index{};
  OneBased<float, kept_capacity(GroupStorage::CONSTANTS)> constants{};                       // group 1
  std::array<char, kept_capacity(GroupStorage::TEXT)> group2_text{};                         // group 2, as on its line
  OneBased<std::int16_t, kept_capacity(GroupStorage::TIMESTAMP_DIGITS)> timestamp_digits{};  // older group 3: 0..15
  std::array<char, LINE_COLUMNS> preface{};  // SAO 4 group 3's first line, as it stands
  OneBased<float, kept_capacity(GroupStorage::SCALED_VALUES)> scaled_values{};     // group 4
  OneBased<std::int16_t, kept_capacity(GroupStorage::VALUE_FLAGS)> value_flags{};  // group 41
  // SAO 4 groups 54 and 55: characters 1 .. count of each are this record's; none of an older record.
  OneBased<char, LETTER_COLUMNS> qualifying_letters{};
  OneBased<char, LETTER_COLUMNS> descriptive_letters{};
  int qualifying_count = 0;
  int descriptive_count = 0;
};

// The group 2 text is one A120 field, a whole line.
static_assert(GROUP_LAYOUTS[2].field.width == kept_capacity(GroupStorage::TEXT) &&
              kept_capacity(GroupStorage::TEXT) == LINE_COLUMNS);
inline constexpr int GROUP2_TEXT_COLUMNS = kept_capacity(GroupStorage::TEXT);

}  // namespace ionomonth
