// The station and system names, which the report's header line holds in fixed-width fields read by position: a name
// that holds a control character (a tab, an escape, a line end) would split that line, or shift its columns and
// every line after it, and is refused wherever it is given.
#pragma once

#include <string_view>

namespace ionomonth {

// Whether `name` holds an ASCII control character: a byte below 0x20 (NUL, tab, line feed, carriage return, escape,
// ...) or DEL (0x7F). The bytes of UTF-8 characters, all from 0x80 on, are none.
[[nodiscard]] bool holds_control_character(std::string_view name) noexcept;

// What a name may not hold, as the messages that refuse one say it.
inline constexpr std::string_view CONTROL_CHARACTERS = "control characters (a tab, an escape, a line end)";

}  // namespace ionomonth
