// Several input files read as one input: --input repeated, a folder of a station's soundings, standard input. The
// soundings split over files must give what the same records in one file give, and what tells the files apart (their
// ends, their names in messages) must show where it should.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "record_writer.h"
#include "support/folder_run.h"
#include "support/run_options.h"
#include "support/small_records.h"

namespace ionomonth {
namespace {

namespace fs = std::filesystem;

// Every question answered by an option, the inputs `inputs`.
std::vector<std::string> with_inputs(const std::vector<std::string>& inputs) {
  std::vector<std::string> arguments;
  for (const std::string& input : inputs) arguments.insert(arguments.end(), {"--input", input});
  return joined(joined(arguments, NAMED_OUTPUTS), QUESTIONS_ANSWERED);
}

// Soundings of 1 February 2023 at 01:00, 02:00, ...: the nth record of a month.
std::string record(int n) { return small_record(n, 0); }

// The outputs of a run whose input is the one file `month`, which the split runs must give again.
Outcome whole(const std::string& month) {
  RunSetup setup;
  setup.answers = "";
  setup.arguments = with_inputs({"input.txt"});
  setup.close_input = true;
  return run_on(month, setup);
}

Outcome split(const std::vector<std::string>& inputs, const std::function<void(FolderRun&)>& prepare) {
  RunSetup setup;
  setup.answers = "";
  setup.arguments = with_inputs(inputs);
  setup.close_input = true;
  setup.prepare = prepare;
  Outcome outcome = run_on("", setup);
  outcome.written.erase("input.txt");
  return outcome;
}

TEST(SeveralInputsTest, FilesAndFoldersReadAsTheirRecordsInOneFile) {
  const std::string month = record(1) + record(2) + record(3) + record(4) + record(5);
  const Outcome expected = whole(month);
  ASSERT_EQ(expected.status, 0) << expected.err;
  struct Case {
    const char* name;
    std::vector<std::string> inputs;
    std::function<void(FolderRun&)> prepare;
    const char* closing_line;  // the first closing line, which counts the files read
  };
  const Case CASES[] = {
      {"two files",
       {"a.sao", "b.sao"},
       [&](FolderRun& f) {
         f.put("a.sao", record(1) + record(2));
         f.put("b.sao", record(3) + record(4) + record(5));
       },
       " 5 records were read from 2 files\n"},
      // "10.sao" comes before "9.sao" in the byte order of names; hidden files, subfolders, a FIFO and a link to a
      // folder are passed over (their records would not read), a link to a regular file is followed.
      {"a folder, in the byte order of the names",
       {"month"},
       [&](FolderRun& f) {
         f.put_folder("month");
         f.put("month/9.sao", record(5));
         f.put("month/10.sao", record(1) + record(2));
         f.put("month/4.sao", record(4));
         f.put("outside.sao", record(3));
         fs::create_symlink("../outside.sao", f.folder.file("month/3.sao"));
         f.put("month/.hidden.sao", "not a record\n");
         f.put_folder("month/sub");
         f.put("month/sub/0.sao", "not a record\n");
         fs::create_symlink("sub", f.folder.file("month/2.sao"));
         ASSERT_EQ(mkfifo(f.folder.file("month/5.sao").c_str(), 0600), 0);
       },
       " 5 records were read from 4 files\n"},
      {"a folder named with a slash, then a file",
       {"month/", "last.sao"},
       [&](FolderRun& f) {
         f.put_folder("month");
         f.put("month/a.sao", record(1) + record(2) + record(3));
         f.put("month/b.sao", record(4));
         f.put("last.sao", record(5));
       },
       " 5 records were read from 3 files\n"},
      // A symbolic link of a folder that leads to a file that another input reads is a second name of that file,
      // passed over wherever it stands in the order of names: the file is read in its own place, once.
      {"a link beside the file it names",
       {"month"},
       [&](FolderRun& f) {
         f.put_folder("month");
         f.put("month/a.sao", record(1) + record(2) + record(3));
         f.put("month/b.sao", record(4) + record(5));
         fs::create_symlink("b.sao", f.folder.file("month/latest.sao"));
         fs::create_symlink("b.sao", f.folder.file("month/0-latest.sao"));
       },
       " 5 records were read from 2 files\n"},
      {"a link in a folder to a file that another option names",
       {"month", "last.sao"},
       [&](FolderRun& f) {
         f.put_folder("month");
         f.put("month/a.sao", record(1) + record(2) + record(3) + record(4));
         f.put("last.sao", record(5));
         fs::create_symlink("../last.sao", f.folder.file("month/last.sao"));
       },
       " 5 records were read from 2 files\n"},
      {"two links of a folder to one file outside it: the first reads it",
       {"month"},
       [&](FolderRun& f) {
         f.put_folder("month");
         f.put("month/a.sao", record(1) + record(2) + record(3) + record(4));
         f.put("outside.sao", record(5));
         fs::create_symlink("../outside.sao", f.folder.file("month/x.sao"));
         fs::create_symlink("../outside.sao", f.folder.file("month/y.sao"));
       },
       " 5 records were read from 2 files\n"},
      // Blank lines at the end of a file are no record, whatever follows.
      {"blank lines at the end of each file",
       {"a.sao", "b.sao"},
       [&](FolderRun& f) {
         f.put("a.sao", record(1) + record(2) + "\n\n\n");
         f.put("b.sao", record(3) + record(4) + record(5) + "\n");
       },
       " 5 records were read from 2 files\n"},
  };
  ASSERT_EQ(expected.out, " 5 records were read from 1 file\n");
  for (const Case& c : CASES) {
    Outcome outcome = split(c.inputs, c.prepare);
    EXPECT_EQ(outcome.out, c.closing_line) << c.name;
    outcome.out = expected.out;
    expect_same_outcome(outcome, expected, c.name);
  }
}

TEST(SeveralInputsTest, AHundredThousandInputsAreCheckedInTimeInProportionToTheirNumber) {
  // A folder of 100,000 files, the first and the last holding a record each. Not a timing of the run but a bound
  // that no check of every name against every other can meet: that is some 5e9 comparisons, about 10 s of CPU time,
  // where checks in proportion to the names take a few tenths of a second, reading the files included.
  constexpr int FILES = 100000;
  const Outcome expected = whole(record(1) + record(2));
  ASSERT_EQ(expected.status, 0) << expected.err;
  TempFolder folder;
  fs::create_directory(folder.file("month"));
  for (int n = 0; n < FILES; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "month/%06d.sao", n);
    const std::string records = n == 0 ? record(1) : n == FILES - 1 ? record(2) : "";
    write_file(folder.file(name), records);
  }
  rusage before{}, after{};
  getrusage(RUSAGE_CHILDREN, &before);
  const ProgramRun run = run_program(IONOMONTH_BINARY, folder.path(), with_inputs({"month"}), "", true);
  getrusage(RUSAGE_CHILDREN, &after);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, expected.err);
  for (const char* name : {"report.txt", "log.txt", "listing.txt"}) {
    EXPECT_EQ(read_file(folder.file(name)), expected.file(name)) << name;
  }
  const double seconds = static_cast<double>(after.ru_utime.tv_sec - before.ru_utime.tv_sec) +
                         static_cast<double>(after.ru_utime.tv_usec - before.ru_utime.tv_usec) / 1e6;
  EXPECT_LT(seconds, 3.0) << "CPU time in the program's own code";
}

