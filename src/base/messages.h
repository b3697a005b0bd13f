// What begins every line that the program writes on standard error: its name, so that a message read among those of
// other programs (a script's log, a cron mail) tells where it came from.
#pragma once

#include <string>
#include <string_view>

namespace ionomonth {

inline constexpr std::string_view PROGRAM_NAME = "ionomonth";

// "ionomonth: `text`", a line of a message, without its line end.
[[nodiscard]] std::string message_line(std::string_view text);

// "ionomonth: warning: `text`" and its line end: a warning, which leaves the exit status as it is.
[[nodiscard]] std::string warning_line(std::string_view text);

// What warning_line puts before a warning's words.
inline constexpr std::string_view WARNING = "warning: ";

}  // namespace ionomonth
