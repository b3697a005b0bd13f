// Feeds arbitrary bytes, as the input file, through the record reader and the ionogram loop into the month store.
#include "fuzz_month.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static auto* month = new ionomonth::FuzzMonth();  // reachable to the end, so not a leak
  static_cast<void>(month->gather(data, size));
  return 0;
}
