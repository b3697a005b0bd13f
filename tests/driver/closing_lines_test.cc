// The closing lines of a run whose input --input names: the records read and the files they came from, then one
// line for each reason that left something out, in their fixed order, each with its count.
#include "driver/closing_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record_writer.h"
#include "support/folder_run.h"
#include "support/month_records.h"

namespace ionomonth {
namespace {

std::string joined_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + '\n';
  return text;
}

TEST(ClosingLinesTest, EveryReasonInItsOrderWithItsCount) {
  InputTally input;
  input.files_read = 3;
  input.cut_records = {{"a.sao", 4, 40}, {"b.sao", 9, 90}};
  input.passed_over = {{"month/MANIFEST.txt", "it holds no ionogram records"}};
  FilingTally filing;
  filing.records = 10;
  filing.other_months = {{{2020, 5}, 3}, {{2020, 3}, 2}};
  filing.impossible_times = 1;
  filing.days_full = 4;
  filing.distances_taken_as_3000 = 1;
  EXPECT_EQ(joined_lines(closing_lines({input, filing, false, {}, nullptr, 230})),
            "12 records were read from 3 files\n"
            "5 records of other months were left out: 2020-03: 2, 2020-05: 3 (--month YYYY-MM or --each-month "
            "writes them)\n"
            "1 record with an impossible date or time was left out\n"
            "2 records cut short by the end of a file were left out\n"
            "4 soundings were left out of days already full\n"
            "1 file holding no ionogram records was passed over\n"
            "1 distance of 9999 or more was taken as 3000 km\n"
            "230 stored soundings carry other constants than the header of their month\n");
  // With a month chosen, no hint; counts of one in the singular, and no line where nothing was left out.
  InputTally one_file;
  one_file.files_read = 1;
  FilingTally one_record;
  one_record.records = 1;
  one_record.other_months = {{{1996, 4}, 1}};
  EXPECT_EQ(joined_lines(closing_lines({one_file, one_record, true})),
            "1 record was read from 1 file\n"
            "1 record of another month was left out: 1996-04: 1\n");
  EXPECT_EQ(joined_lines(closing_lines({InputTally{}, FilingTally{}, false})), "0 records were read from 0 files\n");
}

// The values that --exclude-letters left out, last: each letter once in the order given, those that left nothing
// out included; no line where no value was left out.
TEST(ClosingLinesTest, TheValuesLeftOutByTheirLetters) {
  InputTally input;
  input.files_read = 1;
  FilingTally filing;
  filing.records = 30;
  filing.distances_taken_as_3000 = 2;
  LettersLeftOut left_out;
  left_out.values = 4;
  left_out.by_letter['D'] = 3;
  left_out.by_letter['E'] = 2;
  EXPECT_EQ(joined_lines(closing_lines({input, filing, true, "UDED", &left_out})),
            "30 records were read from 1 file\n"
            "2 distances of 9999 or more were taken as 3000 km\n"
            "4 values were left out by --exclude-letters: U: 0, D: 3, E: 2\n");
  LettersLeftOut one;
  one.values = 1;
  one.by_letter['D'] = 1;
  EXPECT_EQ(closing_lines({input, filing, true, "D", &one}).back(), "1 value was left out by --exclude-letters: D: 1");
  const LettersLeftOut none;
  EXPECT_EQ(closing_lines({input, filing, true, "D", &none}).size(), 2u);
}

// A record of Tromsø's shape in SAO 4, whose distance is 9999 as today's autoscaler writes it for 3000 km.
std::string sao4_record_of_9999(const RecordTime& time) {
  RecordWriter writer(RecordFormat::SAO4);
  writer.set_group(1, {1.5, 77.6, 69.6, 19.2});
  writer.set_preface("FF", time.year, day_of_year(time.year, time.month, time.day), time.hour, time.minute, 0);
  std::vector<double> values(24, 9999.0);
  values[0] = 5.2;
  values[2] = 3.1;
  values[DISTANCE_POSITION - 1] = 9999.0;
  writer.set_group(4, values);
  std::string out;
  writer.append_to(out);
  return out;
}

TEST(ClosingLinesTest, ARunThroughTheWholeProgram) {
  // A folder of three files: February's soundings with one of March and one of an impossible time among them, one
  // file of one SAO 4 record (of other constants than the rest), and a MANIFEST.txt; then a file named by itself
  // that ends inside its second record.
  std::string cut = records_at({{2023, 2, 3, 12, 0, 0}});
  cut.resize(cut.size() / 2);
  FolderRun folder;
  folder.put_folder("month");
  folder.put("month/1.sao", records_at({{2023, 2, 1, 10, 0, 0}, {2023, 3, 1, 12, 0, 0}, {2023, 2, 1, 24, 0, 0}}));
  folder.put("month/2.sao", sao4_record_of_9999({2023, 2, 2, 10, 0, 0}));
  folder.put("month/MANIFEST.txt", "February 2023\n");
  folder.put("last.sao", records_at({{2023, 2, 3, 10, 0, 0}}) + cut);
  // (support/run_options.h's names of the outputs clash with those of the program's table.)
  const std::vector<std::string> arguments = {
      "--input",     "month",     "--input", "last.sao",  "--report", "report.txt", "--log",  "log.txt",  "--listing",
      "listing.txt", "--station", "E",       "--scaling", "manual",   "--editing",  "edited", "--system", "S"};
  const ProgramRun run = folder.run(arguments, "", true);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "    Data for mixed months, continuing for the Month of February  \n"
            " 6 records were read from 3 files\n"
            " 1 record of another month was left out: 2023-03: 1 (--month YYYY-MM or --each-month writes them)\n"
            " 1 record with an impossible date or time was left out\n"
            " 1 record cut short by the end of a file was left out\n"
            " 1 file holding no ionogram records was passed over\n"
            " 1 distance of 9999 or more was taken as 3000 km\n"
            " 1 stored sounding carries other constants than the header of its month\n");
  // With --month, its own closing line first, then the same lines without the hint.
  std::vector<std::string> with_month = arguments;
  with_month.insert(with_month.end(), {"--month", "2023-02"});
  const ProgramRun february = folder.run(with_month, "", true);
  ASSERT_EQ(february.status, 0) << february.err;
  EXPECT_EQ(february.out,
            " 1 record of another month was skipped\n"
            " 6 records were read from 3 files\n"
            " 1 record of another month was left out: 2023-03: 1\n"
            " 1 record with an impossible date or time was left out\n"
            " 1 record cut short by the end of a file was left out\n"
            " 1 file holding no ionogram records was passed over\n"
            " 1 distance of 9999 or more was taken as 3000 km\n"
            " 1 stored sounding carries other constants than the header of its month\n");
}

}  // namespace
}  // namespace ionomonth
