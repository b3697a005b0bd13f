// What the month takes from one SAO.XML record, gathered from the attributes of its elements as the parser meets
// them: the time stamp and the station's coordinates of the SAORecord element, and the characteristics of the URSI
// elements of its CharacteristicList.
//
// Each record stands alone: a characteristic without its URSI element, or without a Val, has no value (9999, as a
// text record gives it) and flag 0. The fourteen characteristics are found by their URSI codes, the codes of the
// catalogue (00 foF2, 03 M(D), ...); other codes are passed over. Val is a decimal number as written, without implied
// decimals, rounded to single precision as a text field is. M(D) and MUF(D) are taken for 3000 km: the records state
// no distance. Flag "edited" or "validated" gives flag 1, anything else or none flag 0. QL and DL give the
// qualifying and descriptive letters, their first character, a blank where there is none.
#pragma once

#include <string>
#include <string_view>

#include "fields/input_fields.h"
#include "reader/record_sounding.h"

namespace ionomonth {

// Whether the text that the parser hands over, a name or an attribute's value ending in a null byte, is `wanted`:
// compared a byte at a time from the first, which tells most names apart, and inlined where `wanted` is known.
[[nodiscard]] inline bool xml_text_is(const char* text, std::string_view wanted) noexcept {
  for (const char c : wanted) {
    if (*text != c) return false;
    ++text;
  }
  return *text == '\0';
}

// An attribute that the month takes and that cannot be read.
struct XmlAttributeError {
  std::string attribute;                         // its name: "StartTimeUTC", "GeoLatitude", "GeoLongitude", "Val"
  std::string text;                              // its value as the document gives it, empty for one that is missing
  bool missing = false;                          // a StartTimeUTC that the SAORecord does not have
  FieldStatus status = FieldStatus::BAD_SYNTAX;  // of a number
  std::string code;                              // of a Val, the URSI code of its element
};

class SaoXmlRecord {
 public:
  // Starts a record from the attributes of its SAORecord element (name, value, ..., null). False, with `error`
  // filled, when its StartTimeUTC is missing or in neither form, or a coordinate cannot be read.
  [[nodiscard]] bool begin(const char* const* attributes, XmlAttributeError& error);
  // Takes the attributes of a URSI element of the record. False, with `error` filled, when the Val of one of the
  // fourteen characteristics cannot be read.
  [[nodiscard]] bool take_characteristic(const char* const* attributes, XmlAttributeError& error);

  // The sounding gathered so far.
  [[nodiscard]] const RecordSounding& sounding() const { return sounding_; }
  // Puts the record's coordinates, where it gives them, where group 1 of a text record puts them (constants 3 and
  // 4), so that the header shows them as the reads left them.
  void place_coordinates(IonogramRecord& record) const;

 private:
  RecordSounding sounding_{};
  bool has_latitude_ = false;
  bool has_longitude_ = false;
  float latitude_ = 0;
  float longitude_ = 0;
};

}  // namespace ionomonth
