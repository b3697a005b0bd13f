// One scaled ionogram record: the index of group sizes, the layout of data groups 1..42, and the values of the groups
// that the month's processing reads.
//
// The record keeps the index (all 80 entries), the constants (group 1), the text of group 2, the time stamp digits
// (group 3), the scaled values (group 4) and the value flags (group 41), each up to the capacity of its group. Every
// other group is read and checked field by field, so that a field its descriptor cannot take stops the run just as
// in a kept group, but its values are not converted and not kept: nothing after the reader uses them.
//
// The record is never cleared between soundings: a group that a record lacks, or fills less far than an earlier
// record did, keeps the earlier values. At the start every element is zero. Groups, and the arrays that the month's
// processing reads by position, are counted from 1 (store/one_based.h), as the record layout counts them.
#pragma once

#include <array>
#include <cstdint>

#include "fields/input_fields.h"
#include "store/one_based.h"

namespace ionomonth {

inline constexpr int INDEX_ENTRIES = 80;
inline constexpr int GROUP_COUNT = 42;
// Columns of a record line that can hold data; the widest layouts fill them exactly.
inline constexpr int RECORD_LINE_COLUMNS = 120;

// Where a group's values go.
enum class GroupStorage : std::uint8_t {
  CONSTANTS,
  TEXT,
  TIMESTAMP_DIGITS,
  SCALED_VALUES,
  VALUE_FLAGS,
  CHECKED_ONLY,  // read and checked, then dropped: nothing reads the group
};

// A group's line layout: `values_per_line` fields of `field` to a line, e.g. "(15F8.3)" is 15 of F8.3; group 2 is
// one field of A120 on its one line.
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
inline constexpr FieldDescriptor E9_4E1{FieldKind::EXPONENT, 9, 4, 1};
inline constexpr FieldDescriptor Z1{FieldKind::HEX, 1};
inline constexpr FieldDescriptor A120{FieldKind::TEXT, 120};
}  // namespace layout_fields

// Entry k is group k (1..42), after the unused entry 0. The input format fixes every layout and capacity.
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
// clang-format on

// The one group whose values go to `storage`, or 0 when there is none or more than one.
constexpr int group_kept_in(GroupStorage storage) {
  int found = 0;
  for (int k = 1; k <= GROUP_COUNT; ++k) {
    if (GROUP_LAYOUTS[k].storage != storage) continue;
    if (found != 0) return 0;
    found = k;
  }
  return found;
}

// How many values the record keeps of the group whose values go to `storage`.
constexpr int kept_capacity(GroupStorage storage) { return GROUP_LAYOUTS[group_kept_in(storage)].capacity; }

// Whether every layout fits a line, and every kept group's values fit the kind of array the record keeps them in.
constexpr bool layouts_fit_the_record() {
  for (int k = 1; k <= GROUP_COUNT; ++k) {
    const GroupLayout& layout = GROUP_LAYOUTS[k];
    const FieldKind kind = layout.field.kind;
    if (layout.values_per_line < 1 || layout.values_per_line * layout.field.width > RECORD_LINE_COLUMNS) return false;
    if (kind == FieldKind::INTEGER && layout.field.width > 4) return false;  // a row of integers holds 16-bit values
    const bool real = kind == FieldKind::FIXED || kind == FieldKind::EXPONENT;
    switch (layout.storage) {
      case GroupStorage::CONSTANTS:
      case GroupStorage::SCALED_VALUES:
        if (!real) return false;
        break;
      case GroupStorage::TIMESTAMP_DIGITS:
        if (kind != FieldKind::HEX) return false;
        break;
      case GroupStorage::VALUE_FLAGS:
        if (kind != FieldKind::INTEGER) return false;
        break;
      case GroupStorage::TEXT:
        if (kind != FieldKind::TEXT || layout.values_per_line != 1) return false;
        break;
      case GroupStorage::CHECKED_ONLY:
        if (kind == FieldKind::TEXT) return false;
        break;
    }
  }
  return true;
}

static_assert(layouts_fit_the_record());
static_assert(group_kept_in(GroupStorage::CONSTANTS) == 1 && group_kept_in(GroupStorage::TEXT) == 2 &&
              group_kept_in(GroupStorage::TIMESTAMP_DIGITS) == 3 && group_kept_in(GroupStorage::SCALED_VALUES) == 4 &&
              group_kept_in(GroupStorage::VALUE_FLAGS) == 41);

struct IonogramRecord {
  OneBased<std::int16_t, INDEX_ENTRIES> group_index{};
  OneBased<float, kept_capacity(GroupStorage::CONSTANTS)> constants{};                       // group 1
  std::array<char, kept_capacity(GroupStorage::TEXT)> group2_text{};                         // group 2, as on its line
  OneBased<std::int16_t, kept_capacity(GroupStorage::TIMESTAMP_DIGITS)> timestamp_digits{};  // group 3: 0..15
  OneBased<float, kept_capacity(GroupStorage::SCALED_VALUES)> scaled_values{};               // group 4
  OneBased<std::int16_t, kept_capacity(GroupStorage::VALUE_FLAGS)> value_flags{};            // group 41
};

// The group 2 text is one A120 field, a whole line.
static_assert(GROUP_LAYOUTS[2].field.width == kept_capacity(GroupStorage::TEXT) &&
              kept_capacity(GroupStorage::TEXT) == RECORD_LINE_COLUMNS);
inline constexpr int GROUP2_TEXT_COLUMNS = kept_capacity(GroupStorage::TEXT);

}  // namespace ionomonth