TEST(SeveralInputsTest, EachFileEndsItsRecordsAndMessagesNameTheFile) {
  // A record cut at the end of the first file is not used, and the warning names that file; the next file's first
  // record takes the next number.
  std::string cut = record(2);
  cut.resize(cut.size() / 2);
  const Outcome outcome = split({"month"}, [&](FolderRun& f) {
    f.put_folder("month");
    f.put("month/a.sao", record(1) + cut);
    f.put("month/b.sao", record(3));
  });
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const long last_line = RECORD_LINES + std::count(cut.begin(), cut.end(), '\n') + (cut.back() != '\n' ? 1 : 0);
  EXPECT_EQ(outcome.err, "ionomonth: warning: input file month/a.sao ends inside record 2, after line " +
                             std::to_string(last_line) + "; that record is not used\n");
  EXPECT_EQ(outcome.written.at("log.txt"),
            "     ionogram #, yr,day,hour:    1 2023   32    1\n"
            "     ionogram #, yr,day,hour:    3 2023   32    3\n");

  // A field that cannot be read: the file and its own line number.
  std::string bad = record(4);
  bad[bad.find("   5.500")] = 'x';
  const Outcome failed = split({"a.sao", "b.sao"}, [&](FolderRun& f) {
    f.put("a.sao", record(1) + record(2));
    f.put("b.sao", record(3) + bad);
  });
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.err, "ionomonth: input file b.sao, line 15, column 1: the F8.3 field \"x  5.500\" cannot be read\n");
  EXPECT_TRUE(failed.written.empty());
}

