/*
 * Runs the program under test in throwaway folders and turns each run into an Outcome that tests
 * can compare. run_on fills a folder with old files, lets the setup add more, runs the program and
 * keeps the bytes of whatever changed. reference_outcome starts from a folder holding just the
 * input, so a plain directory listing gives the files written. expect_same_outcome then sets one
 * Outcome against another, naming the first differing line of a file.
 */
#include "support/folder_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

namespace ionomonth {
namespace {

// Where two texts part: the number of the first line that differs and both versions of it.
std::string first_difference(const std::string& actual, const std::string& expected) {
  std::size_t start = 0;
  for (int line = 1;; ++line) {
    const std::size_t actual_end = actual.find('\n', start), expected_end = expected.find('\n', start);
    const std::string a = actual.substr(start, actual_end - start), e = expected.substr(start, expected_end - start);
    if (a != e || actual_end == std::string::npos || expected_end == std::string::npos) {
      return "line " + std::to_string(line) + ":\n  actual   \"" + a + "\"\n  expected \"" + e + "\"";
    }
    start = actual_end + 1;
  }
}

}  // namespace

void FolderRun::put_folder(const std::string& name) {
  std::error_code error;
  std::filesystem::create_directory(folder.file(name), error);
  std::filesystem::last_write_time(folder.file(name), long_ago(), error);
}

ProgramRun FolderRun::run(const std::vector<std::string>& arguments, const std::string& console_input,
                          bool close_input) {
  // The snapshot has to exist before the program starts, since changed_files() compares it with
  // the folder as it stands at the call. Each run replaces the result of the one before.
  const FolderSnapshot before(folder.path());
  ProgramRun result = run_program(IONOMONTH_BINARY, folder.path(), arguments, console_input, close_input);
  changed_ = before.changed_files();
  return result;
}

Outcome run_on(const std::string& input, const RunSetup& setup) {
  FolderRun folder;
  folder.put("input.txt", input);
  folder.put("report.txt", "last month's report\n");
  folder.put("log.txt", "last month's log\n");
  folder.put("listing.txt", "last month's listing\n");
  folder.put("notes.txt", "station notes\n");
  // Called after the standard files are in place, so the hook can overwrite or remove them as well
  // as add others.
  if (setup.prepare) setup.prepare(folder);
  const ProgramRun run = folder.run(setup.arguments, setup.answers, setup.close_input);
  Outcome outcome{run.status, run.out, run.err, {}};
  // A file the run deleted is also among the changed names; it gets an entry with empty bytes,
  // because reading a missing file gives an empty string.
  for (const std::string& name : folder.changed()) outcome.written[name] = folder.read(name);
  return outcome;
}

std::string Outcome::file(const std::string& name) const {
  const auto found = written.find(name);
  return found != written.end() ? found->second : std::string();
}

const Outcome& reference_outcome(const std::string& input, const std::vector<std::string>& arguments) {
  // Lives until the test program ends. Adding to a std::map leaves its other elements where they
  // are, so references returned earlier stay valid.
  static std::map<std::pair<std::string, std::vector<std::string>>, Outcome> kept;
  const auto found = kept.find({input, arguments});
  if (found != kept.end()) return found->second;
  const TempFolder folder;
  write_file(folder.file("input.txt"), input);
  const ProgramRun run = run_program(IONOMONTH_BINARY, folder.path(), arguments, "", true);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  Outcome outcome{run.status, run.out, run.err, {}};
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    if (name != "input.txt") outcome.written[name] = read_file(entry.path().string());
  }
  return kept.emplace(std::make_pair(input, arguments), std::move(outcome)).first->second;
}

void expect_same_outcome(const Outcome& actual, const Outcome& expected, const std::string& name) {
  EXPECT_EQ(actual.status, expected.status) << name;
  EXPECT_EQ(actual.out, expected.out) << name;
  EXPECT_EQ(actual.err, expected.err) << name;
  std::vector<std::string> actual_names, expected_names;
  for (const auto& [file, bytes] : actual.written) actual_names.push_back(file);
  for (const auto& [file, bytes] : expected.written) expected_names.push_back(file);
  // ASSERT leaves the function when the sets of names differ, which guarantees that at() below
  // finds every expected file.
  ASSERT_EQ(actual_names, expected_names) << name;
  for (const auto& [file, bytes] : expected.written) {
    const std::string& written = actual.written.at(file);
    EXPECT_TRUE(written == bytes) << name << ": " << file << " differs at " << first_difference(written, bytes);
  }
}

}  // namespace ionomonth
