/*
 * Reads or checks rows of like fields, and blocks of such rows, with the same routines compiled
 * for two vector tiers. The public functions forward to a table of function pointers,
 * ROW_ROUTINES, which is bound to one tier at program start. Each entry enters a struct's
 * run<TIER>, which turns the width and decimals given at run time into template arguments. A
 * single row of another descriptor falls back to reading field by field, while a block of kept
 * rows reports that it took nothing. The hex digit row goes through no table.
 */
#include "fields/input_rows.h"

#include <algorithm>

#include "fields/block_rows.h"
#include "fields/row_routines.h"

namespace ionomonth {
namespace {

using block_rows::checked_rows_of;
using block_rows::kept_rows;
using block_rows::ReadIntegers;
using block_rows::ReadIntegersByField;
using block_rows::ReadReals;
using block_rows::ReadRealsByField;
using row_routines::read_integer_row_by_field;
using row_routines::read_real_row_by_field;
using row_routines::RowVerdict;

// The routines of single rows of one tier, by descriptor: every descriptor of the record layouts is checked a row at
// a time; those of the kept groups (I1 flags, I3 index, F7.3 constants, F8.3 values) are read a row at a time, and
// any other field by field.
template <VectorTier TIER>
struct Rows {
  using Row = row_routines::LineRow<TIER>;

  // The templates need the width as a constant, so the switch maps the run-time width to one.
  // Width 2 has a column routine for checking but not here, so reading I2 goes through the
  // default, with the same kind of verdict.
  static RowVerdict read_integer(std::string_view line, int width, int count, std::int16_t* values) {
    const Row row{line, count * width};
    switch (width) {
      case 1:
        return row_routines::read_integer_row<1, TIER>(row, count, values);
      case 3:
        return row_routines::read_integer_row<3, TIER>(row, count, values);
      default:
        return read_integer_row_by_field(line, width, count, values);
    }
  }

  static RowVerdict check_integer(std::string_view line, int width, int count) {
    const Row row{line, count * width};
    switch (width) {
      case 1:
        return row_routines::check_integer_row<1>(row, count);
      case 2:
        return row_routines::check_integer_row<2>(row, count);
      case 3:
        return row_routines::check_integer_row<3>(row, count);
      default: {
        // The by-field routine has to store what it reads, so a check gives it a scratch row and
        // drops the values. The row holds MAX_ROW_FIELDS values, which bounds the count a caller
        // may pass.
        std::int16_t scratch[MAX_ROW_FIELDS];
        return read_integer_row_by_field(line, width, count, scratch);
      }
    }
  }

  static RowVerdict read_real(std::string_view line, int width, int decimals, int count, float* values) {
    const Row row{line, count * width};
    // Both numbers must match, since the decimals are a template argument as well: F7.3 takes the
    // column routine, but a width of 7 with 2 decimals is read field by field.
    if (width == 7 && decimals == 3) return row_routines::read_real_row<7, 3>(row, count, values, count);
    if (width == 8 && decimals == 3) return row_routines::read_real_row<8, 3>(row, count, values, count);
    return read_real_row_by_field(line, width, decimals, count, values);
  }

