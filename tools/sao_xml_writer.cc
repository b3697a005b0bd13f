/*
 * Turns one SAO 4 record held by a RecordWriter into XML text, appended piece by piece to a string
 * that the caller owns. The public function writes the opening tag and system information, then
 * hands over to the helpers for the characteristics and for the traces and profile. The helpers
 * read the record's groups and share no state except the output string, so the order of the calls
 * is the order of the elements. Nothing is parsed back from record lines: numbers are formatted
 * from the stored values, and only the preface, letters, station text and densities are copied
 * from text.
 */
#include "sao_xml_writer.h"

#include <cstdio>
#include <vector>

#include "store/catalogue.h"

namespace ionomonth {
namespace {

// Fixed notation with a point in the C locale: 7.25 with 3 decimals gives "7.250", with 0 decimals
// a whole number. The result is never empty for finite values, which number_list relies on when it
// takes an empty list to mean the first item.
std::string number(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// The values as an XML list: numbers with `decimals` decimals, a blank between two.
std::string number_list(const std::vector<double>& values, int decimals) {
  std::string list;
  for (const double value : values) list.append(list.empty() ? "" : " ").append(number(value, decimals));
  return list;
}

// The fields as an XML list, each without its blanks.
std::string field_list(const std::vector<std::string>& fields) {
  std::string list;
  for (const std::string& field : fields) {
    list.append(list.empty() ? "" : " ");
    for (const char c : field) {
      if (c != ' ') list += c;
    }
  }
  return list;
}

// Looks at each source character once, so the ampersand that a replacement brings in is not
// escaped again: A&B becomes A&amp;B. Attributes here are enclosed in double quotes, so an
// apostrophe can stay as it is.
std::string escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// StartTimeUTC of a preface "FFyyyydddmmddhhmmss...".
std::string start_time(const std::string& preface, bool iso) {
  // The offsets skip the two letters, and the day of the year at 6 to 8 is used only in the form
  // that is not ISO. FF20240600229123000 gives "2024-02-29 -060 12:30:00.000" or
  // "2024-02-29T12:30:00.000Z". Month and day are copied, not worked out from the day of the year,
  // so a contradictory preface stays contradictory. With fewer than 17 characters substr throws
  // std::out_of_range.
  const std::string date = preface.substr(2, 4) + "-" + preface.substr(9, 2) + "-" + preface.substr(11, 2);
  const std::string clock = preface.substr(13, 2) + ":" + preface.substr(15, 2) + ":" + preface.substr(17, 2) + ".000";
  return iso ? date + "T" + clock + "Z" : date + " -" + preface.substr(6, 3) + " " + clock;
}

// The URSI code of group 4's value k (from 1): the catalogue's for the fourteen, then codes of their own for the
// characteristics that the month does not take, as real files list some fifty.
std::string ursi_code(int k) {
  if (k <= CHARACTERISTIC_COUNT) return std::string(CHARACTERISTIC_CATALOGUE[k].code);
  std::string code(1, 'X');
  return code.append(std::to_string(k));
}

// The letter of characteristic k in text group `group`, as an attribute; none where the record has none.
std::string letter_attribute(const RecordWriter& record, int group, const char* name, std::size_t k) {
  const std::string& letters = record.characters(group);
  // Here k counts from 0, unlike in ursi_code, because it indexes the string directly.
  if (k >= letters.size()) return "";
  return std::string(" ") + name + "=\"" + escaped(letters.substr(k, 1)) + "\"";
}

void append_characteristics(const RecordWriter& record, std::string& out) {
  const std::vector<double>& values = record.values(4);
  const std::vector<double>& flags = record.values(41);
  out += "  <CharacteristicList Num=\"" + std::to_string(values.size()) + "\">\n";
  for (std::size_t i = 0; i < values.size(); ++i) {
    const int k = static_cast<int>(i) + 1;
    // Skipping leaves i running, so flags and letters stay aligned with their values.
    if (k == DISTANCE_POSITION || values[i] >= 9999.0) continue;
    out += "   <URSI ID=\"" + ursi_code(k) + "\" Val=\"" + number(values[i], 3) + "\"";
    // A flag group shorter than group 4 counts as unflagged for the rest.
    out += i < flags.size() && flags[i] == 1.0 ? " Flag=\"edited\"" : " Flag=\"autoscaled\"";
    out += letter_attribute(record, 54, "QL", i) + letter_attribute(record, 55, "DL", i) + "/>\n";
  }
  out += "  </CharacteristicList>\n";
}

// One layer's trace: its groups of virtual heights, true heights (none for sporadic E), amplitudes, dopplers and
// frequencies.
void append_trace(const RecordWriter& record, const char* layer, int virtual_heights, int true_heights, int amplitudes,
                  int frequencies, std::string& out) {
  const std::vector<double>& ranges = record.values(virtual_heights);
  // Virtual heights decide whether the layer has a trace, and their number becomes Num; the other
  // lists are written at their own lengths, so the groups must match for points to pair up.
  if (ranges.empty()) return;
  out += "   <Trace Type=\"standard\" Layer=\"" + std::string(layer) + "\" Multiple=\"1\" Polarization=\"O\" Num=\"" +
         std::to_string(ranges.size()) + "\">\n";
  out += "    <FrequencyList Type=\"float\" SigFig=\"4\" Units=\"MHz\">" + number_list(record.values(frequencies), 3) +
         "</FrequencyList>\n";
  out += "    <RangeList Type=\"float\" SigFig=\"4\" Units=\"km\">" + number_list(ranges, 3) + "</RangeList>\n";
  if (true_heights != 0) {
    out += "    <TraceValueList Name=\"TrueHeight\" Type=\"float\" Units=\"km\">" +
           number_list(record.values(true_heights), 3) + "</TraceValueList>\n";
  }
  out += "    <TraceValueList Name=\"Amplitude\" Type=\"integer\" Units=\"dB\">" +
         number_list(record.values(amplitudes), 0) + "</TraceValueList>\n";
  // Dopplers have no parameter: their group must directly follow the amplitudes, as 10 follows 9
  // for F2 and 45 follows 44 for Es.
  out += "    <TraceValueList Name=\"DopplerNumber\" Type=\"integer\">" +
         number_list(record.values(amplitudes + 1), 0) + "</TraceValueList>\n";
  out += "   </Trace>\n";
}

void append_traces_and_profile(const RecordWriter& record, std::string& out) {
  out += "  <TraceList>\n";
  append_trace(record, "F2", 7, 8, 9, 11, out);
  append_trace(record, "F1", 12, 13, 14, 16, out);
  append_trace(record, "E", 17, 18, 19, 21, out);
  append_trace(record, "Es", 43, 0, 44, 46, out);
  out += "  </TraceList>\n";
  const std::vector<double>& heights = record.values(51);
  if (heights.empty()) return;
  out += "  <ProfileList Num=\"1\">\n   <Profile Algorithm=\"NHPC\" AlgorithmVersion=\"5.0\" Type=\"vertical\">\n";
  out += "    <Tabulated Num=\"" + std::to_string(heights.size()) + "\">\n";
  out += "     <AltitudeList>" + number_list(heights, 3) + "</AltitudeList>\n";
  out +=
      "     <ProfileValueList Name=\"PlasmaFrequency\">" + number_list(record.values(52), 3) + "</ProfileValueList>\n";
  // Densities come from the field texts, not the values, so group 53 has to be filled through
  // set_group_fields.
  out += "     <ProfileValueList Name=\"PlasmaDensity\">" + field_list(record.fields(53)) + "</ProfileValueList>\n";
  out += "    </Tabulated>\n   </Profile>\n  </ProfileList>\n";
}

}  // namespace

void append_sao_xml_record(const RecordWriter& record, bool iso_time, std::string& out) {
  const std::string& preface = record.characters(3);
  const std::vector<double>& constants = record.values(1);
  // The whole right side is built before anything is appended, so a preface too short for
  // start_time throws with the output unchanged.
  out += " <SAORecord FormatVersion=\"5.0\" StartTimeUTC=\"" + start_time(preface, iso_time) + "\"";
  if (!record.text_lines().empty()) out += " StationName=\"" + escaped(record.text_lines().front()) + "\"";
  // Both coordinates or neither: indices 2 and 3 are constants 3 and 4.
  if (constants.size() >= 4) {
    out += " GeoLatitude=\"" + number(constants[2], 3) + "\" GeoLongitude=\"" + number(constants[3], 3) + "\"";
  }
  out += " SourceType=\"DPS-4D\" ScalerType=\"auto\">\n";
  out += "  <SystemInfo>\n   <DigisondePreface Format=\"FF\">" + escaped(preface) + "</DigisondePreface>\n";
  out += "  </SystemInfo>\n";
  append_characteristics(record, out);
  append_traces_and_profile(record, out);
  out += " </SAORecord>\n";
}

}  // namespace ionomonth
