// Runs of the program in a folder of their own, for the tests of what a run does to the files around it. Every file
// put into the folder beforehand is dated long ago, so that any file the run creates or writes over shows up as
// changed, and a test can check that nothing else was touched: not the input, not a file the run never opened.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/folder_snapshot.h"
#include "support/temp_folder.h"

namespace ionomonth {

// The operator's answers to the six questions: input.txt, report.txt, a station, manual, edited, a system.
inline const std::string STANDARD_ANSWERS = "input.txt\nreport.txt\nEastmoor Field\n1\n1\nPulse Sounder\n";
// The log and listing named by options, so that they keep their names whether or not a record was read.
inline const std::vector<std::string> NAMED_LOG_AND_LISTING = {"--log", "log.txt", "--listing", "listing.txt"};

class FolderRun {
 public:
  // Puts `contents` into the folder under `name`, dated long ago.
  void put(const std::string& name, const std::string& contents) { write_old_file(folder.file(name), contents); }
  // Makes an empty subfolder `name`, dated long ago.
  void put_folder(const std::string& name);

  // Runs the program in the folder; afterwards changed() tells which files the run created or touched.
  ProgramRun run(const std::vector<std::string>& arguments, const std::string& console_input, bool close_input = false);

  [[nodiscard]] const std::set<std::string>& changed() const { return changed_; }
  // The bytes of the folder's file `name`.
  [[nodiscard]] std::string read(const std::string& name) const { return read_file(folder.file(name)); }

  TempFolder folder;

 private:
  std::set<std::string> changed_;
};

// What a run did: its exit status, its console output and error stream, and every file it created or wrote over.
struct Outcome {
  // The bytes that the run wrote under `name`; empty when it wrote nothing there.
  [[nodiscard]] std::string file(const std::string& name) const;

  int status = -1;
  std::string out;
  std::string err;
  std::map<std::string, std::string> written;
};

struct RunSetup {
  std::string answers = STANDARD_ANSWERS;
  std::vector<std::string> arguments = NAMED_LOG_AND_LISTING;
  bool close_input = false;                 // the console input closed instead of holding `answers`
  std::function<void(FolderRun&)> prepare;  // puts more into the folder before the run
};

// Runs the program on `input` as input.txt in a folder where report.txt, log.txt, listing.txt and notes.txt exist
// already, with the answers and arguments of `setup`.
Outcome run_on(const std::string& input, const RunSetup& setup = {});

// A run on `input` as input.txt with `arguments`, which answer every question, the console input closed, in a folder
// that holds nothing else, so that every file there but the input is one it wrote, whole: the bytes that other runs
// must give. Run once for each input and arguments, then kept, so that every case of a test compares with the one
// run. Expects that run to succeed, with nothing on standard error.
const Outcome& reference_outcome(const std::string& input, const std::vector<std::string>& arguments);

// Expects `actual` to be `expected` in every part; a file that differs is shown at its first differing line.
void expect_same_outcome(const Outcome& actual, const Outcome& expected, const std::string& name);

}  // namespace ionomonth
