// The group layouts of SAO 4 records as the format writes them, typed out from the format for the tests: the table
// that the program's own is checked against, and what the tests that convert real station files go by.
#pragma once

#include "reader/ionogram_record.h"

namespace ionomonth {

// The layout of every group of an SAO 4 record as the format writes it, typed out here from the format: the blocks of
// like groups spelled out one group at a time.
inline const char* const SAO4_FORMAT_GROUPS[SAO4_GROUP_COUNT + 1] = {
    "",          "(16F7.3)",  "(A120)",    "(120A1)",   "(15F8.3)", "(60I2)",    "(16F7.3)",  // 1-6
    "(15F8.3)",  "(15F8.3)",  "(40I3)",    "(120I1)",   "(15F8.3)",                           // 7-11
    "(15F8.3)",  "(15F8.3)",  "(40I3)",    "(120I1)",   "(15F8.3)",                           // 12-16
    "(15F8.3)",  "(15F8.3)",  "(40I3)",    "(120I1)",   "(15F8.3)",                           // 17-21
    "(15F8.3)",  "(40I3)",    "(120I1)",   "(15F8.3)",                                        // 22-25
    "(15F8.3)",  "(40I3)",    "(120I1)",   "(15F8.3)",                                        // 26-29
    "(15F8.3)",  "(40I3)",    "(120I1)",   "(15F8.3)",                                        // 30-33
    "(40I3)",    "(40I3)",    "(40I3)",                                                       // 34-36
    "(10F11.6)", "(10F11.6)", "(10F11.6)", "(6F20.12)", "(120I1)",  "(10F11.6)",              // 37-42
    "(15F8.3)",  "(40I3)",    "(120I1)",   "(15F8.3)",                                        // 43-46
    "(15F8.3)",  "(40I3)",    "(120I1)",   "(15F8.3)",                                        // 47-50
    "(15F8.3)",  "(15F8.3)",  "(15F8.3)",  "(120A1)",   "(120A1)",  "(120A1)",                // 51-56
    "(10F11.6)", "(15F8.3)",  "(15F8.3)",  "(15F8.3)",                                        // 57-60
};

}  // namespace ionomonth
