#include "fields/output_fields.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace ionomonth {
namespace {

// A field's text right-justified, or asterisks filling the field when the text is too wide.
void append_padded(std::string& out, std::string_view digits, int width) {
  const auto w = static_cast<std::size_t>(width);
  if (digits.size() > w) {
    out.append(w, '*');
    return;
  }
  // One growth of `out`, blank-filled, and the digits over its end.
  const std::size_t end = out.size() + w;
  out.resize(end, ' ');
  digits.copy(out.data() + (end - digits.size()), digits.size());
}

}  // namespace

void put_integer(char* field, std::int64_t value, int width) noexcept {
  char* p = field + width;
  // Negate in unsigned arithmetic so that the most negative value cannot overflow.
  std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  do {
    if (p == field) break;
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  const bool fits = magnitude == 0 && (value >= 0 || p != field);
  if (!fits) {
    std::memset(field, '*', static_cast<std::size_t>(width));
    return;
  }
  if (value < 0) *--p = '-';
  while (p != field) *--p = ' ';  // a few blanks: no call for them
}

void append_integer(std::string& out, std::int64_t value, int width) {
  const std::size_t start = out.size();
  out.resize(start + static_cast<std::size_t>(width));
  put_integer(out.data() + start, value, width);
}

void append_fixed(std::string& out, double value, int width, int decimals) {
  if (!std::isfinite(value)) {
    out.append(static_cast<std::size_t>(width), '*');
    return;
  }
  // A double prints at most 309 integer digits; anything wider than the field is asterisks anyway.
  char buffer[400];
  const int length = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  append_padded(out, std::string_view(buffer, buffer + length), width);
}

void append_text(std::string& out, std::string_view text, int width) {
  const auto w = static_cast<std::size_t>(width);
  if (text.size() >= w) {
    out.append(text.substr(0, w));
    return;
  }
  out.append(w - text.size(), ' ');
  out.append(text);
}

void append_blanks(std::string& out, int count) { out.append(static_cast<std::size_t>(count), ' '); }

void append_free_format_line(std::string& out, std::string_view text) {
  out += ' ';
  out += text;
  out += '\n';
}

}  // namespace ionomonth