// A record of 1 February 2023 at hh:00 without group 1, which keeps the constants of the record before it.
std::string record_without_constants(int hour) {
  RecordWriter writer;
  writer.set_timestamp(23, 32, hour, 0, 0);
  std::vector<double> values(24, 0.0);
  values[0] = 6.5;
  values[DISTANCE_POSITION - 1] = STANDARD_DISTANCE;
  writer.set_group(4, values);
  writer.set_group(41, std::vector<double>(14, 1.0));
  std::string out;
  writer.append_to(out);
  return out;
}

// A record that reads whole but holds no time stamp, with constants of its own.
std::string record_without_time_stamp() {
  RecordWriter writer;
  writer.set_group(1, {1.0, 0.0, 10.0, 20.0});
  writer.set_group(4, std::vector<double>(24, 7.0));
  std::string out;
  writer.append_to(out);
  return out;
}

TEST(SeveralInputsTest, AFolderPassesOverFilesThatHoldNoRecords) {
  const auto records = [](FolderRun& f) {
    f.put_folder("month");
    f.put("month/1.sao", record(1) + record(2));
    f.put("month/3.sao", record_without_constants(3));
  };
  const Outcome expected = split({"month"}, records);
  ASSERT_EQ(expected.status, 0) << expected.err;
  ASSERT_NE(expected.file("report.txt").find(" 51.6359.4"), std::string::npos);
  std::string cut = record(4);
  cut.resize(cut.size() / 2);
  const long cut_lines = std::count(cut.begin(), cut.end(), '\n') + (cut.back() != '\n' ? 1 : 0);
  // The files passed over change nothing else: the record numbers run on, the record without constants keeps those
  // of the record before it, and the report's header those of the last record, not those of the files without a
  // time stamp.
  Outcome with_strays = split({"month"}, [&](FolderRun& f) {
    records(f);
    f.put("month/0-MANIFEST.txt", "TR169 files, April 2020\n476 files\n");
    f.put("month/2-stray.sao", record_without_time_stamp());
    f.put("month/4-cut.sao", cut);
    f.put("month/5-empty.sao", "");
    f.put("month/6-blank.sao", "\n  \n\n");
    f.put("month/9-stray.sao", record_without_time_stamp());
  });
  EXPECT_EQ(with_strays.err,
            "ionomonth: warning: passed over month/0-MANIFEST.txt: it holds no ionogram records\n"
            "ionomonth: warning: passed over month/2-stray.sao: it holds no ionogram records\n"
            "ionomonth: warning: passed over month/4-cut.sao: it ends inside its first record, after line " +
                std::to_string(cut_lines) +
                "\n"
                "ionomonth: warning: passed over month/9-stray.sao: it holds no ionogram records\n");
  EXPECT_EQ(with_strays.out,
            " 3 records were read from 4 files\n"
            " 4 files holding no ionogram records were passed over\n");
  with_strays.err = expected.err;
  with_strays.out = expected.out;
  expect_same_outcome(with_strays, expected, "a folder with files that hold no records");

  // A folder of nothing but such files is an input without records; a file named by itself is read as it stands.
  const Outcome none = split({"month"}, [&](FolderRun& f) {
    f.put_folder("month");
    f.put("month/MANIFEST.txt", "TR169 files\n");
  });
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(none.err,
            "ionomonth: warning: passed over month/MANIFEST.txt: it holds no ionogram records\n"
            "ionomonth: warning: no sounding was stored; the report is empty\n");
  const Outcome named = split({"MANIFEST.txt"}, [&](FolderRun& f) { f.put("MANIFEST.txt", "TR169 files\n"); });
  EXPECT_EQ(named.status, 1);
  EXPECT_EQ(named.err, "ionomonth: input file MANIFEST.txt, line 1, column 1: the I3 field \"TR1\" cannot be read\n");
}

