// Feeds arbitrary bytes through the record reader and the ionogram loop into the month store, as a month file would.
#include "fuzz_month.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static auto* run = new ionomonth::FuzzRun();  // reachable to the end, so not a leak
  run->reset();
  static_cast<void>(run->gather(ionomonth::as_text(data, size)));
  run->check_store();
  return 0;
}
