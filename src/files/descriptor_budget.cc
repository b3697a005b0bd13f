#include "files/descriptor_budget.h"

#include <dirent.h>
#include <sys/resource.h>

#include <algorithm>

namespace ionomonth {
namespace {

std::size_t descriptors_held = 0;

// The descriptors open when the run starts: the standard streams, and any that the program was started with.
std::size_t descriptors_at_start = 3;

std::size_t count_open_descriptors() {
  DIR* listing = opendir("/proc/self/fd");
  if (listing == nullptr) return descriptors_at_start;
  std::size_t open = 0;
  while (const dirent* entry = readdir(listing)) {
    if (entry->d_name[0] != '.') ++open;
  }
  closedir(listing);
  return open - 1;  // the listing's own
}

}  // namespace

void count_descriptors(int change) {
  descriptors_held = change < 0 ? descriptors_held - static_cast<std::size_t>(-change)
                                : descriptors_held + static_cast<std::size_t>(change);
}

std::size_t descriptors_counted() { return descriptors_held; }

void count_descriptors_at_start() { descriptors_at_start = count_open_descriptors(); }

std::size_t descriptors_for_outputs() {
  // Beside the descriptors open at the start: the input and its reading, a file looked into for a moment (whether it
  // holds records) and one to spare. A run under a limit too low for the outputs to wait within it finds it when an
  // open fails.
  constexpr rlim_t RESERVE = 4;
  constexpr rlim_t FEWEST = DESCRIPTORS_OF_AN_OPENING;
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return FEWEST;
  const rlim_t most = std::min<rlim_t>(limit.rlim_cur, rlim_t{1} << 20);
  const rlim_t taken = RESERVE + descriptors_at_start;
  return static_cast<std::size_t>(std::max(most > taken ? most - taken : 0, FEWEST));
}

bool budget_allows(std::size_t more) { return descriptors_held + more <= descriptors_for_outputs(); }

}  // namespace ionomonth
