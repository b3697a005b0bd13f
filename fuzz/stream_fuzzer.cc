// Reads arbitrary bytes, as the input file, with one loop of the record reader and with the record stream cut into
// small windows read by threads, and stops at the first read where the two differ: in its result, its error, the
// line counts after it or any value of the record.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "fuzz_check.h"
#include "reader/record_stream.h"

namespace {

template <typename Table>
bool same_table(const Table& a, const Table& b) {
  return std::memcmp(&*a.begin(), &*b.begin(), a.size() * sizeof *a.begin()) == 0;
}

bool same_record(const ionomonth::IonogramRecord& a, const ionomonth::IonogramRecord& b) {
  return same_table(a.group_index, b.group_index) && same_table(a.constants, b.constants) &&
         same_table(a.group2_text, b.group2_text) && same_table(a.timestamp_digits, b.timestamp_digits) &&
         same_table(a.scaled_values, b.scaled_values) && same_table(a.value_flags, b.value_flags);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ionomonth;
  if (size < 3) return 0;
  // The last three bytes choose the plan, so that a file of records is read as its records: windows of 64 bytes to
  // some 16 kB, room for a few values or for many, one thread or two.
  const std::uint8_t* choice = data + size - 3;
  const StreamPlan plan{1 + choice[2] % 2, 64 + 64 * std::int64_t{choice[0]}, 64 + 256 * std::size_t{choice[1]}};
  const std::string_view bytes(reinterpret_cast<const char*>(data), size - 3);
  LineSource source(bytes);
  RecordStream stream({-1, bytes}, static_cast<std::int64_t>(bytes.size()), plan);
  auto looped = std::make_unique<IonogramRecord>();
  auto streamed = std::make_unique<IonogramRecord>();
  for (;;) {
    FieldError looped_error, streamed_error;
    const ReadResult result = read_ionogram_record(source, *looped, looped_error);
    IONOMONTH_FUZZ_CHECK(stream.read(*streamed, streamed_error) == result);
    IONOMONTH_FUZZ_CHECK(stream.line_number() == source.line_number());
    IONOMONTH_FUZZ_CHECK(stream.last_non_blank_line() == source.last_non_blank_line());
    IONOMONTH_FUZZ_CHECK(same_record(*looped, *streamed));
    if (result == ReadResult::BAD_FIELD) {
      IONOMONTH_FUZZ_CHECK(streamed_error.line_number == looped_error.line_number);
      IONOMONTH_FUZZ_CHECK(streamed_error.column == looped_error.column);
      IONOMONTH_FUZZ_CHECK(streamed_error.status == looped_error.status);
      IONOMONTH_FUZZ_CHECK(streamed_error.text == looped_error.text);
    }
    if (result != ReadResult::RECORD) return 0;
  }
}
