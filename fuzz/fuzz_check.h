// The check of every fuzz target: a property that every input must keep.
#pragma once

// Stops the fuzzer with a crash report: a property that every input must keep was broken.
#define IONOMONTH_FUZZ_CHECK(condition) \
  do {                                  \
    if (!(condition)) __builtin_trap(); \
  } while (false)
