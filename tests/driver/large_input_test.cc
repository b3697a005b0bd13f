// A file large enough to be read by several threads gives what the same bytes give through a pipe, which is read on
// one thread: the same outputs, messages and exit status, for a clean month and for damaged ones.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fcntl.h>
#include <unistd.h>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "reader/record_stream.h"
#include "support/folder_run.h"

namespace ionomonth {
namespace {

const std::vector<std::string> OUTPUTS = {"report.txt", "log.txt", "listing.txt"};

struct Outcome {
  ProgramRun run;
  std::vector<std::string> outputs;
};

// Runs the program on `bytes` as input.txt: a file of them, or a pipe that a background `cat` fills from a file.
Outcome run_on(const std::string& bytes, bool through_a_pipe) {
  TempFolder folder;
  const std::string input = folder.file("input.txt");
  if (through_a_pipe) {
    write_file(folder.file("bytes"), bytes);
    EXPECT_EQ(mkfifo(input.c_str(), 0600), 0);
    EXPECT_EQ(std::system(("cat '" + folder.file("bytes") + "' > '" + input + "' &").c_str()), 0);
  } else {
    write_file(input, bytes);
  }
  Outcome outcome{run_program(IONOMONTH_BINARY, folder.path(), NAMED_LOG_AND_LISTING, STANDARD_ANSWERS), {}};
  if (through_a_pipe) {
    // Lets a `cat` that the run never read from go: its pipe now has a reader, which leaves at once.
    const int release = open(input.c_str(), O_RDONLY | O_NONBLOCK);
    if (release >= 0) close(release);
  }
  for (const std::string& name : OUTPUTS) outcome.outputs.push_back(read_file(folder.file(name)));
  return outcome;
}

// `text` with the first column that holds a blank of the first line after `share` of its bytes that is a row of
// real fields (120 columns with a point) turned into an x.
std::string with_bad_field(std::string text, double share) {
  std::size_t at = text.find('\n', static_cast<std::size_t>(share * static_cast<double>(text.size()))) + 1;
  for (;;) {
    const std::size_t end = text.find('\n', at);
    const std::string_view line(text.data() + at, end - at);
    if (line.size() == 120 && line.find('.') != std::string_view::npos && line[0] == ' ') break;
    at = end + 1;
  }
  text[at] = 'x';
  return text;
}

TEST(LargeInputTest, ReadsAsThroughAPipe) {
  TempFolder folder;
  const ProgramRun generated = run_program(IONOMONTH_SAMPLE_GENERATOR, folder.path(),
                                           {"--seed", "4", "--maximal", "--days", "1", "month.txt"}, "");
  ASSERT_EQ(generated.status, 0) << generated.err;
  const std::string month = read_file(folder.file("month.txt"));
  ASSERT_TRUE(RecordStream::plan_for(static_cast<std::int64_t>(month.size())).threads > 0 ||
              std::thread::hardware_concurrency() < 2)
      << "the month is too small to be read side by side";
  std::string dos;
  for (const char c : month) {
    if (c == '\n') dos += '\r';
    dos += c;
  }
  const struct {
    const char* what;
    std::string bytes;
    int status;
    const char* message;  // what standard error holds
  } cases[] = {
      {"a clean month", month, 0, ""},
      {"a bad field three quarters in", with_bad_field(month, 0.75), 1, "cannot be read"},
      {"cut inside a line two thirds in", month.substr(0, month.find('\n', month.size() * 2 / 3) + 50), 0,
       "the input ends inside record"},
      {"CR LF line ends", dos, 0, ""},
  };
  for (const auto& c : cases) {
    const Outcome from_file = run_on(c.bytes, false);
    const Outcome from_pipe = run_on(c.bytes, true);
    EXPECT_EQ(from_file.run.status, c.status) << c.what << ": " << from_file.run.err;
    EXPECT_NE(from_file.run.err.find(c.message), std::string::npos) << c.what << ": " << from_file.run.err;
    EXPECT_EQ(from_file.run.status, from_pipe.run.status) << c.what;
    EXPECT_EQ(from_file.run.out, from_pipe.run.out) << c.what;
    EXPECT_EQ(from_file.run.err, from_pipe.run.err) << c.what;
    for (std::size_t i = 0; i < OUTPUTS.size(); ++i) {
      EXPECT_TRUE(from_file.outputs[i] == from_pipe.outputs[i]) << c.what << ": " << OUTPUTS[i];
    }
  }
}

}  // namespace
}  // namespace ionomonth
