/*
 * Writes ionogram records as text, reads them back and checks the time, letters, distance and
 * values that decode_timestamp and record_sounding take from them. A RecordWriter is filled for
 * one of two layouts, by set_preface for SAO 4 or by set_timestamp for the older one, and read_one
 * passes its lines through read_ionogram_record. The test of years around the century skips the
 * text and sets the digits of a record itself.
 */
#include "reader/record_sounding.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "reader/record_reader.h"
#include "record_writer.h"

namespace ionomonth {
namespace {

// The record read from `writer`'s lines.
std::unique_ptr<IonogramRecord> read_one(const RecordWriter& writer) {
  // The source is given only a view of `text`, so the string has to stay unchanged until the read
  // is over.
  std::string text;
  writer.append_to(text);
  LineSource source{std::string_view(text)};
  auto record = std::make_unique<IonogramRecord>();
  FieldError error;
  // A fatal ASSERT needs a function that returns void, so a failed read is only noted here and the
  // caller goes on with the record as it then stands.
  EXPECT_EQ(read_ionogram_record(source, *record, error), ReadResult::RECORD) << error.text;
  return record;
}

TEST(RecordSoundingTest, ThePrefaceGivesTheTimeStampAndTheDateItStates) {
  struct Case {
    // Day of year and stated date are compared separately. Day 95 of 2020 is 31 + 29 + 31 + 4,
    // April 4, so the first row agrees; 2050 has 365 days, so day 366 and December 32 exist in no
    // calendar and still have to come through unchanged.
    int year, day_of_year, hour, minute, second, month, day_of_month;
  };
  // The year stands as written: no two-digit rule; the stated month and day come as written, agreeing or not.
  const Case CASES[] = {{2020, 95, 0, 0, 0, 4, 4},  {1949, 60, 23, 59, 58, 3, 1}, {2050, 366, 12, 5, 59, 12, 32},
                        {2100, 1, 7, 30, 15, 1, 1}, {0, 1, 0, 0, 0, 1, 1},        {9999, 999, 99, 99, 99, 99, 99}};
  for (const Case& c : CASES) {
    RecordWriter writer(RecordFormat::SAO4);
    writer.set_preface("FE", c.year, c.day_of_year, c.hour, c.minute, c.second, "settings", c.month, c.day_of_month);
    // The record is a temporary that dies at the end of this statement, so the decoded time must
    // not point into it.
    const SoundingTime time = decode_timestamp(*read_one(writer));
    EXPECT_EQ(time.year, c.year) << c.year;
    EXPECT_EQ(time.day_of_year, c.day_of_year) << c.year;
    EXPECT_EQ(time.hour, c.hour) << c.year;
    EXPECT_EQ(time.minute, c.minute) << c.year;
    EXPECT_EQ(time.second, c.second) << c.year;
    EXPECT_TRUE(time.states_date) << c.year;
    EXPECT_EQ(time.stated_month, c.month) << c.year;
    EXPECT_EQ(time.stated_day, c.day_of_month) << c.year;
  }
}

TEST(RecordSoundingTest, AnOlderRecordStatesNoDate) {
  struct Case {
    int yy, day_of_year, hour, minute, second, year;
  };
  // Here the year has two digits and the century is added in decoding: 96 gives 1996.
  const Case CASES[] = {{96, 61, 7, 45, 0, 1996}, {91, 123, 14, 30, 15, 1991}};
  for (const Case& c : CASES) {
    RecordWriter writer;
    writer.set_timestamp(c.yy, c.day_of_year, c.hour, c.minute, c.second);
    const SoundingTime time = decode_timestamp(*read_one(writer));
    EXPECT_EQ(time.year, c.year) << c.yy;
    EXPECT_EQ(time.day_of_year, c.day_of_year) << c.yy;
    EXPECT_EQ(time.hour, c.hour) << c.yy;
    EXPECT_EQ(time.minute, c.minute) << c.yy;
    EXPECT_EQ(time.second, c.second) << c.yy;
    EXPECT_FALSE(time.states_date) << c.yy;
  }
}

TEST(RecordSoundingTest, LettersOfTheRecordAndBlanksPastThem) {
  RecordWriter writer(RecordFormat::SAO4);
  writer.set_preface("FF", 2020, 95, 10, 0, 0);
  // The blank between R and S has to keep its place; the positions after the fourth character come
  // back as blanks.
  writer.set_characters(54, "QR S");
  // 49 letters are more than there are characteristics: the first CHARACTERISTIC_COUNT are kept
  // and the rest dropped.
  writer.set_characters(55, std::string(49, 'd'));
  const RecordSounding sounding = record_sounding(*read_one(writer));
  const std::string qualifying(sounding.letters.qualifying.begin(), sounding.letters.qualifying.end());
  const std::string descriptive(sounding.letters.descriptive.begin(), sounding.letters.descriptive.end());
  EXPECT_EQ(qualifying, "QR S          ");
  EXPECT_EQ(descriptive, std::string(CHARACTERISTIC_COUNT, 'd'));
  EXPECT_TRUE(sounding.has_letters);
  RecordWriter older;
  older.set_timestamp(96, 61, 7, 45, 0);
  const RecordSounding none = record_sounding(*read_one(older));
  EXPECT_EQ(std::string(none.letters.qualifying.begin(), none.letters.qualifying.end()),
            std::string(CHARACTERISTIC_COUNT, ' '));
  EXPECT_FALSE(none.has_letters);
  // Either group alone gives letters; an SAO 4 record with neither gives none.
  RecordWriter descriptive_only(RecordFormat::SAO4);
  descriptive_only.set_preface("FF", 2020, 95, 10, 0, 0);
  descriptive_only.set_characters(55, "d");
  EXPECT_TRUE(record_sounding(*read_one(descriptive_only)).has_letters);
  RecordWriter without(RecordFormat::SAO4);
  without.set_preface("FF", 2020, 95, 10, 0, 0);
  EXPECT_FALSE(record_sounding(*read_one(without)).has_letters);
}

TEST(RecordSoundingTest, AnSao4DistanceOfNoValueBesideAnMOrMufIsTakenAs3000) {
  struct Case {
    // The distance becomes 3000 only if three things hold: the layout is SAO 4, the distance is
    // 9999 or more, and M(D) or MUF(D) is below 9999. The rows break these one at a time and test
    // both sides of 9999.
    RecordFormat format;
    double distance, m_factor, muf;
    bool taken;
    float stored_distance;
  };
  const Case CASES[] = {
      {RecordFormat::SAO4, 9999.0, 3.125, 20.548, true, 3000.0f},
      {RecordFormat::SAO4, 9999.5, 9999.0, 20.548, true, 3000.0f},    // more than 9999 is no value too
      {RecordFormat::SAO4, 9999.0, 3.125, 9999.0, true, 3000.0f},     // an M(D) alone
      {RecordFormat::SAO4, 9999.0, 9998.999, 9999.0, true, 3000.0f},  // a value just below the code
      {RecordFormat::SAO4, 9999.0, 9999.0, 9999.0, false, 9999.0f},   // nothing at any distance
      {RecordFormat::SAO4, 9999.0, 9999.5, 9999.75, false, 9999.0f},  // values past the code are none either
      {RecordFormat::SAO4, 9998.999, 3.125, 20.548, false, 9998.999f},
      {RecordFormat::SAO4, 3000.0, 3.125, 20.548, false, 3000.0f},
      {RecordFormat::SAO4, 2000.0, 3.125, 20.548, false, 2000.0f},
      {RecordFormat::SAO4, 0.0, 3.125, 20.548, false, 0.0f},
      {RecordFormat::OLDER, 9999.0, 3.125, 20.548, false, 9999.0f},  // the older layout keeps its distance
  };
  for (const Case& c : CASES) {
    RecordWriter writer(c.format);
    if (c.format == RecordFormat::SAO4) {
      writer.set_preface("FF", 2020, 95, 10, 0, 0);
    } else {
      writer.set_timestamp(20, 95, 10, 0, 0);
    }
    // Group positions count from 1 and the vector from 0, so values[2] is position 3, read back as
    // sounding.values[3], and the distance is the last entry. The 1.5 only fills the other
    // positions.
    std::vector<double> values(DISTANCE_POSITION, 1.5);
    values[2] = c.m_factor;
    values[3] = c.muf;
    values[DISTANCE_POSITION - 1] = c.distance;
    writer.set_group(4, values);
    const RecordSounding sounding = record_sounding(*read_one(writer));
    EXPECT_EQ(sounding.distance_taken_as_3000, c.taken) << c.distance << " " << c.m_factor << " " << c.muf;
    EXPECT_EQ(sounding.distance, c.stored_distance) << c.distance << " " << c.m_factor << " " << c.muf;
    // Taking the distance as 3000 must leave both values as written, even those of 9999 and more.
    EXPECT_EQ(sounding.values[3], static_cast<float>(c.m_factor)) << c.distance;
    EXPECT_EQ(sounding.values[4], static_cast<float>(c.muf)) << c.distance;
  }
}

TEST(RecordSoundingTest, TwoDigitYearsAroundTheCentury) {
  IonogramRecord record;
  const std::pair<std::int16_t, std::int16_t> CASES[] = {{0, 2000}, {26, 2026}, {49, 2049}, {50, 1950}, {99, 1999}};
  for (const auto& [yy, year] : CASES) {
    // Digits 1 and 2 hold the tens and units of the year: 26 is stored as 2 and 6. Results below
    // 50 belong to 2000, the others to 1900.
    record.timestamp_digits[1] = static_cast<std::int16_t>(yy / 10);
    record.timestamp_digits[2] = static_cast<std::int16_t>(yy % 10);
    EXPECT_EQ(decode_timestamp(record).year, year) << yy;
  }
  // 15 * 10 + 0 is 150, which is not below 50, so 1900 is added and the year is 2050.
  record.timestamp_digits[1] = 15;  // hex digit F: year 150 of the century
  record.timestamp_digits[2] = 0;
  EXPECT_EQ(decode_timestamp(record).year, 2050);
}

}  // namespace
}  // namespace ionomonth
