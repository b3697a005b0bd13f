#include "reader/sao_xml_record.h"

#include <cstring>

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

// The characteristic whose URSI code is `code`, 0 for one that the month does not take.
int characteristic_of_code(std::string_view code) noexcept {
  for (int k = 1; k <= CHARACTERISTIC_COUNT; ++k) {
    if (CHARACTERISTIC_CATALOGUE[k].code == code) return k;
  }
  return 0;
}

bool holds_only_white_space(std::string_view text) noexcept {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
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

// The attributes of a URSI element of one of the fourteen characteristics that the month takes, found in one pass
// over them; null for one that the element does not have.
struct CharacteristicAttributes {
  const char* value = nullptr;
  const char* flag = nullptr;
  const char* qualifying = nullptr;
  const char* descriptive = nullptr;

  void take(const char* name, const char* text) noexcept {
    if (std::strcmp(name, "Val") == 0) {
      value = text;
    } else if (std::strcmp(name, "Flag") == 0) {
      flag = text;
    } else if (std::strcmp(name, "QL") == 0) {
      qualifying = text;
    } else if (std::strcmp(name, "DL") == 0) {
      descriptive = text;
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
  // Most of a record's characteristics are none of the fourteen: their other attributes are not looked at.
  const char* code = attribute(attributes, "ID");
  const int k = code != nullptr ? characteristic_of_code(code) : 0;
  if (k == 0) return true;
  CharacteristicAttributes found;
  for (; attributes[0] != nullptr; attributes += 2) found.take(attributes[0], attributes[1]);
  sounding_.values[k] = static_cast<float>(NO_VALUE);
  if (const std::string_view value = found.value != nullptr ? found.value : ""; !holds_only_white_space(value)) {
    if (const FieldStatus status = read_number(value, sounding_.values[k]); status != FieldStatus::OK) {
      error = {"Val", std::string(value), false, status, code};
      return false;
    }
  }
  const bool marked_good =
      found.flag != nullptr && (std::strcmp(found.flag, "edited") == 0 || std::strcmp(found.flag, "validated") == 0);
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
