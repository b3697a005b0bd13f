// --strict: every warning, and every record left out but those of months that --month or --each-month did not ask
// for, fails the run once its input is read, leaving every file as it was; the message names the first cause, the
// closing lines count the rest. A whole month, with its last evening's sounding for the next month, passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "record_writer.h"
#include "support/folder_run.h"
#include "support/month_records.h"
#include "support/run_options.h"
#include "support/small_records.h"

namespace ionomonth {
namespace {

// input.txt and every question answered, the log and the listing named, --strict.
std::vector<std::string> strictly(const std::vector<std::string>& more = {}) {
  return joined(joined(joined(INPUT_AND_QUESTIONS_ANSWERED, NAMED_OUTPUTS), {"--strict"}), more);
}

struct Case {
  const char* name;
  std::string input;
  std::vector<std::string> arguments;
  std::string cause;  // the words after "ionomonth: --strict: "; empty for a run that passes
  std::function<void(FolderRun&)> prepare = nullptr;
  std::string answers = "";
};

void expect_cases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    RunSetup setup;
    setup.arguments = c.arguments;
    setup.answers = c.answers;
    setup.close_input = c.answers.empty();
    setup.prepare = c.prepare;
    const Outcome outcome = run_on(c.input, setup);
    if (c.cause.empty()) {
      EXPECT_EQ(outcome.status, 0) << c.name << ": " << outcome.err;
      EXPECT_EQ(outcome.err, "") << c.name;
      continue;
    }
    EXPECT_EQ(outcome.status, 1) << c.name;
    EXPECT_EQ(outcome.err, "ionomonth: --strict: " + c.cause + "\n") << c.name;
    EXPECT_TRUE(outcome.written.empty()) << c.name;
  }
}

std::string cut_short(std::string record) {
  record.resize(record.size() / 2);
  return record;
}

// A record of 1 February 2023 at hh:00 whose foF2 field cannot be read.
std::string damaged_record(int hour) {
  RecordWriter writer;
  writer.set_timestamp(23, 32, hour, 0, 0);
  writer.set_group_fields(4, {"  x5.500"});
  std::string out;
  writer.append_to(out);
  return out;
}

// A record of 1 February 2023 at hh:00 with the constants 3 and 4 of another station.
std::string other_station(int hour) {
  RecordWriter writer;
  writer.set_group(1, {1.0, 0.0, -12.0, 283.2});
  writer.set_timestamp(23, 32, hour, 0, 0);
  writer.set_group(4, {5.0});
  std::string out;
  writer.append_to(out);
  return out;
}

// February 2023 from 00:00 on the 1st to 23:57 on the 28th, which serves 1 March's first midnight: a whole month.
std::string whole_february() {
  std::vector<RecordTime> times;
  for (int day = 1; day <= 28; ++day) times.push_back({2023, 2, day, 12, 0, 0});
  times.push_back({2023, 2, 28, 23, 57, 0});
  return records_at(times);
}

// `count` soundings of 1 February 2023, one every eight seconds from midnight: a day holds 9999.
std::string day_of(int count) {
  std::string records;
  for (int i = 0; i < count; ++i) {
    RecordWriter writer;
    writer.set_timestamp(23, 32, i * 8 / 3600, i * 8 / 60 % 60, i * 8 % 60);
    writer.set_group(4, {5.5});
    writer.append_to(records);
  }
  return records;
}

