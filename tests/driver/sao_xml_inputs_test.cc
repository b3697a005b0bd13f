// SAO.XML documents among a run's inputs: a folder reads them beside its files of record lines, passes over those
// whose first record does not read whole, and no output is ever written over one that holds records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/folder_run.h"
#include "support/run_options.h"
#include "support/small_records.h"

namespace ionomonth {
namespace {

// Every question answered by an option, the inputs `inputs`.
std::vector<std::string> with_inputs(const std::vector<std::string>& inputs) {
  // Each input gets its own --input option, in the order given, so the order of `inputs` is the
  // order on the command line.
  std::vector<std::string> arguments;
  for (const std::string& input : inputs) arguments.insert(arguments.end(), {"--input", input});
  return joined(joined(arguments, NAMED_OUTPUTS), QUESTIONS_ANSWERED);
}

// The SAORecord of small_record(hour, 0): 1 February 2023, the same constants, values and flags (flag 1: edited).
std::string xml_record(int hour) {
  // The two arrays run in parallel: entry k of `codes` names the characteristic whose value is
  // entry k of `values`, so "07" goes with "16.8". An entry added to one needs its partner in the
  // other, and the loop's bound of 14 has to follow.
  const std::string values[] = {"5.5", "0", "3.05", "16.8", "0", "0", "0", "0", "0", "0", "240.0", "0", "0", "0"};
  const std::string codes[] = {"00", "10", "03", "07", "42", "30", "80", "81", "20", "51", "16", "04", "24", "34"};
  // The start tag fills the first line, 113 bytes with its newline. Tests below cut documents by
  // byte count, so a change to this text moves their cuts and the line numbers they expect. Hours
  // below 10 are padded: 1 gives T01:00:00.000Z.
  std::string record = " <SAORecord FormatVersion=\"5.0\" StartTimeUTC=\"2023-02-01T" +
                       std::string(hour < 10 ? "0" : "") + std::to_string(hour) +
                       ":00:00.000Z\" GeoLatitude=\"51.6\" GeoLongitude=\"359.4\">\n";
  record += "  <CharacteristicList>\n";
  for (int k = 0; k < 14; ++k) {
    record += "   <URSI ID=\"" + codes[k] + "\" Val=\"" + values[k] + "\" Flag=\"edited\" QL=\"/\" DL=\"/\"/>\n";
  }
  return record + "  </CharacteristicList>\n </SAORecord>\n";
}

std::string xml_list(const std::string& records) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SAORecordList>\n" + records + "</SAORecordList>\n";
}

Outcome run_with(const std::vector<std::string>& inputs, const std::function<void(FolderRun&)>& prepare) {
  RunSetup setup;
  // No answers and a closed input: the options have to settle every question.
  setup.answers = "";
  setup.arguments = with_inputs(inputs);
  setup.close_input = true;
  setup.prepare = prepare;
  Outcome outcome = run_on("", setup);
  // The file input.txt belongs to run_on's own input, which is not used here; without it, outcomes
  // can be compared by what the run itself wrote.
  outcome.written.erase("input.txt");
  return outcome;
}

// `outcome` as the closing lines would show it had its records come from `files` files.
Outcome read_from(Outcome outcome, const std::string& files) {
  // The baseline is read from a single file, so only this first line may differ when the same
  // records are spread over more files. `outcome` is a copy, which leaves the caller's baseline
  // free for further use.
  const std::string one = " 4 records were read from 1 file\n";
  EXPECT_EQ(outcome.out.substr(0, one.size()), one);
  outcome.out.replace(0, one.size(), " 4 records were read from " + files + "\n");
  return outcome;
}

// The baseline: hours 1 to 4 as record lines in one file. Runs compared with it must supply the
// same four soundings in the same order.
Outcome text_month() {
  return run_with({"month.sao"}, [](FolderRun& f) {
    f.put("month.sao", small_record(1, 0) + small_record(2, 0) + small_record(3, 0) + small_record(4, 0));
  });
}

TEST(SaoXmlInputsTest, AFolderReadsItsDocumentsBesideItsFilesOfLines) {
  const Outcome expected = text_month();
  ASSERT_EQ(expected.status, 0) << expected.err;
  const Outcome mixed = run_with({"month"}, [](FolderRun& f) {
    f.put_folder("month");
    // The names sort in the order of the hours, 1 and 2, then 3, then 4, as in the baseline.
    f.put("month/a.xml", xml_list(xml_record(1) + xml_record(2)));
    f.put("month/b.sao", small_record(3, 0));
    f.put("month/c", "\xEF\xBB\xBF\n" + xml_record(4));  // a bare record after a byte-order mark, named anyhow
  });
  expect_same_outcome(mixed, read_from(expected, "3 files"), "a folder of documents and record lines");
  const Outcome named = run_with({"a.xml", "b.xml", "c.sao"}, [](FolderRun& f) {
    f.put("a.xml", xml_list(xml_record(1) + xml_record(2)));
    f.put("b.xml", xml_record(3));
    f.put("c.sao", small_record(4, 0));
  });
  expect_same_outcome(named, read_from(expected, "3 files"), "documents and record lines named one by one");
}

TEST(SaoXmlInputsTest, AFolderPassesOverDocumentsWhoseFirstRecordDoesNotReadWhole) {
  const Outcome expected = text_month();
  ASSERT_EQ(expected.status, 0) << expected.err;
  const std::string cut = "<SAORecordList>\n" + xml_record(9).substr(0, 120);
  // The digits in the names put strays before, between and after the files that are read, so a
  // stray that stopped the folder's reading would lose records. The files read are 1.xml with two
  // records, 3.sao and 7.xml with one each.
  const Outcome with_strays = run_with({"month"}, [&](FolderRun& f) {
    f.put_folder("month");
    f.put("month/0-page.xml", "<html><body>TR169</body></html>\n");
    f.put("month/1.xml", xml_list(xml_record(1) + xml_record(2)));
    f.put("month/2-empty.xml", xml_list(""));
    f.put("month/3.sao", small_record(3, 0));
    f.put("month/4-cut.xml", cut);
    f.put("month/5-broken.xml", "<SAORecordList>\n<SAORecord StartTimeUTC=\"2023-02-01T09:00:00Z\">\n</SAO>\n");
    f.put("month/6-time.xml", xml_list("<SAORecord StartTimeUTC=\"01.02.2023 09:00\"/>\n"));
    f.put("month/7.xml", xml_record(4));
  });
  // The cut document has a wording of its own, but the closing line counts it with the other four
  // as holding no records.
  EXPECT_EQ(with_strays.err,
            "ionomonth: warning: passed over month/0-page.xml: it holds no ionogram records\n"
            "ionomonth: warning: passed over month/2-empty.xml: it holds no ionogram records\n"
            "ionomonth: warning: passed over month/4-cut.xml: it ends inside its first record, after line 3\n"
            "ionomonth: warning: passed over month/5-broken.xml: it holds no ionogram records\n"
            "ionomonth: warning: passed over month/6-time.xml: it holds no ionogram records\n");
  Outcome compared = read_from(expected, "3 files");
  compared.out += " 5 files holding no ionogram records were passed over\n";
  // The warnings were checked word for word above; copying them lets the comparison cover
  // everything else.
  compared.err = with_strays.err;
  expect_same_outcome(with_strays, compared, "a folder with documents that hold no records");
}

TEST(SaoXmlInputsTest, AFolderReadsEachSoundingOnceFromItsTextFile) {
  const Outcome expected = text_month();
  ASSERT_EQ(expected.status, 0) << expected.err;
  // The twins passed over hold soundings of other hours, which would show in every output were they read.
  const Outcome twins = run_with({"month"}, [](FolderRun& f) {
    f.put_folder("month");
    f.put("month/1.SAO", small_record(1, 0));
    f.put("month/1_SAO.XML", xml_record(9));
    f.put("month/2.XML", xml_record(10));  // before its text file in the byte order of names
    f.put("month/2.sao", small_record(2, 0));
    f.put("month/3.SAO", "TR169 soundings, see 3.SAO.XML\n");  // no records: its twin is read
    f.put("month/3.SAO.XML", xml_list(xml_record(3)));
    f.put("month/4.xml", xml_record(4));  // no text file of its name
  });
  // Read are 1.SAO, 2.sao, 3.SAO.XML and 4.xml. The two twins passed over are 1_SAO.XML and 2.XML,
  // and 3.SAO is the file without records.
  Outcome compared = read_from(expected, "4 files");
  compared.out +=
      " 1 file holding no ionogram records was passed over\n"
      " 2 SAO.XML twins of SAO files read were passed over\n";
  compared.err = "ionomonth: warning: passed over month/3.SAO: it holds no ionogram records\n";
  expect_same_outcome(twins, compared, "a folder of twins");
  // Files named one by one are read as they stand, twins or not.
  const Outcome named = run_with({"1.SAO", "1_SAO.XML"}, [](FolderRun& f) {
    f.put("1.SAO", small_record(1, 0));
    f.put("1_SAO.XML", xml_record(9));
  });
  EXPECT_EQ(named.out, " 2 records were read from 2 files\n");
}

TEST(SaoXmlInputsTest, ADocumentNamedByItselfIsReadAsItStands) {
  struct Case {
    const char* name;
    std::string document;
    int status;
    std::string message;
  };
  const Case CASES[] = {
      {"another root", "<?xml version=\"1.0\"?>\n<html><body/></html>\n", 1,
       "ionomonth: input file page.xml, line 2, column 1: the root element is \"html\", not SAORecordList or "
       "SAORecord\n"},
      {"a first record cut", "<SAORecordList>\n" + xml_record(1).substr(0, 100), 0,
       "ionomonth: warning: the input ends inside record 1, after line 2; that record is not used\n"
       "ionomonth: warning: no sounding was stored; the report is empty\n"},
      {"a Val that cannot be read",
       xml_list("<SAORecord StartTimeUTC=\"2023-02-01T01:00:00Z\"><CharacteristicList>"
                "<URSI ID=\"07\" Val=\"16,8\"/></CharacteristicList></SAORecord>"),
       1, "ionomonth: input file page.xml, line 3, column 68: the Val \"16,8\" of URSI ID \"07\" cannot be read\n"},
  };
  for (const Case& c : CASES) {
    const Outcome outcome = run_with({"page.xml"}, [&](FolderRun& f) { f.put("page.xml", c.document); });
    EXPECT_EQ(outcome.status, c.status) << c.name;
    EXPECT_EQ(outcome.err, c.message) << c.name;
    // A failed run leaves no output at all, while the cut document still yields an empty report
    // with status 0.
    if (c.status != 0) {
      EXPECT_TRUE(outcome.written.empty()) << c.name;
    }
  }
}

TEST(SaoXmlInputsTest, ACutDocumentAmongSeveralNamesItsFile) {
  const Outcome outcome = run_with({"a.xml", "b.xml"}, [](FolderRun& f) {
    f.put("a.xml", xml_list(xml_record(1)).substr(0, 100));
    f.put("b.xml", xml_list(xml_record(2)) + "\n");
  });
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err,
            "ionomonth: warning: input file a.xml ends inside record 1, after line 3; that record is not used\n");
  // The only line is that of b.xml: day 32 of 2023 is 1 February, and the last 2 is its hour.
  EXPECT_EQ(outcome.file("log.txt"), "     ionogram #, yr,day,hour:    2 2023   32    2\n");
}