TEST(SeveralInputsTest, BadInputsOfTheCommandLine) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string message;
    int status;
  };
  const std::string hint = "\nTry 'ionomonth --help' for more information.\n";
  const Case CASES[] = {
      {"a folder without files", with_inputs({"empty"}),
       "ionomonth: the input folder empty holds no file to read" + hint, 2},
      {"an output in an input folder",
       [] {
         std::vector<std::string> a = with_inputs({"month"});
         a[3] = "month/report.txt";  // the value of --report
         return a;
       }(),
       "ionomonth: --report month/report.txt is in the input folder month, whose files the next run would read" + hint,
       2},
      {"a file twice", with_inputs({"month", "month/a.sao"}),
       "ionomonth: --input and --input name the same file month/a.sao" + hint, 2},
      {"a file and a link to it, both named by options", with_inputs({"month/a.sao", "link.sao"}),
       "ionomonth: --input and --input name the same file link.sao" + hint, 2},
      {"standard input twice", with_inputs({"-", "-"}),
       "ionomonth: standard input can be read once: '--input -' is given more than once" + hint, 2},
      {"standard input with questions left",
       {"--input", "-", "--report", "report.txt", "log.txt"},
       "ionomonth: with '--input -' the records come from standard input, so nothing can be asked there: give "
       "--station, --scaling, --editing, --system, --listing" +
           hint,
       2},
      {"a file missing among others", with_inputs({"month", "nothing.sao"}),
       "ionomonth: input file not found: nothing.sao\n", 1},
  };
  for (const Case& c : CASES) {
    RunSetup setup;
    setup.answers = "";
    setup.arguments = c.arguments;
    setup.close_input = true;
    setup.prepare = [](FolderRun& f) {
      f.put_folder("empty");
      f.put_folder("month");
      f.put("month/a.sao", record(1));
      fs::create_symlink("month/a.sao", f.folder.file("link.sao"));
    };
    const Outcome outcome = run_on("", setup);
    EXPECT_EQ(outcome.status, c.status) << c.name;
    EXPECT_EQ(outcome.err, c.message) << c.name;
    EXPECT_TRUE(outcome.written.empty()) << c.name;
  }
}

TEST(SeveralInputsTest, AnOutputNamedLaterInAnInputFolderIsRefused) {
  RunSetup setup;
  setup.answers = "";
  setup.arguments = joined(joined({"--input", "month", "--report", "report.txt"}, QUESTIONS_ANSWERED),
                           {"month/log.txt", "listing.txt"});
  setup.close_input = true;
  setup.prepare = [](FolderRun& f) {
    f.put_folder("month");
    f.put("month/a.sao", record(1));
  };
  const Outcome outcome = run_on("", setup);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err,
            "ionomonth: refusing to write the log file month/log.txt: it is in a folder named as an input, which the "
            "next run would read\n");
  EXPECT_TRUE(outcome.written.empty());
}

TEST(SeveralInputsTest, StandardInputAsTheInput) {
  const std::string month = record(1) + record(2);
  const Outcome expected = whole(month);
  FolderRun folder;
  const ProgramRun run = folder.run(with_inputs({"-"}), month);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  for (const char* name : {"report.txt", "log.txt", "listing.txt"}) {
    EXPECT_EQ(folder.read(name), expected.written.at(name)) << name;
  }
  // A typed "-" is a file of that name, as any typed name.
  FolderRun typed;
  typed.put("-", month);
  const ProgramRun answered = typed.run({"log.txt", "listing.txt"}, "-\nreport.txt\nS\n1\n1\nY\n");
  ASSERT_EQ(answered.status, 0) << answered.err;
  EXPECT_EQ(typed.read("log.txt"), expected.written.at("log.txt"));
}

}  // namespace
}  // namespace ionomonth
