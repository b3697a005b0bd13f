/*
 * Tabulates how the data groups of a record are laid out on their lines and where their values are
 * stored. Each row joins a field descriptor with the number of fields to a line, the number of
 * values, a store and a starting offset in that store. Rows that share a pool lie end to end, so
 * an offset is the sum of the value counts before it in that pool. Changing one count therefore
 * moves every later offset of the same pool.
 */
#include "reader/ionogram_record.h"

namespace ionomonth {
namespace {

// The descriptors give the kind of field, then its width in columns. Width times fields per line
// must stay within the 120 columns of a record line: 120 of I1, 60 of I2 and 40 of I3 each fill it
// exactly.
constexpr FieldDescriptor I1{FieldKind::INTEGER, 1};
constexpr FieldDescriptor I2{FieldKind::INTEGER, 2};
constexpr FieldDescriptor I3{FieldKind::INTEGER, 3};
// The third number is the count of decimals. Twenty of these fields fill a line, while sixteen of
// F7_3 take 112 columns and leave eight over.
constexpr FieldDescriptor F6_3{FieldKind::FIXED, 6, 3};
constexpr FieldDescriptor F7_3{FieldKind::FIXED, 7, 3};
constexpr FieldDescriptor F8_3{FieldKind::FIXED, 8, 3};
// Four decimals and one exponent digit in nine columns; thirteen to a line take 117 columns, and a
// fourteenth would need 126.
constexpr FieldDescriptor E9_4E1{FieldKind::EXPONENT, 9, 4, 1};
constexpr FieldDescriptor Z1{FieldKind::HEX, 1};
// One field is the whole line, so its row has 1 field to a line and counts 120 characters.
constexpr FieldDescriptor A120{FieldKind::TEXT, 120};

// Short names that keep the table's columns narrow. In the integer pool group 5 takes 20 values
// from 0, group 7 takes 400 from 20, and group 8 therefore starts at 420.
constexpr GroupStorage INT = GroupStorage::INTEGER_POOL;
// Offsets here are counted apart from those of the integer pool: group 6 takes 16 values from 0,
// so group 11 starts at 16 and group 16 at 416.
constexpr GroupStorage REAL = GroupStorage::REAL_POOL;

}  // namespace

// clang-format off
const std::array<GroupLayout, GROUP_COUNT + 1> GROUP_LAYOUTS = {{
    {I3, 0, 0, INT, 0},
    {F7_3,   16,   6, GroupStorage::CONSTANTS, 0},         // 1  (16F7.3)
    {A120,    1, 120, GroupStorage::TEXT, 0},              // 2  (A120)
    {Z1,    120,  60, GroupStorage::TIMESTAMP_DIGITS, 0},  // 3  (120Z1)
    {F8_3,   15,  45, GroupStorage::SCALED_VALUES, 0},     // 4  (15F8.3)
    {I2,     60,  20, INT,     0},                         // 5  (60I2)
    {F7_3,   16,  16, REAL,    0},                         // 6  (16F7.3)
    {I3,     40, 400, INT,    20},                         // 7  (40I3)
    {I3,     40, 400, INT,   420},                         // 8  (40I3)
    {I2,     60, 400, INT,   820},                         // 9  (60I2)
    {I1,    120, 400, INT,  1220},                         // 10 (120I1)
    {F6_3,   20, 400, REAL,   16},                         // 11 (20F6.3)
    {I3,     40, 150, INT,  1620},                         // 12 (40I3)
    {I3,     40, 150, INT,  1770},                         // 13 (40I3)
    {I2,     60, 150, INT,  1920},                         // 14 (60I2)
    {I1,    120, 150, INT,  2070},                         // 15 (120I1)
    {F6_3,   20, 150, REAL,  416},                         // 16 (20F6.3)
    {I3,     40, 150, INT,  2220},                         // 17 (40I3)
    {I3,     40, 150, INT,  2370},                         // 18 (40I3)
    {I2,     60, 150, INT,  2520},                         // 19 (60I2)
    {I1,    120, 150, INT,  2670},                         // 20 (120I1)
    {F6_3,   20, 150, REAL,  566},                         // 21 (20F6.3)
    {I3,     40, 400, INT,  2820},                         // 22 (40I3)
    {I2,     60, 400, INT,  3220},                         // 23 (60I2)
    {I1,    120, 400, INT,  3620},                         // 24 (120I1)
    {F6_3,   20, 400, REAL,  716},                         // 25 (20F6.3)
    {I3,     40, 150, INT,  4020},                         // 26 (40I3)
    {I2,     60, 150, INT,  4170},                         // 27 (60I2)
    {I1,    120, 150, INT,  4320},                         // 28 (120I1)
    {F6_3,   20, 150, REAL, 1116},                         // 29 (20F6.3)
    {I3,     40, 150, INT,  4470},                         // 30 (40I3)
    {I2,     60, 150, INT,  4620},                         // 31 (60I2)
    {I1,    120, 150, INT,  4770},                         // 32 (120I1)
    {F6_3,   20, 150, REAL, 1266},                         // 33 (20F6.3)
    {I2,     60,  20, INT,  4920},                         // 34 (60I2)
    {I2,     60,  20, INT,  4940},                         // 35 (60I2)
    {I2,     60,  20, INT,  4960},                         // 36 (60I2)
    {E9_4E1, 13,  20, REAL, 1416},                         // 37 (13E9.4E1)
    {E9_4E1, 13,  20, REAL, 1436},                         // 38 (13E9.4E1)
    {E9_4E1, 13,  20, REAL, 1456},                         // 39 (13E9.4E1)
    {E9_4E1, 13,  20, REAL, 1476},                         // 40 (13E9.4E1)
    {I1,    120, 120, GroupStorage::VALUE_FLAGS, 0},       // 41 (120I1)
    {E9_4E1, 13,  20, REAL, 1496},                         // 42 (13E9.4E1)
}};
// clang-format on

}  // namespace ionomonth
