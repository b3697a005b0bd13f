/*
 * Gives SAO-XML documents to read_sao_xml_records and checks the soundings it hands on, how the
 * reading ends and where an error is placed. read_document collects the outcome in a Reading
 * through a taker that accepts each sounding; two tests call the reader with takers of their own,
 * to stop early and to read from a FILE. Characteristics, flags and letters arrive in the
 * soundings, while the coordinates go into the one IonogramRecord that all records of a reading
 * share.
 */
#include "reader/sao_xml_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "store/catalogue.h"

namespace ionomonth {
namespace {

// What a reading handed on and came to.
struct Reading {
  // Tells which part of `error` to look at: `attribute` after BAD_ATTRIBUTE, `words` after
  // OTHER_ROOT or NOT_WELL_FORMED, and the line number alone is checked after RECORD_CUT.
  XmlReadResult result;
  XmlReadError error;
  // In document order. Soundings handed on before an error stay here, so this can be filled
  // although `result` is no DOCUMENT.
  std::vector<RecordSounding> soundings;
  std::unique_ptr<IonogramRecord> record = std::make_unique<IonogramRecord>();
};

// The source only views `document`, which has to live until the call returns; a temporary argument
// does.
Reading read_document(const std::string& document) {
  Reading reading{XmlReadResult::DOCUMENT, {}, {}};
  LineSource source{std::string_view(document)};
  // The sounding is copied, so the tests can look at it after the reader has gone on to other
  // records. Returning true asks for the next one.
  const XmlRecordTaker take = [&reading](const RecordSounding& sounding) {
    reading.soundings.push_back(sounding);
    return true;
  };
  reading.result = read_sao_xml_records(source, *reading.record, take, reading.error);
  return reading;
}

// Positions shared by a sounding's values, flags and letters. In the documents below they belong
// to the IDs 00, 10, 03, 07, 42, 16 and 34, in this order.
constexpr int FOF2 = 1, FOF1 = 2, M3000F2 = 3, MUF3000F2 = 4, FMIN = 5, HF = 11, HES = 14;

// The raw string needs its own delimiter, because Name="M(D)" contains the two characters that
// would end a plain one. ID 10 appears twice where it must not count: on a URSI element under
// SystemInfo, and in the CharacteristicList on an element that is not URSI.
const std::string ONE_RECORD_LIST = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<SAORecordList>
 <SAORecord FormatVersion="5.0" StartTimeUTC="2026-04-08 -098 20:50:00.000" URSICode="SMK29"
            StationName="Santa Maria" GeoLatitude="-29.69" GeoLongitude="307.81" SourceType="DPS-4D">
  <SystemInfo><DigisondePreface Format="FF">FF2026098040820500</DigisondePreface>
   <URSI ID="10" Val="1.0"/></SystemInfo>
  <CharacteristicList Num="7">
   <URSI ID="00" Val="10.200" Name="foF2" Units="MHz" QL="/" DL="/"/>
   <URSI ID="03" Val="3.448" Name="M(D)" QL="A" DL=""/>
   <URSI ID="07" Val="35.17" Name="MUF(D)" Flag="edited"/>
   <URSI ID="42" Val="250" Flag="validated" QL="BC" DL="D"/>
   <URSI Name="h`F" Val="212" ID="16" Flag="autoscaled" Extra="x"><Note>any</Note></URSI>
   <URSI ID="34" Name="h'Es"/>
   <URSI ID="99" Val="not a number"/>
   <Modeled ID="10" Val="4.0"/>
  </CharacteristicList>
  <TraceList Num="1"><Trace Layer="F2"><FrequencyList>1.0 2.0</FrequencyList></Trace></TraceList>
  <ProfileList><Profile><Tabulated><AltitudeList>100 110</AltitudeList></Tabulated></Profile></ProfileList>
 </SAORecord>
</SAORecordList>
)xml";

// Follows one record with mixed attribute orders, unknown attributes and elements, and a nested
// Note through to its sounding.
TEST(SaoXmlReaderTest, ARecordGivesWhatItsCharacteristicsSay) {
  const Reading reading = read_document(ONE_RECORD_LIST);
  // The document also shows that a Val is no error under an ID that is not taken: ID 99 holds
  // words, and the reading still ends well. Under ID 04 a malformed Val stops it, as a later test
  // checks.
  ASSERT_EQ(reading.result, XmlReadResult::DOCUMENT) << reading.error.words;
  ASSERT_EQ(reading.soundings.size(), 1u);
  const RecordSounding& sounding = reading.soundings[0];
  EXPECT_EQ(sounding.time.year, 2026);
  // The start time has the form with a day of year in the middle, and the two agree: April 8 of
  // 2026 is 31 + 28 + 31 + 8 = 98.
  EXPECT_EQ(sounding.time.day_of_year, 98);
  EXPECT_EQ(sounding.time.hour, 20);
  EXPECT_EQ(sounding.time.minute, 50);
  // Values as written, without implied decimals, as the nearest floats; by ID, whatever the names.
  EXPECT_EQ(sounding.values[FOF2], 10.2f);
  EXPECT_EQ(sounding.values[M3000F2], 3.448f);
  EXPECT_EQ(sounding.values[MUF3000F2], 35.17f);
  EXPECT_EQ(sounding.values[FMIN], 250.0f);
  EXPECT_EQ(sounding.values[HF], 212.0f);
  // No Val, and no element (foF1's only elements stand outside the CharacteristicList or are no URSI element):
  // no value, as 9999.
  EXPECT_EQ(sounding.values[HES], 9999.0f);
  // A 4.0 here would mean that the Modeled element was read, and a 1.0 the URSI element under
  // SystemInfo.
  EXPECT_EQ(sounding.values[FOF1], 9999.0f);
  // M(D) and MUF(D) are for 3000 km, but no distance of 9999 was taken as such.
  EXPECT_EQ(sounding.distance, STANDARD_DISTANCE);
  EXPECT_TRUE(distance_allows_value(M3000F2, sounding.distance));
  // Flag 1 for "edited" and "validated", 0 for anything else or none.
  EXPECT_EQ(sounding.flags[FOF2], 0);
  EXPECT_EQ(sounding.flags[MUF3000F2], 1);
  EXPECT_EQ(sounding.flags[FMIN], 1);
  // The flag "autoscaled" counts as none, like the missing one of foF2.
  EXPECT_EQ(sounding.flags[HF], 0);
  EXPECT_EQ(sounding.flags[FOF1], 0);
  // The letters' first characters, blanks where there are none.
  EXPECT_TRUE(sounding.has_letters);
  EXPECT_EQ(sounding.letters.qualifying[FOF2], '/');
  EXPECT_EQ(sounding.letters.descriptive[FOF2], '/');
  EXPECT_EQ(sounding.letters.qualifying[M3000F2], 'A');
  // DL is present but empty, which gives the same blank as no DL at all.
  EXPECT_EQ(sounding.letters.descriptive[M3000F2], ' ');
  // QL is "BC", and one character is kept for each characteristic.
  EXPECT_EQ(sounding.letters.qualifying[FMIN], 'B');
  EXPECT_EQ(sounding.letters.descriptive[FMIN], 'D');
  EXPECT_EQ(sounding.letters.qualifying[MUF3000F2], ' ');
  // The coordinates are where group 1 puts them.
  EXPECT_EQ(reading.record->constants[3], -29.69f);
  EXPECT_EQ(reading.record->constants[4], 307.81f);
}

// Comparing only a prefix, or only as many characters as the shorter text has, would let these
// near misses through.
TEST(SaoXmlReaderTest, OnlyWholeNamesCodesAndFlagsAreTaken) {
  // Names, codes and flags that begin or end as the taken ones do, and are not them.
  const Reading reading = read_document(R"xml(<SAORecord StartTimeUTC="2026-04-08T20:50:00Z"><CharacteristicList>
   <URSI ID="000" Val="1.0"/><URSI ID="0" Val="2.0"/><URSI IDs="00" Val="3.0"/><URSI ID="00 " Val="3.5"/>
   <URSI ID="10" Vals="4.0" V="4.5"/>
   <URSI ID="03" Val="3.1" Flag="edite" QLx="A" DLx="B"/>
   <URSI ID="42" Val="6.0" Flag="validateds" QL="C"/>
   <URSI ID="30" Val="7" Flag="validated"/>
  </CharacteristicList></SAORecord>)xml");
  ASSERT_EQ(reading.result, XmlReadResult::DOCUMENT) << reading.error.words;
  ASSERT_EQ(reading.soundings.size(), 1u);
  const RecordSounding& sounding = reading.soundings[0];
  constexpr int FOES = 6;
  // Four elements come close to ID 00: a longer code, a shorter one, an attribute called IDs, and
  // a code with a blank after it. If one matched, its Val would show up here.
  EXPECT_EQ(sounding.values[FOF2], 9999.0f);
  // The ID is right, but neither Vals nor V is Val, so there is still no value.
  EXPECT_EQ(sounding.values[FOF1], 9999.0f);
  EXPECT_EQ(sounding.values[M3000F2], 3.1f);
  EXPECT_EQ(sounding.flags[M3000F2], 0);
  EXPECT_EQ(sounding.letters.qualifying[M3000F2], ' ');
  EXPECT_EQ(sounding.letters.descriptive[M3000F2], ' ');
  EXPECT_EQ(sounding.values[FMIN], 6.0f);
  // A flag that is not known does not spoil its element: the value 6.0 and the letter C are taken
  // all the same.
  EXPECT_EQ(sounding.flags[FMIN], 0);
  EXPECT_EQ(sounding.letters.qualifying[FMIN], 'C');
  // The last element is a true match after all the near misses, and its Val has no decimal point.
  EXPECT_EQ(sounding.values[FOES], 7.0f);
  EXPECT_EQ(sounding.flags[FOES], 1);
}

// Values, flags and letters start afresh with each record. The coordinates do not: a record that
// leaves one out keeps what an earlier record put into the shared IonogramRecord.
TEST(SaoXmlReaderTest, EachRecordStandsAloneButTheCoordinatesStayAsTheReadsLeftThem) {
  const Reading reading = read_document(R"(<SAORecordList>
<SAORecord StartTimeUTC="2026-04-08T20:50:00Z" GeoLatitude="69.6" GeoLongitude="19.2">
 <CharacteristicList><URSI ID="00" Val="5.5" QL="A" Flag="edited"/></CharacteristicList></SAORecord>
<SAORecord StartTimeUTC="2026-04-08T21:00:00Z"><CharacteristicList/></SAORecord>
<SAORecord StartTimeUTC="2026-04-08T21:05:00Z" GeoLongitude="20.5"/>
<Other><SAORecord StartTimeUTC="garbage"/></Other>
</SAORecordList>)");
  // The SAORecord inside Other is passed over whole: it adds no fourth sounding, and its
  // unreadable start time is no error.
  ASSERT_EQ(reading.result, XmlReadResult::DOCUMENT);
  ASSERT_EQ(reading.soundings.size(), 3u);
  EXPECT_EQ(reading.soundings[0].values[FOF2], 5.5f);
  EXPECT_EQ(reading.soundings[1].values[FOF2], 9999.0f);
  EXPECT_EQ(reading.soundings[1].flags[FOF2], 0);
  EXPECT_EQ(reading.soundings[1].letters.qualifying[FOF2], ' ');
  EXPECT_EQ(reading.soundings[2].time.minute, 5);
  // Only the first record states a latitude, so 69.6 is still there at the end; the third replaces
  // the longitude 19.2 by 20.5.
  EXPECT_EQ(reading.record->constants[3], 69.6f);
  EXPECT_EQ(reading.record->constants[4], 20.5f);
}

TEST(SaoXmlReaderTest, ABareRecordIsARecordAndOtherRootsAreRefused) {
  const Reading bare = read_document("<SAORecord StartTimeUTC=\"2026-04-08T20:50:00Z\"/>\n");
  EXPECT_EQ(bare.result, XmlReadResult::DOCUMENT);
  EXPECT_EQ(bare.soundings.size(), 1u);
  // The root alone decides: the SAORecord inside html is not handed on as a record.
  const Reading other = read_document("<?xml version=\"1.0\"?>\n<html><SAORecord/></html>");
  EXPECT_EQ(other.result, XmlReadResult::OTHER_ROOT);
  EXPECT_EQ(other.error.words, "html");
  EXPECT_EQ(other.error.line_number, 2);
  EXPECT_EQ(other.error.column, 1);
  // A document of no element at all holds no record.
  const Reading none = read_document("<?xml version=\"1.0\"?>\n<!-- nothing yet -->\n");
  // XML asks for a root element, but a document that ends before one counts here as an empty one.
  EXPECT_EQ(none.result, XmlReadResult::DOCUMENT);
  EXPECT_TRUE(none.soundings.empty());
}

// The first attribute that cannot be read ends the reading. The documents may therefore break off
// behind it without their end tags.
TEST(SaoXmlReaderTest, AnAttributeThatCannotBeReadNamesItsElement) {
  struct Case {
    std::string document;
    // The name of the attribute, its value as written, and the ID of the URSI element it stands
    // on; the ID is empty for attributes of SAORecord.
    std::string attribute, text, code;
    // Separates an absent attribute from an unreadable one: the status is BAD_SYNTAX for both.
    bool missing;
    // 1E99 is a well-formed number but beyond the largest float, about 3.4E38, hence OUT_OF_RANGE;
    // N69 is no number, hence BAD_SYNTAX.
    FieldStatus status;
    // Where the element starts, not the attribute: two blanks before the URSI element put it in
    // column 3.
    long line, column;
  };
  const Case CASES[] = {
      {"<SAORecordList>\n <SAORecord StartTimeUTC=\"2026-04-08 20:50:00\"/>", "StartTimeUTC", "2026-04-08 20:50:00", "",
       false, FieldStatus::BAD_SYNTAX, 2, 2},
      {"<SAORecordList>\n<SAORecord GeoLatitude=\"1\"/>", "StartTimeUTC", "", "", true, FieldStatus::BAD_SYNTAX, 2, 1},
      {"<SAORecord StartTimeUTC=\"2026-04-08T20:50:00Z\" GeoLatitude=\"N69\"/>", "GeoLatitude", "N69", "", false,
       FieldStatus::BAD_SYNTAX, 1, 1},
      {"<SAORecord StartTimeUTC=\"2026-04-08T20:50:00Z\" GeoLongitude=\"1E99\"/>", "GeoLongitude", "1E99", "", false,
       FieldStatus::OUT_OF_RANGE, 1, 1},
      {"<SAORecord StartTimeUTC=\"2026-04-08T20:50:00Z\">\n <CharacteristicList>\n  <URSI ID=\"04\" Val=\"2x5\"/>",
       "Val", "2x5", "04", false, FieldStatus::BAD_SYNTAX, 3, 3},
  };
  for (const Case& c : CASES) {
    const Reading reading = read_document(c.document);
    ASSERT_EQ(reading.result, XmlReadResult::BAD_ATTRIBUTE) << c.document;
    // The record with the bad attribute is not handed on either, even where the fault lies in a
    // characteristic and the start time was good.
    EXPECT_TRUE(reading.soundings.empty());
    const XmlAttributeError& error = reading.error.attribute;
    EXPECT_EQ(error.attribute, c.attribute) << c.document;
    EXPECT_EQ(error.text, c.text) << c.document;
    EXPECT_EQ(error.code, c.code) << c.document;
    EXPECT_EQ(error.missing, c.missing) << c.document;
    EXPECT_EQ(error.status, c.status) << c.document;
    EXPECT_EQ(reading.error.line_number, c.line) << c.document;
    EXPECT_EQ(reading.error.column, c.column) << c.document;
  }
}

TEST(SaoXmlReaderTest, ADocumentThatIsNotWellFormedStopsWhereTheParserDoes) {
  const Reading reading = read_document(
      "<SAORecordList>\n<SAORecord StartTimeUTC=\"2026-04-08T20:50:00Z\"/>\n<SAORecord StartTimeUTC=\"2026-04-08T21:00:"
      "00Z\">\n  <CharacteristicList></SAORecord>\n</SAORecordList>\n");
  ASSERT_EQ(reading.result, XmlReadResult::NOT_WELL_FORMED);
  EXPECT_EQ(reading.error.words, "mismatched tag");
  EXPECT_EQ(reading.error.line_number, 4);
  // Two blanks and the 20 characters of the CharacteristicList tag fill columns 1 to 22 and the
  // "</" takes 23 and 24, so 25 is the first letter of the name that does not match.
  EXPECT_EQ(reading.error.column, 25);
  EXPECT_EQ(reading.soundings.size(), 1u);  // the record before stays handed on
}

TEST(SaoXmlReaderTest, TheEncodingIsTheDocumentsOwnElseLatinOne) {
  // In Latin-1 the byte F8 is a letter by itself; in UTF-8 it cannot begin a character. XML's own
  // default without a declaration is UTF-8, so these documents are readable only because the
  // reader falls back to Latin-1.
  const std::string latin_one_name = "<SAORecord StartTimeUTC=\"2026-04-08T20:50:00Z\" StationName=\"Troms\xF8\"/>";
  EXPECT_EQ(read_document(latin_one_name).result, XmlReadResult::DOCUMENT);
  EXPECT_EQ(read_document("<?xml version=\"1.0\"?>" + latin_one_name).result, XmlReadResult::DOCUMENT);
  EXPECT_EQ(read_document("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + latin_one_name).result,
            XmlReadResult::DOCUMENT);
  // The same byte is no UTF-8 character, where the document says it is UTF-8.
  const Reading utf8 = read_document("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + latin_one_name);
  EXPECT_EQ(utf8.result, XmlReadResult::NOT_WELL_FORMED);
  const std::string utf8_name = "<SAORecord StartTimeUTC=\"2026-04-08T20:50:00Z\" StationName=\"Troms\xC3\xB8\"/>";
  // The three bytes in front are the UTF-8 byte order mark. Taken as Latin-1 they would be text
  // before the root element, which XML does not allow.
  EXPECT_EQ(read_document("\xEF\xBB\xBF" + utf8_name).result, XmlReadResult::DOCUMENT);
}

// What counts is whether a record is open at the end. A missing end tag of the list is no error,
// and the record handed on before the cut stays so.
TEST(SaoXmlReaderTest, AnEndInsideARecordCutsIt) {
  const std::string list = "<SAORecordList>\n<SAORecord StartTimeUTC=\"2026-04-08T20:50:00Z\"/>\n";
  struct Case {
    std::string document;
    XmlReadResult result;
    long last_line;
    // One for the record in `list`; the document made of a single cut record sets it to 0.
    std::size_t handed_on = 1;
  };
  // The name decides as soon as it is complete: "<SAORecord" already opens a record, although no
  // ">" follows, while "<SAORec" is still between records.
  const Case CASES[] = {
      {list + "<SAORecord StartTimeUTC=\"2026-04-08T21:00:00Z\">\n <CharacteristicList>\n", XmlReadResult::RECORD_CUT,
       4},
      {list + "<SAORecord StartTimeUTC=\"2026-04-08T21:00:00Z\">\n <Characteris", XmlReadResult::RECORD_CUT, 4},
      {list + "<SAORecord StartTimeUTC=\"2026-04-08T21:00:00Z\">\n <URSI ID=\"00\" Val=\"5\n.0",
       XmlReadResult::RECORD_CUT, 5},
      {list + "<SAORecord StartTimeUTC=\"2026-04", XmlReadResult::RECORD_CUT, 3},
      {list + "<SAORecord", XmlReadResult::RECORD_CUT, 3},
      {"<SAORecord StartTimeUTC=\"2026-04-08T21:00:00Z\">", XmlReadResult::RECORD_CUT, 1, 0},
      // Between records, every record is whole.
      {list, XmlReadResult::DOCUMENT, 0},
      {list + "<SAORec", XmlReadResult::DOCUMENT, 0},
      {list + "</SAORecordLi", XmlReadResult::DOCUMENT, 0},
  };
  for (const Case& c : CASES) {
    const Reading reading = read_document(c.document);
    EXPECT_EQ(reading.result, c.result) << c.document;
    EXPECT_EQ(reading.soundings.size(), c.handed_on) << c.document;
    if (c.result == XmlReadResult::RECORD_CUT) {
      EXPECT_EQ(reading.error.line_number, c.last_line) << c.document;
    }
  }
}

TEST(SaoXmlReaderTest, TheTakerCanStopTheReading) {
  const std::string document =
      "<SAORecordList><SAORecord StartTimeUTC=\"2026-04-08T20:50:00Z\"/><SAORecord "
      "StartTimeUTC=\"2026-04-08T21:00:00Z\"/>"
      "</SAORecordList>";
  LineSource source{std::string_view(document)};
  IonogramRecord record;
  int taken = 0;
  XmlReadError error;
  // False on the first call, since 1 < 1 does not hold. A count of 1 afterwards shows that the
  // second record was not offered.
  const XmlRecordTaker take = [&taken](const RecordSounding&) { return ++taken < 1; };
  EXPECT_EQ(read_sao_xml_records(source, record, take, error), XmlReadResult::STOPPED);
  EXPECT_EQ(taken, 1);
}

// Reads from a FILE a document long enough that records fall across the ends of blocks, and checks
// that none is lost, doubled or damaged.
TEST(SaoXmlReaderTest, ADocumentOfManyBlocksIsReadThroughWhole) {
  std::string document = "<?xml version=\"1.0\"?>\n<SAORecordList>\n";
  constexpr int RECORDS = 2000;
  for (int i = 0; i < RECORDS; ++i) {
    // 10 + i % 50 stays within 10 and 59, so the minute has two digits in every record and the
    // start time can be read. The Val is the record's number, which tells the records apart later.
    document += " <SAORecord StartTimeUTC=\"2026-04-08T20:" + std::to_string(10 + i % 50) +
                ":00Z\"><CharacteristicList><URSI ID=\"00\" Val=\"" + std::to_string(i) +
                "\"/></CharacteristicList><TraceList>" + std::string(100, ' ') + "</TraceList></SAORecord>\n";
  }
  document += "</SAORecordList>\n";
  // Guards the purpose of the test: at 262,144 bytes or less it might no longer cover several
  // blocks.
  ASSERT_GT(document.size(), 4u << 16);
  // fmemopen reads from the string's own memory, so `document` must not change or go away before
  // fclose.
  std::FILE* file = fmemopen(document.data(), document.size(), "r");
  ASSERT_NE(file, nullptr);
  LineSource source(file);
  IonogramRecord record;
  std::vector<float> values;
  XmlReadError error;
  const XmlRecordTaker take = [&values](const RecordSounding& sounding) {
    values.push_back(sounding.values[FOF2]);
    return true;
  };
  EXPECT_EQ(read_sao_xml_records(source, record, take, error), XmlReadResult::DOCUMENT);
  std::fclose(file);
  // Fatal, because the loop below indexes up to RECORDS.
  ASSERT_EQ(values.size(), static_cast<std::size_t>(RECORDS));
  // Whole numbers below 2000 are exact as floats, so this comparison also proves the order of the
  // records.
  for (int i = 0; i < RECORDS; ++i) EXPECT_EQ(values[static_cast<std::size_t>(i)], static_cast<float>(i));
}

}  // namespace
}  // namespace ionomonth
