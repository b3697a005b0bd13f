#include "driver/console.h"

namespace ionomonth {

void say(Console& console, std::string_view text) {
  console.out << ' ' << text << '\n';
}

bool read_answer(Console& console, std::string& line) {
  console.out.flush();
  if (!std::getline(console.in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

}  // namespace ionomonth
