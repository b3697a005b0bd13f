#include "fields/input_rows.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "fields/powers_of_ten.h"

namespace ionomonth {
namespace {

constexpr int ROW_COLUMNS = 120;

// A row is checked several columns at a time, each column a lane of its own. With the vector extension of GCC and
// Clang the lanes are sixteen bytes that arithmetic and comparisons act on at once, compiled to the machine's vector
// instructions (SSE2 on every x86-64); elsewhere, or when IONOMONTH_SCALAR is defined, a lane is one plain byte and
// the same rules run a column at a time. A comparison gives all ones in a lane where it holds and zero where it does
// not. Lanes are single bytes and no wider value is ever read from them, so the byte order of the machine does not
// matter.
#if defined(__GNUC__) && !defined(IONOMONTH_SCALAR)
constexpr int LANES = 16;
using Lanes = std::uint8_t __attribute__((vector_size(LANES)));

Lanes equal(Lanes lanes, std::uint8_t c) { return (Lanes)(lanes == c); }
Lanes below(Lanes lanes, std::uint8_t limit) { return (Lanes)(lanes < limit); }
Lanes less(Lanes lanes, std::uint8_t c) { return lanes - c; }

bool any_lane(Lanes lanes) {
  std::uint64_t halves[2];
  std::memcpy(halves, &lanes, sizeof halves);
  return (halves[0] | halves[1]) != 0;
}
#else
constexpr int LANES = 1;
struct Lanes {
  std::uint8_t bits;
};

constexpr Lanes mask(bool condition) { return {static_cast<std::uint8_t>(condition ? 0xFF : 0)}; }
constexpr Lanes operator&(Lanes a, Lanes b) { return {static_cast<std::uint8_t>(a.bits & b.bits)}; }
constexpr Lanes operator|(Lanes a, Lanes b) { return {static_cast<std::uint8_t>(a.bits | b.bits)}; }
constexpr Lanes operator~(Lanes a) { return {static_cast<std::uint8_t>(~a.bits)}; }
constexpr Lanes& operator|=(Lanes& a, Lanes b) { return a = a | b; }

Lanes equal(Lanes lanes, std::uint8_t c) { return mask(lanes.bits == c); }
Lanes below(Lanes lanes, std::uint8_t limit) { return mask(lanes.bits < limit); }
Lanes less(Lanes lanes, std::uint8_t c) { return {static_cast<std::uint8_t>(lanes.bits - c)}; }

bool any_lane(Lanes lanes) { return lanes.bits != 0; }
#endif

template <typename Element>
Lanes load(const Element* from) {
  Lanes lanes;
  std::memcpy(&lanes, from, sizeof lanes);
  return lanes;
}

// Copies the first `count` values read. A row of FULL fields, the common case, is copied with a fixed size that the
// compiler writes out in place.
template <int FULL, typename Value>
void copy_values(Value* to, const Value* read, int count) {
  if (count == FULL) {
    std::memcpy(to, read, FULL * sizeof read[0]);
  } else {
    std::memcpy(to, read, static_cast<std::size_t>(count) * sizeof read[0]);
  }
}

// A row copied so that its checks run over a fixed number of whole lanes: the columns of the row's fields, then
// blanks, which is how a field cut by the end of the line reads. Blanks stand before the first column and after the
// last too, so that each column can be compared with the columns around it.
class RowBuffer {
 public:
  static constexpr int COLUMNS = 128;  // ROW_COLUMNS rounded up to whole vectors of lanes
  static constexpr int MARGIN = 16;    // more than the widest field

  RowBuffer(std::string_view line, int row_columns) : checked_columns_((row_columns + LANES - 1) / LANES * LANES) {
    const std::size_t kept = std::min(line.size(), static_cast<std::size_t>(row_columns));
    std::uint8_t* row = text_ + MARGIN;
    std::memset(text_, ' ', MARGIN);
    // Copies of fixed size, which the compiler writes out in place, wherever it can.
    if (kept == ROW_COLUMNS) {
      std::memcpy(row, line.data(), ROW_COLUMNS);
      std::memset(row + ROW_COLUMNS, ' ', COLUMNS + MARGIN - ROW_COLUMNS);
    } else {
      std::memset(row, ' ', COLUMNS + MARGIN);
      std::memcpy(row, line.data(), kept);
    }
  }

  // The lanes from column `i` of the row (counted from 0); `i` may reach MARGIN columns before the row.
  [[nodiscard]] Lanes at(int i) const { return load(text_ + MARGIN + i); }
  [[nodiscard]] std::uint8_t column(int i) const { return text_[MARGIN + i]; }
  // The row's columns rounded up to whole lanes: those past them are blanks, which fit every shape.
  [[nodiscard]] int checked_columns() const { return checked_columns_; }