  // The real descriptors of the record layouts: F6.3, F7.3, F8.3 and E9.4E1, and the F11.6 and F20.12 of SAO 4.
  static RowVerdict check_real(std::string_view line, int width, int decimals, int count) {
    const Row row{line, count * width};
    const auto is = [&](int w, int d) { return width == w && decimals == d; };
    if (is(6, 3)) return row_routines::check_real_row<6, 3>(row, count);
    if (is(7, 3)) return row_routines::check_real_row<7, 3>(row, count);
    if (is(8, 3)) return row_routines::check_real_row<8, 3>(row, count);
    if (is(9, 4)) return row_routines::check_real_row<9, 4>(row, count);
    if (is(11, 6)) return row_routines::check_real_row<11, 6>(row, count);
    if (is(20, 12)) return row_routines::check_real_row<20, 12>(row, count);
    float scratch[MAX_ROW_FIELDS];
    return read_real_row_by_field(line, width, decimals, count, scratch);
  }
};

// The routines of the RowRoutines table, each a struct with `run<TIER>`, so that one function compiled for the tier
// takes in the sorting of the columns and every rule after it, and for a group's rows the loop over them, whose
// constants are then built once.
struct ReadIntegerRow {
  template <VectorTier TIER>
  static RowResult run(std::string_view line, int width, int count, std::int16_t* values) {
    return Rows<TIER>::read_integer(line, width, count, values).result;
  }
};

// Takes the decimals beside the width, because the routine of a real row is chosen by the pair.
struct ReadRealRow {
  template <VectorTier TIER>
  static RowResult run(std::string_view line, int width, int decimals, int count, float* values) {
    return Rows<TIER>::read_real(line, width, decimals, count, values).result;
  }
};

// A check has no target: the result tells the caller how the row went, and no values come back.
struct CheckIntegerRow {
  template <VectorTier TIER>
  static RowResult run(std::string_view line, int width, int count) {
    return Rows<TIER>::check_integer(line, width, count).result;
  }
};

struct CheckRealRow {
  template <VectorTier TIER>
  static RowResult run(std::string_view line, int width, int decimals, int count) {
    return Rows<TIER>::check_real(line, width, decimals, count).result;
  }
};

struct IntegerRows {
  template <VectorTier TIER>
  static BlockRows run(std::string_view block, int width, int per_line, int values, int kept, std::int16_t* target) {
    // With nothing to keep, the rows are only checked and `target` is not touched. The group built
    // for the check has -1 where RealRows puts the decimals, which marks its fields as integers.
    if (kept == 0) {
      return checked_rows_of<TIER>({width, -1, per_line, values}, block, 0);
    }
    switch (width) {
      case 1:
        return kept_rows<ReadIntegers<1, TIER>>(block, width, per_line, values, kept, target);
      case 2:
        return kept_rows<ReadIntegersByField<2>>(block, width, per_line, values, kept, target);
      case 3:
        return kept_rows<ReadIntegers<3, TIER>>(block, width, per_line, values, kept, target);
      default:
        // No rows, no bytes and no nonblank row: the block is left unread for a width that has no
        // routine here, so a caller must not take this for progress.
        return {0, 0, -1};
    }
  }
};

struct RealRows {
  template <VectorTier TIER>
  static BlockRows run(std::string_view block, int width, int decimals, int per_line, int values, int kept,
                       float* target) {
    if (kept == 0) {
      return checked_rows_of<TIER>({width, decimals, per_line, values}, block, 0);
    }
    const auto is = [&](int w, int d) { return width == w && decimals == d; };
    if (is(7, 3)) return kept_rows<ReadReals<7, 3, TIER>>(block, width, per_line, values, kept, target);
    if (is(8, 3)) return kept_rows<ReadReals<8, 3, TIER>>(block, width, per_line, values, kept, target);
    // The descriptors from here on take no TIER: when their values are kept they are read field by
    // field in both tables, and only their checks differ by tier.
    if (is(6, 3)) return kept_rows<ReadRealsByField<6, 3>>(block, width, per_line, values, kept, target);
    if (is(9, 4)) return kept_rows<ReadRealsByField<9, 4>>(block, width, per_line, values, kept, target);
    if (is(11, 6)) return kept_rows<ReadRealsByField<11, 6>>(block, width, per_line, values, kept, target);
    if (is(20, 12)) return kept_rows<ReadRealsByField<20, 12>>(block, width, per_line, values, kept, target);
    return {0, 0, -1};
  }
};

// Checks several groups that follow one another in a block, in one call. The first group resumes
// at `first_value` and each later one starts at 0. The result holds the group and the value
// reached, with rows and bytes summed over all the groups passed, so that a caller can tell where
// checking stopped; when every group is finished, the group equals `count` and the value is 0.
struct CheckedGroups {
  template <VectorTier TIER>
  static GroupRows run(std::string_view block, const CheckedGroup* groups, int count, int first_value) {
    GroupRows done{0, first_value, {0, 0, -1}};
    while (done.group < count) {
      const CheckedGroup& group = groups[done.group];
      // Each group begins at the byte where the one before it ended, so the sum of bytes must be
      // up to date before the next turn.
      const BlockRows rows = checked_rows_of<TIER, true>(group, block.substr(done.rows.bytes), done.value);
      // The group counts its rows from its own start, so the index is shifted by the rows done
      // before it: with 3 rows done, its row 1 becomes row 4. This must come before the row count
      // grows. A group without a nonblank row, -1, leaves the earlier index standing.
      if (rows.last_nonblank >= 0) done.rows.last_nonblank = done.rows.rows + rows.last_nonblank;
      done.rows.rows += rows.rows;
      done.rows.bytes += rows.bytes;
      // Counts whole lines, so a short last line carries the value past the group's end: 25 values
      // at 10 per line take 3 rows and give 30, which is why the next test is for less and not for
      // equality.
      done.value += rows.rows * group.per_line;
      // An unfinished group ends the walk, since the start of the next group is known only once
      // this one is complete.
      if (done.value < group.values) break;
      ++done.group;
      done.value = 0;
    }
    return done;
  }
};

// `Routine` with the baseline's columns; with AVX2's, compiled for it. Everything it calls here is inlined
// (flatten), the sorting of the columns included.
template <typename Routine, typename Result, typename... Args>
[[gnu::flatten]] Result run_baseline(Args... args) noexcept {
  return Routine::template run<VectorTier::BASELINE>(args...);
}

template <typename Routine, typename Result, typename... Args>
[[gnu::flatten]] IONOMONTH_AVX2_FUNCTION Result run_avx2(Args... args) noexcept {
  // May run only on a processor with AVX2, as its instructions would fault elsewhere; ROW_ROUTINES
  // picks this table only after processor_has_avx2() has said yes.
  return Routine::template run<VectorTier::AVX2>(args...);
}

}  // namespace

// The entries are matched to the members of RowRoutines by position, so this table and the next
// must keep the same order, and a new routine needs an entry in both. The argument types are
// spelled out because the template cannot deduce them from a bare name.
const RowRoutines BASELINE_ROW_ROUTINES = {
    run_baseline<ReadIntegerRow, RowResult, std::string_view, int, int, std::int16_t*>,
    run_baseline<ReadRealRow, RowResult, std::string_view, int, int, int, float*>,
    run_baseline<CheckIntegerRow, RowResult, std::string_view, int, int>,
    run_baseline<CheckRealRow, RowResult, std::string_view, int, int, int>,
    run_baseline<IntegerRows, BlockRows, std::string_view, int, int, int, int, std::int16_t*>,
    run_baseline<RealRows, BlockRows, std::string_view, int, int, int, int, int, float*>,
    run_baseline<CheckedGroups, GroupRows, std::string_view, const CheckedGroup*, int, int>};
// Holding these addresses runs no AVX2 code, so the table can exist on every processor.
const RowRoutines AVX2_ROW_ROUTINES = {
    run_avx2<ReadIntegerRow, RowResult, std::string_view, int, int, std::int16_t*>,
    run_avx2<ReadRealRow, RowResult, std::string_view, int, int, int, float*>,
    run_avx2<CheckIntegerRow, RowResult, std::string_view, int, int>,
    run_avx2<CheckRealRow, RowResult, std::string_view, int, int, int>,
    run_avx2<IntegerRows, BlockRows, std::string_view, int, int, int, int, std::int16_t*>,
    run_avx2<RealRows, BlockRows, std::string_view, int, int, int, int, int, float*>,
    run_avx2<CheckedGroups, GroupRows, std::string_view, const CheckedGroup*, int, int>};

namespace {

// The routines that the reader uses: the widest tier that the processor has, chosen once as the program starts.
const RowRoutines& ROW_ROUTINES = processor_has_avx2() ? AVX2_ROW_ROUTINES : BASELINE_ROW_ROUTINES;

}  // namespace

// The table is picked while the program's static objects are set up, so calls belong after that.
RowResult read_integer_row(std::string_view line, int width, int count, std::int16_t* values) noexcept {
  return ROW_ROUTINES.read_integer(line, width, count, values);
}

RowResult read_real_row(std::string_view line, int width, int decimals, int count, float* values) noexcept {
  return ROW_ROUTINES.read_real(line, width, decimals, count, values);
}

RowResult check_integer_row(std::string_view line, int width, int count) noexcept {
  return ROW_ROUTINES.check_integer(line, width, count);
}

RowResult check_real_row(std::string_view line, int width, int decimals, int count) noexcept {
  return ROW_ROUTINES.check_real(line, width, decimals, count);
}

// `kept` decides the work: 0 checks the rows and ignores `target`, any other value goes to the
// routines that store.
BlockRows read_integer_rows(std::string_view block, int width, int per_line, int values, int kept,
                            std::int16_t* target) noexcept {
  return ROW_ROUTINES.integer_rows(block, width, per_line, values, kept, target);
}

BlockRows read_real_rows(std::string_view block, int width, int decimals, int per_line, int values, int kept,
                         float* target) noexcept {
  return ROW_ROUTINES.real_rows(block, width, decimals, per_line, values, kept, target);
}

GroupRows check_group_rows(std::string_view block, const CheckedGroup* groups, int count, int first_value) noexcept {
  return ROW_ROUTINES.checked_groups(block, groups, count, first_value);
}

RowResult read_hex_digit_row(std::string_view line, int count, std::int16_t* values) noexcept {
  const int columns = std::min(count, static_cast<int>(line.size()));
  for (int j = 0; j < columns; ++j) {
    const std::uint8_t digit = hex_digit_value(line[static_cast<std::size_t>(j)]);
    // The fields before the bad one are already stored: "1G" with a count of 2 returns index 1,
    // with values[0] set to 1 and values[1] untouched.
    if (digit == NOT_A_HEX_DIGIT) return {j, FieldStatus::BAD_SYNTAX};
    values[j] = digit;
  }
  std::fill(values + columns, values + count, std::int16_t{0});  // the fields past the line's end read as blanks
  return {count, FieldStatus::OK};
}

}  // namespace ionomonth
