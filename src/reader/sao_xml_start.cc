#include "reader/sao_xml_start.h"

namespace ionomonth {
namespace {

constexpr std::string_view UTF8_BYTE_ORDER_MARK = "\xEF\xBB\xBF";

[[nodiscard]] constexpr bool is_xml_white_space(char c) noexcept {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The XML declaration that `bytes` begins with, from "<?xml" up to its "?>" (or to the end of `bytes`); empty when
// they begin otherwise.
std::string_view xml_declaration(std::string_view bytes) noexcept {
  constexpr std::string_view OPENING = "<?xml";
  if (!bytes.starts_with(OPENING) || bytes.size() == OPENING.size() || !is_xml_white_space(bytes[OPENING.size()])) {
    return {};
  }
  return bytes.substr(0, bytes.find("?>"));
}

// Whether `declaration` holds the pseudo-attribute encoding: the word, white space, '=' (which no value of version
// can hold before it).
bool names_an_encoding(std::string_view declaration) noexcept {
  constexpr std::string_view ENCODING = "encoding";
  for (std::size_t at = declaration.find(ENCODING); at != std::string_view::npos;
       at = declaration.find(ENCODING, at + 1)) {
    if (!is_xml_white_space(declaration[at - 1])) continue;
    std::size_t next = at + ENCODING.size();
    while (next < declaration.size() && is_xml_white_space(declaration[next])) ++next;
    if (next < declaration.size() && declaration[next] == '=') return true;
  }
  return false;
}

}  // namespace

bool begins_as_sao_xml(std::string_view first_bytes) noexcept {
  if (first_bytes.starts_with(UTF8_BYTE_ORDER_MARK)) first_bytes.remove_prefix(UTF8_BYTE_ORDER_MARK.size());
  for (const char c : first_bytes) {
    if (!is_xml_white_space(c)) return c == '<';
  }
  return false;
}

const char* sao_xml_encoding(std::string_view first_bytes) noexcept {
  if (first_bytes.starts_with(UTF8_BYTE_ORDER_MARK) || names_an_encoding(xml_declaration(first_bytes))) return nullptr;
  return "ISO-8859-1";
}

}  // namespace ionomonth