 private:
  int checked_columns_;
  alignas(16) std::uint8_t text_[MARGIN + COLUMNS + MARGIN];
};

constexpr std::uint8_t ALL = 0xFF;

// The fields that a row may hold for its checks to pass without reading them one by one. A field is blank, or
// blanks and then, up to its last column, a run of characters: a sign may only open the run, and no blank may stand
// in it. In an integer field the sign must be followed by a digit, and the run is otherwise digits. In a real field
// the run is otherwise digits and at most one point, and may be a lone sign or point; AT_POINT_COLUMN allows the
// point only where the descriptor puts it, which needs no search for a second point in the field. Every such field
// is one that the single-field routines read, so a row that passes is a row without an error; the others are read
// field by field.
enum class RowShape : std::uint8_t { INTEGERS, REALS_AT_POINT_COLUMN, REALS_WITH_POINT_ANYWHERE };

// Where the columns of a row of fields WIDTH wide stand in their fields: not the first, not the last, not the point
// column of the descriptor (POINT_COLUMN in each field, counted from 0), and at least s columns into the field.
template <int WIDTH, int POINT_COLUMN>
struct FieldColumns {
  std::uint8_t not_first[RowBuffer::COLUMNS];
  std::uint8_t not_last[RowBuffer::COLUMNS];
  std::uint8_t not_point_column[RowBuffer::COLUMNS];
  std::uint8_t past[std::size_t{WIDTH}][RowBuffer::COLUMNS];

