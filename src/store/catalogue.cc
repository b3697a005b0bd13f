#include "store/catalogue.h"

namespace ionomonth {

// clang-format off
const OneBased<Characteristic, CHARACTERISTIC_COUNT> CHARACTERISTIC_CATALOGUE = {{{
    {"", "", "", 0, 0.0, BoundRule::NONE, false},
    {"      foF2", "   0.1 MHz", "00",  10, 0.001,  BoundRule::NONE,                     false},
    {"      foF1", "  0.01 MHz", "10", 100, 0.0001, BoundRule::ABOVE_50_BECOMES_99_99,   false},
    {"   M3000F2", "      0.01", "03", 100, 0.0001, BoundRule::FROM_50_NO_VALUE,         true},
    {" MUF3000F2", "   0.1 MHz", "07",  10, 0.001,  BoundRule::ABOVE_9990_BECOMES_99_99, true},
    {"      fmin", "   0.1 MHz", "42",  10, 0.001,  BoundRule::NONE,                     false},
    {"      foEs", "   0.1 MHz", "30",  10, 0.001,  BoundRule::NONE,                     false},
    {"      fmnF", "   0.1 MHz", "80",  10, 0.001,  BoundRule::NONE,                     false},
    {"      fmnE", "   0.1 MHz", "81",  10, 0.001,  BoundRule::ABOVE_50_BECOMES_99_99,   false},
    {"       foE", "  0.01 MHz", "20", 100, 0.0001, BoundRule::ABOVE_50_BECOMES_99_99,   false},
    {"       fxI", "   0.1 MHz", "51",  10, 0.001,  BoundRule::NONE,                     false},
    {"       h'F", "    1.0 km", "16",   1, 0.01,   BoundRule::NONE,                     false},
    {"      h'F2", "    1.0 km", "04",   1, 0.01,   BoundRule::NONE,                     false},
    {"       h'E", "    1.0 km", "24",   1, 0.01,   BoundRule::NONE,                     false},
    {"      h'Es", "    1.0 km", "34",   1, 0.01,   BoundRule::NONE,                     false},
}}};
// clang-format on

}  // namespace ionomonth