TEST(SaoXmlInputsTest, AnOutputIsNeverADocumentOfRecords) {
  const std::string holds =
      "ionomonth: --plot month.xml names a file that holds ionogram records\n"
      "Try 'ionomonth --help' for more information.\n";
  // All cases share this setup and differ only in what month.xml holds before the run. The input
  // proper is input.txt, filled from the text given to run_on.
  RunSetup setup;
  setup.answers = "";
  setup.close_input = true;
  setup.arguments = joined(joined({"--input", "input.txt", "--plot", "month.xml"}, NAMED_OUTPUTS), QUESTIONS_ANSWERED);
  struct Case {
    const char* name;
    std::string document;
    int status;
    std::string message;
  };
  // A file is protected only if its first record reads whole. Cut at 80 bytes, the document ends
  // inside the record's start tag, so it may be written over just like the SVG.
  const Case CASES[] = {
      {"a document of records", xml_list(xml_record(1)), 2, holds},
      {"a bare record", xml_record(1), 2, holds},
      {"a document whose first record is cut", xml_list(xml_record(1)).substr(0, 80), 0, ""},
      {"another document", "<svg/>\n", 0, ""},
  };
  for (const Case& c : CASES) {
    // The lambda refers to `c`, so it has to be set anew for each case before run_on calls it.
    setup.prepare = [&](FolderRun& f) { f.put("month.xml", c.document); };
    const Outcome outcome = run_on(small_record(1, 0), setup);
    EXPECT_EQ(outcome.status, c.status) << c.name;
    EXPECT_EQ(outcome.err, c.message) << c.name;
    // A refused run must leave month.xml unwritten; an accepted one must write the plot there.
    EXPECT_EQ(outcome.written.count("month.xml"), c.status == 0 ? 1u : 0u) << c.name;
  }
}

}  // namespace
}  // namespace ionomonth
