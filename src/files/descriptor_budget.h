// The descriptors that the outputs of a run hold between them (their folders, staged files, old files written in
// place and devices), counted against what the limit of open files leaves them (descriptors_for_outputs), so that
// outputs past it can wait without one of their own.
#pragma once

#include <cstddef>

namespace ionomonth {

// The most that opening one output holds at once: its staged file, the old file written in place or the device, the
// old file looked at for what it carries, and its folder when it is the first output there.
inline constexpr std::size_t DESCRIPTORS_OF_AN_OPENING = 4;

// Counts the descriptors open at the start of the run (the standard streams, and any that the program was started
// with), before the run opens any file.
void count_descriptors_at_start();

// How many descriptors the outputs may hold between them: the limit of open files, less those open at the start and a
// reserve for the input and what is opened for a moment beside the outputs.
[[nodiscard]] std::size_t descriptors_for_outputs();

// Counts `change` descriptors more (or fewer, when negative) as held by the outputs.
void count_descriptors(int change);
[[nodiscard]] std::size_t descriptors_counted();
// Whether the outputs may hold `more` descriptors beside those counted.
[[nodiscard]] bool budget_allows(std::size_t more);

}  // namespace ionomonth
