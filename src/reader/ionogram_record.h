// One scaled ionogram record: the index of group sizes and the values of data groups 1..42, each kept up to the
// capacity of its group.
//
// The record is never cleared between soundings: a group that a record lacks, or fills less far than an earlier
// record did, keeps the earlier values. At the start every element is zero. Arrays that the month's processing reads
// by position are counted from 1 (element 0 unused), as the record layout counts them.
#pragma once

#include <array>
#include <cstdint>

#include "fields/input_fields.h"

namespace ionomonth {

inline constexpr int INDEX_ENTRIES = 80;
inline constexpr int GROUP_COUNT = 42;
inline constexpr int GROUP2_TEXT_COLUMNS = 120;

// Where a group's values are kept in the record.
enum class GroupStorage : std::uint8_t {
  CONSTANTS,
  TEXT,
  TIMESTAMP_DIGITS,
  SCALED_VALUES,
  VALUE_FLAGS,
  INTEGER_POOL,  // integer groups that nothing reads, side by side in integer_groups
  REAL_POOL,     // real groups that nothing reads, side by side in real_groups
};

// A group's line layout: `values_per_line` fields of `field` to a line, e.g. "(15F8.3)" is 15 of F8.3.
struct GroupLayout {
  FieldDescriptor field;
  int values_per_line;
  int capacity;  // GROUP_CAPACITY: how many of the group's values the record keeps
  GroupStorage storage;
  int pool_offset;  // first element in its pool, for the pooled groups
};

// Entry k is group k (1..42); entry 0 is unused.
extern const std::array<GroupLayout, GROUP_COUNT + 1> GROUP_LAYOUTS;

inline constexpr int INTEGER_POOL_SIZE = 4980;
inline constexpr int REAL_POOL_SIZE = 1516;

struct IonogramRecord {
  std::array<std::int16_t, INDEX_ENTRIES + 1> group_index{};
  std::array<float, 6 + 1> constants{};                       // group 1
  std::array<char, GROUP2_TEXT_COLUMNS> group2_text{};         // group 2, as it stands on its line
  std::array<std::int16_t, 60 + 1> timestamp_digits{};        // group 3: one hexadecimal digit each, 0..15
  std::array<float, 45 + 1> scaled_values{};                  // group 4
  std::array<std::int16_t, 120 + 1> value_flags{};            // group 41
  std::array<std::int16_t, INTEGER_POOL_SIZE> integer_groups{};
  std::array<float, REAL_POOL_SIZE> real_groups{};
};

}  // namespace ionomonth
