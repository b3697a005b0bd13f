// Text from outside (a file's name or bytes, an operator's answer) as the program's messages show it.
#pragma once

#include <string>
#include <string_view>

namespace ionomonth {

// `text` as a message shows it: a byte that is not printable ASCII (a NUL, a CR, binary garbage), and the backslash
// itself, as \xHH, so that nothing of a hostile file or answer reaches the operator's terminal as it stands.
[[nodiscard]] std::string printable(std::string_view text);

}  // namespace ionomonth
