// The field routines, one benchmark per descriptor of the record layouts, over fields written as a busy station
// writes them: right-justified numbers of every size the field holds. FieldRoutine reads them one at a time,
// FieldRow a line's worth at a time as the record reader reads the groups it keeps, FieldCheck a line's worth at a
// time as it checks the groups it does not keep. All report fields per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>

#include "fields/input_fields.h"
#include "fields/input_rows.h"
#include "fields/output_fields.h"

namespace ionomonth {
namespace {

constexpr int FIELD_COUNT = 4800;

const FieldDescriptor DESCRIPTORS[] = {
    {FieldKind::INTEGER, 1},  {FieldKind::INTEGER, 2},  {FieldKind::INTEGER, 3},  {FieldKind::HEX, 1},
    {FieldKind::FIXED, 6, 3}, {FieldKind::FIXED, 7, 3}, {FieldKind::FIXED, 8, 3}, {FieldKind::EXPONENT, 9, 4, 1},
};

// FIELD_COUNT fields of `descriptor` side by side, from a fixed seed.
std::string field_texts(const FieldDescriptor& descriptor) {
  std::mt19937 random(7);
  std::string out;
  for (int i = 0; i < FIELD_COUNT; ++i) {
    switch (descriptor.kind) {
      case FieldKind::INTEGER: {
        const std::uint32_t below = descriptor.width == 1 ? 10 : descriptor.width == 2 ? 100 : 1000;
        append_integer(out, static_cast<std::int64_t>(random() % below), descriptor.width);
        break;
      }
      case FieldKind::HEX:
        out += "0123456789ABCDEF"[random() % 16];
        break;
      case FieldKind::FIXED:
      case FieldKind::EXPONENT: {
        const double high = descriptor.width >= 8 ? 999.0 : 99.0;
        append_fixed(out, high * static_cast<double>(random()) / 4294967296.0, descriptor.width, descriptor.decimals);
        break;
      }
      case FieldKind::TEXT:
        break;
    }
  }
  return out;
}

void field_routine(benchmark::State& state, FieldDescriptor descriptor) {
  const std::string texts = field_texts(descriptor);
  const auto width = static_cast<std::size_t>(descriptor.width);
  for (auto _ : state) {
    for (std::size_t first = 0; first < texts.size(); first += width) {
      const std::string_view text(texts.data() + first, width);
      FieldStatus status = FieldStatus::OK;
      if (descriptor.kind == FieldKind::INTEGER) {
        std::int32_t value = 0;
        status = read_integer_field(text, value);
        benchmark::DoNotOptimize(value);
      } else if (descriptor.kind == FieldKind::HEX) {
        std::int16_t value = 0;
        status = read_hex_digit_field(text, value);
        benchmark::DoNotOptimize(value);
      } else {
        float value = 0.0f;
        status = read_real_field(text, descriptor.decimals, value);
        benchmark::DoNotOptimize(value);
      }
      if (status != FieldStatus::OK) {
        state.SkipWithError("a benchmark field could not be read");
        return;
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * FIELD_COUNT);
}

// A line's worth of fields at a time through the read routine of the descriptor or, with `check_only`, its check
// routine; the hexadecimal digits have a read routine only.
RowResult row_of(const FieldDescriptor& descriptor, std::string_view line, int count, bool check_only,
                 std::int16_t* integers, float* reals) {
  const bool real = descriptor.kind == FieldKind::FIXED || descriptor.kind == FieldKind::EXPONENT;
  if (descriptor.kind == FieldKind::HEX) return read_hex_digit_row(line, count, integers);
  if (check_only) {
    return real ? check_real_row(line, descriptor.width, descriptor.decimals, count)
                : check_integer_row(line, descriptor.width, count);
  }
  return real ? read_real_row(line, descriptor.width, descriptor.decimals, count, reals)
              : read_integer_row(line, descriptor.width, count, integers);
}

void field_row(benchmark::State& state, FieldDescriptor descriptor, bool check_only) {
  const std::string texts = field_texts(descriptor);
  const int per_line = 120 / descriptor.width;
  const auto line_columns = static_cast<std::size_t>(per_line * descriptor.width);
  std::int16_t integers[MAX_ROW_FIELDS];
  float reals[MAX_ROW_FIELDS];
  for (auto _ : state) {
    for (std::size_t first = 0; first + line_columns <= texts.size(); first += line_columns) {
      const std::string_view line(texts.data() + first, line_columns);
      const RowResult result = row_of(descriptor, line, per_line, check_only, integers, reals);
      benchmark::DoNotOptimize(result);
      benchmark::DoNotOptimize(integers);
      benchmark::DoNotOptimize(reals);
      if (result.status != FieldStatus::OK) {
        state.SkipWithError("a benchmark row could not be read");
        return;
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * (FIELD_COUNT / per_line * per_line));
}

// A group's rows at a time from a block of lines, each line a row of `descriptor` ended by LF, as the record reader
// checks the groups it does not keep (or, with `keep`, reads the first values of them, as it reads a kept group).
void field_block(benchmark::State& state, FieldDescriptor descriptor, bool keep) {
  const std::string texts = field_texts(descriptor);
  const int per_line = 120 / descriptor.width;
  const auto line_columns = static_cast<std::size_t>(per_line * descriptor.width);
  std::string block;
  int values = 0;
  for (std::size_t first = 0; first + line_columns <= texts.size(); first += line_columns) {
    block.append(texts, first, line_columns).push_back('\n');
    values += per_line;
  }
  const bool real = descriptor.kind == FieldKind::FIXED || descriptor.kind == FieldKind::EXPONENT;
  std::int16_t integers[MAX_ROW_FIELDS];
  float reals[MAX_ROW_FIELDS];
  const int kept = keep ? per_line : 0;
  for (auto _ : state) {
    const BlockRows rows =
        real ? read_real_rows(block, descriptor.width, descriptor.decimals, per_line, values, kept, reals)
             : read_integer_rows(block, descriptor.width, per_line, values, kept, integers);
    benchmark::DoNotOptimize(rows);
    benchmark::DoNotOptimize(integers);
    benchmark::DoNotOptimize(reals);
    if (rows.bytes != block.size()) {
      state.SkipWithError("a benchmark row could not be taken");
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * values);
}

const bool REGISTERED = [] {
  for (const FieldDescriptor& descriptor : DESCRIPTORS) {
    benchmark::RegisterBenchmark(("FieldRoutine/" + descriptor_text(descriptor)).c_str(), field_routine, descriptor);
  }
  for (const FieldDescriptor& descriptor : DESCRIPTORS) {
    benchmark::RegisterBenchmark(("FieldRow/" + descriptor_text(descriptor)).c_str(), field_row, descriptor, false);
  }
  for (const FieldDescriptor& descriptor : DESCRIPTORS) {
    if (descriptor.kind == FieldKind::HEX) continue;
    benchmark::RegisterBenchmark(("FieldCheck/" + descriptor_text(descriptor)).c_str(), field_row, descriptor, true);
  }
  for (const FieldDescriptor& descriptor : DESCRIPTORS) {
    if (descriptor.kind == FieldKind::HEX) continue;
    benchmark::RegisterBenchmark(("FieldBlock/" + descriptor_text(descriptor)).c_str(), field_block, descriptor, false);
    benchmark::RegisterBenchmark(("FieldBlockKept/" + descriptor_text(descriptor)).c_str(), field_block, descriptor,
                                 true);
  }
  return true;
}();

}  // namespace
}  // namespace ionomonth
