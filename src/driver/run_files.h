// The files of a run: the input file of records, the report, log and listing files, and the exports. An output file
// is refused before it is opened when its name resolves to the input file or to another output file already open,
// so that a slip of the operator never truncates the month's data.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "driver/output_file.h"
#include "driver/status.h"
#include "reader/line_source.h"

namespace ionomonth {

// The unit numbers by which the operator is asked for a missing file name.
inline constexpr int INPUT_UNIT = 10;
inline constexpr int REPORT_UNIT = 3;
inline constexpr int LOG_UNIT = 11;
inline constexpr int LISTING_UNIT = 4;

class RunFiles {
 public:
  RunFiles() = default;
  ~RunFiles();
  RunFiles(const RunFiles&) = delete;
  RunFiles& operator=(const RunFiles&) = delete;

  // Opens the input file and reads its first block, so that a name that names no file, or a file that cannot be
  // read, stops the run before any output file is touched.
  Status open_input(const std::string& name);
  [[nodiscard]] LineSource& input() { return *input_; }
  [[nodiscard]] const std::string& input_name() const { return input_name_; }

  // Opens one of the output files below under `name`, unless that would write over the input or another output.
  Status open_output(OutputFile& file, const std::string& name);

  // Closes the outputs, checking that everything reached the disk.
  Status close_all();

  OutputFile report{"report file"};
  OutputFile log{"log file"};
  OutputFile listing{"listing file"};
  // The exports that the command line asks for, opened after the report is written.
  OutputFile statistics_csv{"statistics CSV file"};
  OutputFile hourly_csv{"hourly CSV file"};
  OutputFile soundings_csv{"soundings CSV file"};
  OutputFile plot{"plot file"};

 private:
  Status refuse_if_open_already(const OutputFile& file, const std::string& name) const;

  std::string input_name_;
  std::FILE* input_file_ = nullptr;
  std::unique_ptr<LineSource> input_;
};

}  // namespace ionomonth
