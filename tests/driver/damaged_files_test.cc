// --skip-damaged: a record that cannot be read leaves out the rest of its file instead of stopping the run. The
// damaged record gets no number and no log line, what it read is dropped, and the run goes on with the next file.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "record_writer.h"
#include "support/folder_run.h"
#include "support/run_options.h"
#include "support/small_records.h"

namespace ionomonth {
namespace {

std::vector<std::string> with_inputs(const std::vector<std::string>& inputs, const std::vector<std::string>& more) {
  std::vector<std::string> arguments;
  for (const std::string& input : inputs) arguments.insert(arguments.end(), {"--input", input});
  return joined(joined(joined(arguments, NAMED_OUTPUTS), QUESTIONS_ANSWERED), more);
}

Outcome run_with(const std::vector<std::string>& inputs, const std::vector<std::string>& more,
                 const std::function<void(FolderRun&)>& prepare) {
  RunSetup setup;
  setup.answers = "";
  setup.arguments = with_inputs(inputs, more);
  setup.close_input = true;
  setup.prepare = prepare;
  Outcome outcome = run_on("", setup);
  outcome.written.erase("input.txt");
  return outcome;
}

// A record of 1 February 2023 at hh:00 without group 1: it keeps the constants that the record before it left.
std::string record_without_constants(int hour) {
  RecordWriter writer;
  writer.set_timestamp(23, 32, hour, 0, 0);
  writer.set_group(4, {6.5});
  writer.set_group(41, std::vector<double>(14, 1.0));
  std::string out;
  writer.append_to(out);
  return out;
}

// A record of 1 February 2023 at hh:00 whose group 1 (constants 10 and 20) reads before its foF2 field that cannot.
std::string damaged_record(int hour) {
  RecordWriter writer;
  writer.set_group(1, {1.0, 0.0, 10.0, 20.0});
  writer.set_timestamp(23, 32, hour, 0, 0);
  writer.set_group_fields(4, {"  x5.500"});
  std::string out;
  writer.append_to(out);
  return out;
}

TEST(DamagedFilesTest, TheRestOfADamagedFileIsLeftOut) {
  const std::string damaged = damaged_record(3);
  const std::string lines_before = small_record(1, 0) + small_record(2, 0);
  // The damaged record's foF2 field: its line 5 (two index lines, group 1, the time stamp, group 4), at column 1.
  const long damaged_line = std::count(lines_before.begin(), lines_before.end(), '\n') + 5;
  const auto files = [&](FolderRun& f) {
    f.put("a.sao", lines_before + damaged + small_record(4, 0));
    f.put("b.sao", record_without_constants(5));
  };
  // The same soundings without the damaged file's rest: the record of 05:00 keeps the constants of the record of
  // 02:00, and takes the number 3.
  const Outcome expected = run_with({"a.sao", "b.sao"}, {}, [&](FolderRun& f) {
    f.put("a.sao", lines_before);
    f.put("b.sao", record_without_constants(5));
  });
  ASSERT_EQ(expected.status, 0) << expected.err;
  const std::string field = "input file a.sao, line " + std::to_string(damaged_line) +
                            ", column 1: the F8.3 field \"  x5.500\" cannot be read";
  Outcome skipped = run_with({"a.sao", "b.sao"}, {"--skip-damaged"}, files);
  ASSERT_EQ(skipped.status, 0) << skipped.err;
  EXPECT_EQ(skipped.err,
            "ionomonth: warning: " + field + "; the file is left out from that record on, 2 records kept\n");
  EXPECT_EQ(skipped.out,
            " 3 records were read from 2 files\n"
            " 1 damaged file was left out from its damaged record on\n");
  EXPECT_EQ(skipped.file("log.txt"),
            "     ionogram #, yr,day,hour:    1 2023   32    1\n"
            "     ionogram #, yr,day,hour:    2 2023   32    2\n"
            "     ionogram #, yr,day,hour:    3 2023   32    5\n");
  skipped.err = expected.err;
  skipped.out = expected.out;
  expect_same_outcome(skipped, expected, "a damaged file left out");

  // Without the option the damaged record stops the run, as it always has.
  const Outcome stopped = run_with({"a.sao", "b.sao"}, {}, files);
  EXPECT_EQ(stopped.status, 1);
  EXPECT_EQ(stopped.err, "ionomonth: " + field + "\n");
  EXPECT_TRUE(stopped.written.empty());
}

TEST(DamagedFilesTest, AFileDamagedFromItsFirstRecordKeepsNone) {
  // With no record stored, the header shows the constants as the last whole record left them, not the damaged one's.
  const Outcome outcome = run_with({"a.sao", "b.sao"}, {"--skip-damaged", "--month", "2023-03"}, [](FolderRun& f) {
    f.put("a.sao", small_record(1, 0));
    f.put("b.sao", damaged_record(2));
  });
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.err,
            "ionomonth: warning: input file b.sao, line 5, column 1: the F8.3 field \"  x5.500\" cannot be read; the "
            "file is left out from that record on, 0 records kept\n"
            "ionomonth: warning: no sounding was stored; the report is empty\n");
  const std::string report = outcome.file("report.txt");
  EXPECT_EQ(report.substr(30, 19), "   510000 51.6359.4");
  EXPECT_EQ(outcome.file("log.txt"), "     ionogram #, yr,day,hour:    1 2023   32    1\n");
}

TEST(DamagedFilesTest, ADamagedDocumentKeepsItsRecordsBeforeTheDamage) {
  const auto record = [](const std::string& hour, const std::string& foF2) {
    return " <SAORecord FormatVersion=\"5.0\" StartTimeUTC=\"2023-02-01T" + hour +
           ":00:00.000Z\" GeoLatitude=\"51.6\" GeoLongitude=\"359.4\">\n  <CharacteristicList>\n   <URSI ID=\"00\" "
           "Val=\"" +
           foF2 + "\"/>\n  </CharacteristicList>\n </SAORecord>\n";
  };
  const std::string document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SAORecordList>\n" + record("01", "5.5") +
                               record("02", "x") + record("03", "5.7") + "</SAORecordList>\n";
  const Outcome outcome = run_with({"a.xml", "b.sao"}, {"--skip-damaged"}, [&](FolderRun& f) {
    f.put("a.xml", document);
    f.put("b.sao", small_record(4, 0));
  });
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const std::string kept = "; the file is left out from that record on, 1 record kept\n";
  EXPECT_EQ(outcome.err.rfind("ionomonth: warning: input file a.xml, line ", 0), 0u) << outcome.err;
  EXPECT_EQ(outcome.err.substr(outcome.err.size() - kept.size()), kept) << outcome.err;
  EXPECT_EQ(outcome.file("log.txt"),
            "     ionogram #, yr,day,hour:    1 2023   32    1\n"
            "     ionogram #, yr,day,hour:    2 2023   32    4\n");
}

}  // namespace
}  // namespace ionomonth
