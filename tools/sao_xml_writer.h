// Writes an SAO 4 record of the record writer as the SAORecord of an SAO.XML document that gives the same sounding:
// for the sample generator's --saoxml months and the tests. Not part of the program.
#pragma once

#include <string>

#include "record_writer.h"

namespace ionomonth {

// The opening of an SAO.XML document of several records, and its end.
inline constexpr const char* SAO_XML_LIST_OPENING = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SAORecordList>\n";
inline constexpr const char* SAO_XML_LIST_END = "</SAORecordList>\n";

// Appends to `out` the SAORecord of `record`, an SAO 4 record: StartTimeUTC from its preface (the form with the day
// of the year, or ISO 8601 where `iso_time`), GeoLatitude and GeoLongitude from constants 3 and 4, its group 2 text
// as StationName, the fourteen characteristics of group 4 by their URSI codes (no element where it holds 9999) with
// the other values of the group under codes of their own, Flag "edited" for flag 1 and "autoscaled" otherwise, QL
// and DL from groups 54 and 55; then, as real files have them, the preface in SystemInfo, the traces of groups 7-21
// and 43-46 and the profile of groups 51-53. The group 4 distance is not written: SAO.XML states none, and takes M(D)
// and MUF(D) for 3000 km.
void append_sao_xml_record(const RecordWriter& record, bool iso_time, std::string& out);

}  // namespace ionomonth