TEST(StrictRunTest, EachCauseFailsTheRunOnceTheInputIsRead) {
  const std::string first = FIRST;
  const long cut_lines = [] {
    const std::string cut = cut_short(SECOND);
    return static_cast<long>(RECORD_LINES + std::count(cut.begin(), cut.end(), '\n') + (cut.back() != '\n' ? 1 : 0));
  }();
  expect_cases({
      {"an impossible time", first + records_at({{2023, 2, 1, 24, 0, 0}}), strictly(),
       "record 2 of input file input.txt has an impossible date or time"},
      {"a record of another month", first + records_at({{2023, 3, 1, 12, 0, 0}}), strictly(),
       "record 2 of input file input.txt is of 2023-03, not of the month gathered"},
      {"a record cut short", first + cut_short(SECOND), strictly(),
       "the input ends inside record 2, after line " + std::to_string(cut_lines) + "; that record is not used"},
      // FIRST is nine lines; the damaged record has its two index lines, its time stamp and group 4 on line 13.
      {"a damaged file left out", first + damaged_record(11), strictly({"--skip-damaged"}),
       "input file input.txt, line 13, column 1: the F8.3 field \"  x5.500\" cannot be read; the file is left out "
       "from that record on, 1 record kept"},
      {"a second station", first + other_station(11), strictly(),
       "the soundings of 2023-02 carry more than one station's constants: record 2 (input file input.txt) has "
       "-12.000 283.200, the month's first sounding 51.600 359.400"},
      {"no sounding stored", first, strictly({"--month", "2023-05"}), "no sounding was stored; the report is empty"},
      {"a folder's file passed over", "", joined(strictly(), {"--input", "month"}),
       "passed over month/MANIFEST.txt: it holds no ionogram records",
       [](FolderRun& f) {
         f.put_folder("month");
         f.put("month/MANIFEST.txt", "February 2023\n");
       }},
      // The first cause in the order of the input: a file passed over before record 2's impossible time.
      {"the first of two causes", first + records_at({{2023, 2, 1, 24, 0, 0}}),
       joined({"--input", "month"}, strictly()), "passed over month/MANIFEST.txt: it holds no ionogram records",
       [](FolderRun& f) {
         f.put_folder("month");
         f.put("month/MANIFEST.txt", "February 2023\n");
       }},
      {"a sounding that finds its day full", day_of(10000), strictly(),
       "record 10000 of input file input.txt is not stored: its day is full"},
      {"an argument left unused in a dialogue",
       first,
       {"--strict", "log.txt", "listing.txt", "extra.txt"},
       "unused argument: 'extra.txt'",
       nullptr,
       STANDARD_ANSWERS},
  });
}

TEST(StrictRunTest, WhatIsNoCause) {
  expect_cases({
      // The evening of the 28th serves the next month's first midnight: every whole month has one.
      {"a whole month with its last evening", whole_february(), strictly(), ""},
      {"records of a month that --month did not ask for", whole_february() + records_at({{2023, 3, 5, 12, 0, 0}}),
       strictly({"--month", "2023-02"}), ""},
      {"an empty file in a folder", "", joined({"--input", "month"}, strictly()), "",
       [](FolderRun& f) {
         f.put_folder("month");
         f.put("month/a.sao", whole_february());
         f.put("month/b.sao", "");
       }},
      {"a pass whose next January holds only the evening before",
       records_at({{2022, 12, 1, 12, 0, 0}, {2022, 12, 31, 23, 58, 0}}),
       joined(INPUT_AND_QUESTIONS_ANSWERED, {"--each-month", "--report", "{month}.report", "--listing",
                                             "{month}.listing", "--log", "log.txt", "--strict"}),
       ""},
  });
}

TEST(StrictRunTest, TheClosingLinesCountTheRest) {
  RunSetup setup;
  setup.arguments = strictly();
  setup.answers = "";
  setup.close_input = true;
  const Outcome outcome = run_on(FIRST + records_at({{2023, 2, 1, 24, 0, 0}, {2023, 3, 1, 12, 0, 0}}), setup);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.out,
            "    Data for mixed months, continuing for the Month of February  \n"
            " 3 records were read from 1 file\n"
            " 1 record of another month was left out: 2023-03: 1 (--month YYYY-MM or --each-month writes them)\n"
            " 1 record with an impossible date or time was left out\n");
  EXPECT_EQ(outcome.err, "ionomonth: --strict: record 2 of input file input.txt has an impossible date or time\n");
}

}  // namespace
}  // namespace ionomonth