  constexpr FieldColumns() : not_first(), not_last(), not_point_column(), past() {
    for (int i = 0; i < RowBuffer::COLUMNS; ++i) {
      const int k = i % WIDTH;
      not_first[i] = k > 0 ? ALL : 0;
      not_last[i] = k < WIDTH - 1 ? ALL : 0;
      not_point_column[i] = k != POINT_COLUMN ? ALL : 0;
      for (int s = 0; s < WIDTH; ++s) past[s][i] = k >= s ? ALL : 0;
    }
  }
};

// The columns of a row that do not fit a shape: all ones in each column that breaks a rule of it. Every rule looks
// only at columns of the same field, so a field without such a column has the shape.
using Misfits = std::uint8_t[RowBuffer::COLUMNS];

// Checks every column of `row` against SHAPE, for fields WIDTH wide with their point, in a real field, at
// POINT_COLUMN. True when every field of the row has the shape; otherwise, when `misfits` is given, it is filled for
// the row's columns.
template <int WIDTH, int POINT_COLUMN, RowShape SHAPE>
bool row_has_shape(const RowBuffer& row, std::uint8_t* misfits) {
  static constexpr FieldColumns<WIDTH, POINT_COLUMN> FIELD_COLUMNS;
  Lanes any{};
  for (int i = 0; i < row.checked_columns(); i += LANES) {
    const Lanes c = row.at(i);
    const Lanes blank = equal(c, ' ');
    const Lanes sign = equal(c, '-') | equal(c, '+');
    Lanes allowed = blank | sign | below(less(c, '0'), 10);
    Lanes misfit{};
    if constexpr (WIDTH > 1) {
      const Lanes after_run_start = ~equal(row.at(i - 1), ' ') & load(FIELD_COLUMNS.not_first + i);
      misfit |= (blank | sign) & after_run_start;
    }
    if constexpr (SHAPE == RowShape::INTEGERS) {
      misfit |= sign & ~(below(less(row.at(i + 1), '0'), 10) & load(FIELD_COLUMNS.not_last + i));
    } else {
      const Lanes point = equal(c, '.');
      allowed = allowed | point;
      if constexpr (SHAPE == RowShape::REALS_AT_POINT_COLUMN) {
        misfit |= point & load(FIELD_COLUMNS.not_point_column + i);
      } else {
        for (int s = 1; s < WIDTH; ++s) misfit |= point & equal(row.at(i - s), '.') & load(FIELD_COLUMNS.past[s] + i);
      }
    }
    misfit |= ~allowed;
    if (misfits != nullptr) std::memcpy(misfits + i, &misfit, sizeof misfit);
    any |= misfit;
  }
  return !any_lane(any);
}

bool field_misfits(const Misfits& misfits, int j, int width) {
  std::uint8_t any = 0;
  for (int k = 0; k < width; ++k) any |= misfits[j * width + k];
  return any != 0;
}

// The verdict on a row whose misfits are known: the fields that misfit are read, in order, by `read_field(j)`, which
// returns the single-field routine's status; the others have the shape, so they can be read. The misfits are looked
// through eight columns at a time, since most rows have one or two odd fields at most.
template <typename ReadField>
RowResult settle_misfits(const Misfits& misfits, int width, int count, ReadField read_field) {
  constexpr int WORD = 8;
  int settled = -1;  // the last field read
  for (int first = 0; first < count * width; first += WORD) {
    std::uint64_t word = 0;
    std::memcpy(&word, misfits + first, WORD);
    if (word == 0) continue;
    for (int i = first; i < first + WORD; ++i) {
      const int j = i / width;
      if (misfits[i] == 0 || j <= settled || j >= count) continue;
      settled = j;
      if (const FieldStatus status = read_field(j); status != FieldStatus::OK) return {j, status};
    }
  }
  return {count, FieldStatus::OK};
}

template <int WIDTH>
RowResult check_integer_row_fast(std::string_view line, int count) {
  const RowBuffer row(line, count * WIDTH);
  Misfits misfits;
  if (row_has_shape<WIDTH, -1, RowShape::INTEGERS>(row, misfits)) return {count, FieldStatus::OK};
  return settle_misfits(misfits, WIDTH, count, [&](int j) {
    std::int32_t value = 0;
    return read_integer_field(field_columns(line, j * WIDTH + 1, WIDTH), value);
  });
}

// The powers of ten of the columns of an integer field, the last column's first.
constexpr int COLUMN_WEIGHTS[] = {1, 10, 100, 1000};

// Integer fields: those of the shape above read positionally, blanks and the sign as leading zeros, and a minus
// sign negates; any other field is read by the single-field routine. On failure values[fields_read ..] are left
// alone.
template <int WIDTH>
RowResult read_integer_row_fast(std::string_view line, int count, std::int16_t* values) {
  const RowBuffer row(line, count * WIDTH);
  Misfits misfits;
  const bool all_fit = row_has_shape<WIDTH, -1, RowShape::INTEGERS>(row, misfits);
  std::int16_t read[MAX_ROW_FIELDS];
  RowResult result{count, FieldStatus::OK};
  for (int j = 0; j < count; ++j) {
    if (!all_fit && field_misfits(misfits, j, WIDTH)) {
      std::int32_t value = 0;
      const FieldStatus status = read_integer_field(field_columns(line, j * WIDTH + 1, WIDTH), value);
      if (status != FieldStatus::OK) {
        result = {j, status};
        break;
      }
      read[j] = static_cast<std::int16_t>(value);
      continue;
    }
    // Without branches: which columns hold digits differs from field to field.
    int value = 0;
    bool negative = false;
    for (int k = 0; k < WIDTH; ++k) {
      const std::uint8_t c = row.column(j * WIDTH + k);
      const auto digit = static_cast<unsigned>(c - '0');
      value += static_cast<int>(digit < 10 ? digit : 0) * COLUMN_WEIGHTS[WIDTH - 1 - k];
      negative |= c == '-';
    }
    read[j] = static_cast<std::int16_t>(negative ? -value : value);
  }
  copy_values<ROW_COLUMNS / WIDTH>(values, read, result.fields_read);
  return result;
}

template <int WIDTH, int DECIMALS>
RowResult check_real_row_fast(std::string_view line, int count) {
  constexpr int POINT_COLUMN = WIDTH - DECIMALS - 1;
  const RowBuffer row(line, count * WIDTH);
  if (row_has_shape<WIDTH, POINT_COLUMN, RowShape::REALS_AT_POINT_COLUMN>(row, nullptr)) {
    return {count, FieldStatus::OK};
  }
  Misfits misfits;
  if (row_has_shape<WIDTH, POINT_COLUMN, RowShape::REALS_WITH_POINT_ANYWHERE>(row, misfits)) {
    return {count, FieldStatus::OK};
  }
  return settle_misfits(misfits, WIDTH, count, [&](int j) {
    float value = 0.0f;
    return read_real_field(field_columns(line, j * WIDTH + 1, WIDTH), DECIMALS, value);
  });
}

// A real field of the shape above, the point anywhere or nowhere: the integer of its digits scaled by 10 to minus
// the number of digits after its point, or minus DECIMALS without a point, as the single-field routine reads it
// (scale_exactly rounds the same way). False for a field whose digits make too large an integer for one rounding.
template <int WIDTH, int DECIMALS>
bool read_real_of_shape(const RowBuffer& row, int j, float& value) {
  std::uint64_t digits = 0;
  int after_point = 0;
  bool point = false, negative = false;
  for (int k = 0; k < WIDTH; ++k) {
    const std::uint8_t c = row.column(j * WIDTH + k);
    const auto digit = static_cast<unsigned>(c - '0');
    if (digit < 10) {
      digits = digits * 10 + digit;
      after_point += point ? 1 : 0;
    }
    point = point || c == '.';
    negative = negative || c == '-';
  }
  float magnitude = 0.0f;
  if (digits != 0 && !scale_exactly(digits, point ? -after_point : -DECIMALS, magnitude)) return false;
  value = negative ? -magnitude : magnitude;
  return true;
}

// A real field of the shape above with its point where the descriptor puts it, as most are written: its other
// columns read positionally, blanks and the sign as leading zeros, and without branches, since which columns hold
// digits differs from field to field. Any other field as read_real_of_shape reads it.
template <int WIDTH, int DECIMALS>
bool read_real_at_point_column(const RowBuffer& row, int j, float& value) {
  constexpr int POINT_COLUMN = WIDTH - DECIMALS - 1;
  constexpr auto WEIGHTS = [] {
    std::array<std::uint64_t, std::size_t{WIDTH}> weights{};
    std::uint64_t power = 1;
    for (std::size_t k = WIDTH; k-- > 0;) {
      if (k == POINT_COLUMN) continue;
      weights[k] = power;
      power *= 10;
    }
    return weights;
  }();
  if (row.column(j * WIDTH + POINT_COLUMN) != '.') return read_real_of_shape<WIDTH, DECIMALS>(row, j, value);
  std::uint64_t digits = 0;
  bool negative = false;
  int column = j * WIDTH;
  for (const std::uint64_t weight : WEIGHTS) {
    const std::uint8_t c = row.column(column++);
    const auto digit = static_cast<unsigned>(c - '0');
    digits += (digit < 10 ? digit : 0) * weight;
    negative |= c == '-';
  }
  float magnitude = 0.0f;
  if (digits != 0 && !scale_exactly(digits, -DECIMALS, magnitude)) return false;
  value = negative ? -magnitude : magnitude;
  return true;
}

// Real fields: those of the shape above read as read_real_at_point_column says, any other field by the single-field
// routine. The cheaper check of the point's column comes first. On failure values[fields_read ..] are left alone.
template <int WIDTH, int DECIMALS>
RowResult read_real_row_fast(std::string_view line, int count, float* values) {
  static_assert(DECIMALS >= 0 && DECIMALS < WIDTH);
  constexpr int POINT_COLUMN = WIDTH - DECIMALS - 1;
  const RowBuffer row(line, count * WIDTH);
  Misfits misfits;
  const bool all_fit = row_has_shape<WIDTH, POINT_COLUMN, RowShape::REALS_AT_POINT_COLUMN>(row, nullptr) ||
                       row_has_shape<WIDTH, POINT_COLUMN, RowShape::REALS_WITH_POINT_ANYWHERE>(row, misfits);
  float read[MAX_ROW_FIELDS];
  RowResult result{count, FieldStatus::OK};
  for (int j = 0; j < count; ++j) {
    if ((all_fit || !field_misfits(misfits, j, WIDTH)) &&
        read_real_at_point_column<WIDTH, DECIMALS>(row, j, read[j])) {
      continue;
    }
    const FieldStatus status = read_real_field(field_columns(line, j * WIDTH + 1, WIDTH), DECIMALS, read[j]);
    if (status != FieldStatus::OK) {
      result = {j, status};
      break;
    }
  }
  copy_values<ROW_COLUMNS / WIDTH>(values, read, result.fields_read);
  return result;
}

// The value of a Z1 column: 0 .. 15, a blank 0, and NOT_HEX for any other character.
constexpr std::uint8_t NOT_HEX = 0x80;

constexpr std::array<std::uint8_t, 256> make_hex_values() {
  std::array<std::uint8_t, 256> hex{};
  for (std::size_t c = 0; c < hex.size(); ++c) hex[c] = NOT_HEX;
  for (std::size_t d = 0; d <= 9; ++d) hex['0' + d] = static_cast<std::uint8_t>(d);
  for (std::size_t d = 0; d < 6; ++d) {
    hex['A' + d] = static_cast<std::uint8_t>(10 + d);
    hex['a' + d] = static_cast<std::uint8_t>(10 + d);
  }
  hex[' '] = 0;
  return hex;
}

constexpr std::array<std::uint8_t, 256> HEX_VALUES = make_hex_values();

bool read_hex_digit_row_fast(std::string_view line, int count, std::int16_t* values) {
  if (line.size() < static_cast<std::size_t>(count)) return false;
  std::int16_t read[MAX_ROW_FIELDS];
  unsigned rejected = 0;
  const char* digits = line.data();
  for (int j = 0; j < count; ++j) {
    const unsigned value = HEX_VALUES[static_cast<unsigned char>(digits[j])];
    rejected |= value & NOT_HEX;
    read[j] = static_cast<std::int16_t>(value);
  }
  if (rejected != 0) return false;
  copy_values<MAX_ROW_FIELDS>(values, read, count);
  return true;
}

// Field by field through the single-field routines: the rows that the fast paths leave, and the first field that
// cannot be read.
RowResult read_integer_row_by_field(std::string_view line, int width, int count, std::int16_t* values) {
  for (int j = 0; j < count; ++j) {
    std::int32_t value = 0;
    const FieldStatus status = read_integer_field(field_columns(line, j * width + 1, width), value);
    if (status != FieldStatus::OK) return {j, status};
    values[j] = static_cast<std::int16_t>(value);
  }
  return {count, FieldStatus::OK};
}

RowResult read_real_row_by_field(std::string_view line, int width, int decimals, int count, float* values) {
  for (int j = 0; j < count; ++j) {
    const FieldStatus status = read_real_field(field_columns(line, j * width + 1, width), decimals, values[j]);
    if (status != FieldStatus::OK) return {j, status};
  }
  return {count, FieldStatus::OK};
}

RowResult read_hex_digit_row_by_field(std::string_view line, int count, std::int16_t* values) {
  for (int j = 0; j < count; ++j) {
    const FieldStatus status = read_hex_digit_field(field_columns(line, j + 1, 1), values[j]);
    if (status != FieldStatus::OK) return {j, status};
  }
  return {count, FieldStatus::OK};
}

// The real descriptors of the record layouts, each with paths of its own.
struct RealRowPath {
  int width;
  int decimals;
  RowResult (*read)(std::string_view line, int count, float* values);
  RowResult (*check)(std::string_view line, int count);
};

constexpr RealRowPath REAL_ROW_PATHS[] = {
    {6, 3, read_real_row_fast<6, 3>, check_real_row_fast<6, 3>},
    {7, 3, read_real_row_fast<7, 3>, check_real_row_fast<7, 3>},
    {8, 3, read_real_row_fast<8, 3>, check_real_row_fast<8, 3>},
    {9, 4, read_real_row_fast<9, 4>, check_real_row_fast<9, 4>},
};

const RealRowPath* real_row_path(int width, int decimals) {
  for (const RealRowPath& path : REAL_ROW_PATHS) {
    if (path.width == width && path.decimals == decimals) return &path;
  }
  return nullptr;
}

}  // namespace

// The widths of the record layouts have paths of their own; any other width reads field by field.
RowResult read_integer_row(std::string_view line, int width, int count, std::int16_t* values) noexcept {
  switch (width) {
    case 1:
      return read_integer_row_fast<1>(line, count, values);
    case 2:
      return read_integer_row_fast<2>(line, count, values);
    case 3:
      return read_integer_row_fast<3>(line, count, values);
    default:
      return read_integer_row_by_field(line, width, count, values);
  }
}

RowResult read_real_row(std::string_view line, int width, int decimals, int count, float* values) noexcept {
  const RealRowPath* path = real_row_path(width, decimals);
  if (path != nullptr) return path->read(line, count, values);
  return read_real_row_by_field(line, width, decimals, count, values);
}

RowResult check_integer_row(std::string_view line, int width, int count) noexcept {
  switch (width) {
    case 1:
      return check_integer_row_fast<1>(line, count);
    case 2:
      return check_integer_row_fast<2>(line, count);
    case 3:
      return check_integer_row_fast<3>(line, count);
    default: {
      std::int16_t scratch[MAX_ROW_FIELDS];
      return read_integer_row_by_field(line, width, count, scratch);
    }
  }
}

RowResult check_real_row(std::string_view line, int width, int decimals, int count) noexcept {
  const RealRowPath* path = real_row_path(width, decimals);
  if (path != nullptr) return path->check(line, count);
  float scratch[MAX_ROW_FIELDS];
  return read_real_row_by_field(line, width, decimals, count, scratch);
}

RowResult read_hex_digit_row(std::string_view line, int count, std::int16_t* values) noexcept {
  if (read_hex_digit_row_fast(line, count, values)) return {count, FieldStatus::OK};
  return read_hex_digit_row_by_field(line, count, values);
}

}  // namespace ionomonth
