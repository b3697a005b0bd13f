// docs/report-format.md explains the report, the log and the listing with a worked example that quotes lines of the
// sample month's files. Each quotation is a fenced block opened by "```text sample FILE line N": its lines must be
// lines N, N + 1, ... of FILE as `make run` writes it (the generator's seed 1, the answers of samples/answers.txt, the
// log and the listing named as arguments), so that the document's example cannot drift from what the program writes.
// The tabulation is quoted from a golden month of the tests instead, in blocks opened by "```text golden FILE line N"
// (FILE under tests/data/golden), since the sample month has no letters to show.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "support/text_lines.h"

namespace ionomonth {
namespace {

struct Excerpt {
  std::string source;  // "sample" or "golden"
  std::string file;
  std::size_t first_line = 0;  // in `file`, from 1
  int document_line = 0;       // the line of the document that opens the block, from 1
  std::vector<std::string> lines;
};

// The quotations of `document`, in order; a block left open fails the test.
std::vector<Excerpt> excerpts_of(const std::string& document) {
  static const std::regex OPENING("```text (sample|golden) (\\S+) line ([0-9]+)");
  std::vector<Excerpt> excerpts;
  bool inside = false;
  int number = 0;
  for (const std::string& line : lines_of(document)) {
    ++number;
    std::smatch match;
    if (inside && line == "```") {
      inside = false;
    } else if (inside) {
      excerpts.back().lines.push_back(line);
    } else if (std::regex_match(line, match, OPENING)) {
      excerpts.push_back({match[1], match[2], std::stoul(match[3]), number, {}});
      inside = true;
    }
  }
  EXPECT_FALSE(inside) << "the quotation opened at line " << excerpts.back().document_line << " is not closed";
  return excerpts;
}

// The sample month's report, log and listing, written in `folder` as `make run` writes them.
void write_sample_month(const TempFolder& folder) {
  const ProgramRun generated = run_program(IONOMONTH_SAMPLE_GENERATOR, folder.path(), {"--seed", "1", "month.txt"}, "");
  ASSERT_EQ(generated.status, 0) << generated.err;
  const std::string answers = read_file(IONOMONTH_SOURCE_DIR "/samples/answers.txt");
  ASSERT_FALSE(answers.empty());
  const ProgramRun run = run_program(IONOMONTH_BINARY, folder.path(), {"month.log", "month.listing"}, answers);
  ASSERT_EQ(run.status, 0) << run.err;
}

TEST(ReportFormatDocumentTest, WorkedExampleQuotesTheSampleMonthsFilesAsWritten) {
  const std::string document = read_file(IONOMONTH_SOURCE_DIR "/docs/report-format.md");
  ASSERT_FALSE(document.empty());
  const std::vector<Excerpt> excerpts = excerpts_of(document);
  TempFolder folder;
  write_sample_month(folder);

  std::set<std::string> quoted;
  for (const Excerpt& excerpt : excerpts) {
    const std::string where = "the quotation at line " + std::to_string(excerpt.document_line) + " of the document";
    const bool golden = excerpt.source == "golden";
    if (!golden) quoted.insert(excerpt.file);
    const std::vector<std::string> file = lines_of(
        read_file(golden ? std::string(IONOMONTH_TEST_DATA) + "/golden/" + excerpt.file : folder.file(excerpt.file)));
    ASSERT_FALSE(excerpt.lines.empty()) << where << " is empty";
    ASSERT_GE(excerpt.first_line, 1u) << where;
    ASSERT_LE(excerpt.first_line - 1 + excerpt.lines.size(), file.size())
        << where << " runs past the end of " << excerpt.file;
    for (std::size_t i = 0; i < excerpt.lines.size(); ++i) {
      EXPECT_EQ(excerpt.lines[i], file[excerpt.first_line - 1 + i])
          << where << ": line " << excerpt.first_line + i << " of " << excerpt.file;
    }
  }
  EXPECT_EQ(quoted, (std::set<std::string>{"month.report", "month.log", "month.listing"}));
}

}  // namespace
}  // namespace ionomonth
