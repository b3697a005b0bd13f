#include "reader/sao_xml_record.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "reader/sao_xml_time.h"
#include "store/catalogue.h"

namespace ionomonth {
namespace {

// The value of the attribute `name` among `attributes`; null when the element does not have it.
const char* attribute(const char* const* attributes, const char* name) noexcept {
  for (; attributes[0] != nullptr; attributes += 2) {
    if (std::strcmp(attributes[0], name) == 0) return attributes[1];
  }
  return nullptr;
}

// The characteristic of each URSI code of two digits, "00" to "99", by the code's number; 0 for a code that the month
// does not take.
using CodeTable = std::array<std::uint8_t, 100>;
const CodeTable& characteristics_of_codes() noexcept {
  static const CodeTable table = [] {
    CodeTable codes{};
    for (int k = 1; k <= CHARACTERISTIC_COUNT; ++k) {
      const std::string_view code = CHARACTERISTIC_CATALOGUE[k].code;
      codes[static_cast<std::size_t>((code[0] - '0') * 10 + (code[1] - '0'))] = static_cast<std::uint8_t>(k);
    }
    return codes;
  }();
  return table;
}

bool is_digit(char c) noexcept { return c >= '0' && c <= '9'; }

// The characteristic whose URSI code is `code`, 0 for one that the month does not take: every code it takes is two
// digits.
int characteristic_of_code(const char* code) noexcept {
  if (!is_digit(code[0]) || !is_digit(code[1]) || code[2] != '\0') return 0;
  return characteristics_of_codes()[static_cast<std::size_t>((code[0] - '0') * 10 + (code[1] - '0'))];
}

bool holds_only_white_space(std::string_view text) noexcept {
  for (const char c : text) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  }
  return true;
}

// A number as written, with no implied decimals: an F field of its own width and no decimals.
FieldStatus read_number(std::string_view text, float& value) noexcept { return read_real_field(text, 0, value); }

// Reads the coordinate `name` where the element has it, setting `present`.
bool read_coordinate(const char* const* attributes, const char* name, float& value, bool& present,
                     XmlAttributeError& error) {
  const char* text = attribute(attributes, name);
  present = text != nullptr;
  if (!present) return true;
  const FieldStatus status = read_number(text, value);
  if (status == FieldStatus::OK) return true;
  error = {name, text, false, status, {}};
  return false;
}

// The attributes of a URSI element that the month takes, found in one pass over them; null for one that the element
// does not have. A URSI element holds few attributes, and their names differ in the first byte.
struct CharacteristicAttributes {
  const char* code = nullptr;
  const char* value = nullptr;
  const char* flag = nullptr;
  const char* qualifying = nullptr;
  const char* descriptive = nullptr;

  void take(const char* name, const char* text) noexcept {
    switch (name[0]) {
      case 'I':
        if (xml_text_is(name, "ID")) code = text;
        break;
      case 'V':
        if (xml_text_is(name, "Val")) value = text;
        break;
      case 'F':
        if (xml_text_is(name, "Flag")) flag = text;
        break;
      case 'Q':
        if (xml_text_is(name, "QL")) qualifying = text;
        break;
      case 'D':
        if (xml_text_is(name, "DL")) descriptive = text;
        break;
      default:
        break;
    }
  }
};

char first_character(const char* text) noexcept { return text != nullptr && text[0] != '\0' ? text[0] : ' '; }

}  // namespace

bool SaoXmlRecord::begin(const char* const* attributes, XmlAttributeError& error) {
  sounding_ = {};
  sounding_.values.fill(static_cast<float>(NO_VALUE));
  sounding_.flags.fill(0);
  sounding_.distance = STANDARD_DISTANCE;
  sounding_.letters.qualifying.fill(' ');
  sounding_.letters.descriptive.fill(' ');
  sounding_.has_letters = true;
  const char* time = attribute(attributes, "StartTimeUTC");
  if (time == nullptr || !read_start_time(time, sounding_.time)) {
    error = {"StartTimeUTC", time != nullptr ? time : "", time == nullptr, FieldStatus::BAD_SYNTAX, {}};
    return false;
  }
  return read_coordinate(attributes, "GeoLatitude", latitude_, has_latitude_, error) &&
         read_coordinate(attributes, "GeoLongitude", longitude_, has_longitude_, error);
}

bool SaoXmlRecord::take_characteristic(const char* const* attributes, XmlAttributeError& error) {
  CharacteristicAttributes found;
  for (; attributes[0] != nullptr; attributes += 2) found.take(attributes[0], attributes[1]);
  const int k = found.code != nullptr ? characteristic_of_code(found.code) : 0;
  if (k == 0) return true;
  sounding_.values[k] = static_cast<float>(NO_VALUE);
  if (const std::string_view value = found.value != nullptr ? found.value : ""; !holds_only_white_space(value)) {
    if (const FieldStatus status = read_number(value, sounding_.values[k]); status != FieldStatus::OK) {
      error = {"Val", std::string(value), false, status, found.code};
      return false;
    }
  }
  const bool marked_good =
      found.flag != nullptr && (xml_text_is(found.flag, "edited") || xml_text_is(found.flag, "validated"));
  sounding_.flags[k] = marked_good ? 1 : 0;
  sounding_.letters.qualifying[k] = first_character(found.qualifying);
  sounding_.letters.descriptive[k] = first_character(found.descriptive);
  return true;
}

void SaoXmlRecord::place_coordinates(IonogramRecord& record) const {
  if (has_latitude_) record.constants[3] = latitude_;
  if (has_longitude_) record.constants[4] = longitude_;
}

}  // namespace ionomonth
