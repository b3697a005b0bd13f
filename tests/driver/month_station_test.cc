// The station of a month: its header shows the constants of the last sounding stored in it, and a month whose stored
// soundings carry more than one pair of constants is told once, naming the first sounding whose pair differs.
#include "driver/month_station.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record_writer.h"
#include "support/folder_run.h"
#include "support/month_records.h"

namespace ionomonth {
namespace {

constexpr StationConstants TROMSO{69.6f, 19.2f};
constexpr StationConstants JICAMARCA{-12.0f, 283.2f};
constexpr StationConstants AS_READ{1.5f, 2.5f};

TEST(MonthStationTest, TheHeaderIsTheLastStoredSoundingsStation) {
  MonthStation station;
  EXPECT_EQ(station.header(AS_READ), AS_READ);  // none stored: as the reads left them
  EXPECT_EQ(station.soundings_of_other_constants(), 0);
  EXPECT_EQ(station.warning({2020, 4}), "");
  station.note_stored(TROMSO, {"tr/1.SAO", 1});
  station.note_stored(TROMSO, {"tr/2.SAO", 2});
  EXPECT_EQ(station.header(AS_READ), TROMSO);
  EXPECT_EQ(station.warning({2020, 4}), "");
  // A zero of either sign is one value.
  MonthStation zeros;
  zeros.note_stored({0.0f, -0.0f}, {"a", 1});
  zeros.note_stored({-0.0f, 0.0f}, {"a", 2});
  EXPECT_EQ(zeros.soundings_of_other_constants(), 0);
  EXPECT_EQ(zeros.warning({2020, 4}), "");
}

TEST(MonthStationTest, ASecondPairIsToldOnceByItsFirstSounding) {
  MonthStation station;
  station.note_stored(TROMSO, {"tr/1.SAO", 1});
  station.note_stored(JICAMARCA, {"ji.SAO", 7});
  station.note_stored(TROMSO, {"tr/3.SAO", 8});
  station.note_stored(JICAMARCA, {"ji.SAO", 9});
  station.note_stored({69.6f, 19.25f}, {"tr/4.SAO", 10});  // a station moved
  station.note_stored(JICAMARCA, {"ji.SAO", 11});
  EXPECT_EQ(station.header(AS_READ), JICAMARCA);
  EXPECT_EQ(station.soundings_of_other_constants(), 3);  // the two of Tromsø and the one moved
  EXPECT_EQ(station.warning({2020, 4}),
            "ionomonth: warning: the soundings of 2020-04 carry more than one station's constants: record 7 (input "
            "file ji.SAO) has -12.000 283.200, the month's first sounding 69.600 19.200\n");
}

// A record of 1 February 2023 at `hour`:00, with the constants 3 and 4 `constants`.
std::string record_of(int hour, const StationConstants& constants) {
  RecordWriter writer;
  writer.set_group(1, {1.0, 0.0, constants.constant3, constants.constant4});
  writer.set_timestamp(23, 32, hour, 0, 0);
  std::vector<double> values(24, 0.0);
  values[0] = 5.0;
  writer.set_group(4, values);
  writer.set_group(41, std::vector<double>(14, 1.0));
  std::string out;
  writer.append_to(out);
  return out;
}

// The header line of report.txt: station, constant cell, "0000", the two constants, labels and system.
std::string header_of(const Outcome& outcome) {
  const std::string report = outcome.file("report.txt");
  return report.substr(0, report.find('\n'));
}

TEST(MonthStationTest, ARunHeadsItsReportWithTheMonthsStation) {
  RunSetup setup;
  setup.arguments = {"--input",   "input.txt",   "--report",  "report.txt",     "--log",     "log.txt",
                     "--listing", "listing.txt", "--station", "Eastmoor Field", "--scaling", "manual",
                     "--editing", "edited",      "--system",  "Pulse Sounder"};
  setup.answers = "";
  setup.close_input = true;
  // The last record is of March, with constants of its own: the header shows those of the last February record.
  const std::string input = record_of(10, TROMSO) + record_of(11, JICAMARCA) + record_of(12, JICAMARCA) +
                            records_at({{2023, 3, 1, 12, 0, 0}});
  const Outcome outcome = run_on(input, setup);
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  // (A30,A5,A4,2F5.1,2A10,A30): the station padded to 30, "  -12", "0000", "-12.0", "283.2", the labels, the system.
  const std::string station = "Eastmoor Field" + std::string(16, ' ');
  const std::string labels_and_system = "    Manual    EditedPulse Sounder" + std::string(17, ' ');
  EXPECT_EQ(header_of(outcome), station + "  -120000-12.0283.2" + labels_and_system);
  EXPECT_EQ(outcome.err,
            "ionomonth: warning: the soundings of 2023-02 carry more than one station's constants: record 2 (input "
            "file input.txt) has -12.000 283.200, the month's first sounding 69.600 19.200\n");
  EXPECT_NE(outcome.out.find(" 1 stored sounding carries other constants than the header of its month\n"),
            std::string::npos)
      << outcome.out;
  // No sounding stored: the header shows the constants as the reads left them, the March record's.
  setup.arguments.insert(setup.arguments.end(), {"--month", "2023-05"});
  const Outcome none = run_on(input, setup);
  ASSERT_EQ(none.status, 0) << none.err;
  EXPECT_EQ(header_of(none), station + "   510000 51.6359.4" + labels_and_system);
}

TEST(MonthStationTest, EachMonthOfAPassHasItsOwnStation) {
  RunSetup setup;
  setup.arguments = {
      "--each-month", "--input",         "input.txt", "--report", "{month}.report", "--log",  "log.txt",
      "--listing",    "{month}.listing", "--station", "E",        "--scaling",      "manual", "--editing",
      "edited",       "--system",        "S"};
  setup.answers = "";
  setup.close_input = true;
  // February's records carry Tromsø's constants, then March's Jicamarca's, then one more February record of Tromsø's.
  RecordWriter march;
  march.set_group(1, {1.0, 0.0, JICAMARCA.constant3, JICAMARCA.constant4});
  march.set_timestamp(23, 60, 12, 0, 0);
  march.set_group(4, std::vector<double>(24, 0.0));
  std::string input = record_of(10, TROMSO);
  march.append_to(input);
  input += record_of(11, TROMSO);
  const Outcome outcome = run_on(input, setup);
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.err, "");
  const std::string february = outcome.file("2023-02.report"), of_march = outcome.file("2023-03.report");
  EXPECT_EQ(february.substr(30, 19), "   690000 69.6 19.2");
  EXPECT_EQ(of_march.substr(30, 19), "  -120000-12.0283.2");
}

}  // namespace
}  // namespace ionomonth
