#include "files/descriptor_budget.h"

#include "files/ending_signals.h"

namespace ionomonth {
namespace {

std::size_t descriptors_held = 0;

}  // namespace

void count_descriptors(int change) {
  descriptors_held = change < 0 ? descriptors_held - static_cast<std::size_t>(-change)
                                : descriptors_held + static_cast<std::size_t>(change);
}

std::size_t descriptors_counted() { return descriptors_held; }

bool budget_allows(std::size_t more) { return descriptors_held + more <= descriptors_for_outputs(); }

}  // namespace ionomonth
