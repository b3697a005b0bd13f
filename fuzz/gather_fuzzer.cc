// Feeds arbitrary bytes through the record reader and the ionogram loop into the month store, as a month file would.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string_view>

#include "driver/gather_month.h"
#include "reader/record_reader.h"

namespace {

struct Loop {
  Loop() : state(console, {}) { ionomonth::initialise_month_store(*state.store); }

  std::istringstream in;
  std::ostringstream out, err;
  ionomonth::Console console{in, out, err};
  ionomonth::RunState state;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Loop* loop = new Loop();  // the store is large: set it up once, refill it for every input
  *loop->state.store = ionomonth::MonthStore{};
  ionomonth::initialise_month_store(*loop->state.store);
  *loop->state.record = ionomonth::IonogramRecord{};
  loop->state.month = {};
  loop->out.str("");
  ionomonth::LineSource source(std::string_view(reinterpret_cast<const char*>(data), size));
  ionomonth::FieldError error;
  while (ionomonth::read_ionogram_record(source, *loop->state.record, error) == ionomonth::ReadResult::RECORD) {
    ionomonth::file_sounding(loop->state, ionomonth::decode_timestamp(*loop->state.record));
  }
  return 0;
}
