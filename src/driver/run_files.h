// The files of a run: the input file of records, the report, log and listing files, and the exports. An output file
// is refused before it is opened when its name resolves to the input file, to the console input, to standard output
// (unless an option named it so), to another output file already open, or to a name that an option gave another
// output, so that a slip of the operator never writes over the month's data or mixes two outputs in one file.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/status.h"
#include "console/dialogue.h"
#include "files/file_identity.h"
#include "files/input_files.h"
#include "files/output_file.h"
#include "files/output_folders.h"
#include "outputs/output_table.h"
#include "reader/line_source.h"

namespace ionomonth {

class RunFiles : public DialogueFiles {
  // The folders of the outputs, declared first so that they outlive every output in them.
  OutputFolders folders_;

 public:
  RunFiles() = default;
  ~RunFiles();
  RunFiles(const RunFiles&) = delete;
  RunFiles& operator=(const RunFiles&) = delete;

  // Opens the input file and reads its first block, so that a name that names no file, or a file that cannot be
  // read, stops the run before any output file is touched; refuses a file that standard output or standard error
  // writes.
  Status open_input(const std::string& name) override;
  // The files that the input options name, as list_input_files found them, for open_inputs.
  void set_inputs(InputList inputs);
  // The same as open_input for the files of set_inputs: each is checked to be there and readable, the first opened;
  // the others are opened in turn by next_input.
  Status open_inputs() override;
  // open_output of the report.
  Status open_report(const std::string& name) override { return open_output(output(REPORT), name); }
  // Closes the input file being read and opens the next one. False when there is none.
  [[nodiscard]] bool has_next_input() const { return next_input_ < inputs_.size(); }
  Status next_input();
  [[nodiscard]] LineSource& input() { return *input_; }
  [[nodiscard]] const std::string& input_name() const { return input_name_; }
  // Whether the input file being read is one of a folder's files.
  [[nodiscard]] bool input_in_a_folder() const { return input_in_a_folder_; }
  // Whether the run reads its input as several files (or as the files of a folder), whose messages name each file.
  [[nodiscard]] bool reads_several_files() const { return inputs_.size() > 1 || !input_folders_.empty(); }
  // How many SAO.XML twins of the folders' text files were passed over.
  [[nodiscard]] std::int64_t twins_passed_over() const { return twins_passed_over_; }

  // Keeps `name` for `file`, as an option named it, where it leads to `identity` (identify_output), so that no other
  // output is opened under it. A name that names standard output opens standard output for `file`.
  void reserve(const OutputFile& file, const std::string& name, const OutputIdentity& identity);

  // Takes the names that were found at the start to hold no ionogram records: an output opened under one of them is
  // not looked into again.
  void take_names_checked_for_records(std::vector<std::string> names) { checked_for_records_ = std::move(names); }

  // Opens one of the output files below under `name`, unless that would write over the input, the console input,
  // standard output or standard error, a block device or another output. Outputs that wait closed give back their
  // descriptors first, where the budget of open files would not hold the opening (files/descriptor_budget.h).
  Status open_output(OutputFile& file, const std::string& name);

  // Closes the report, the listing and the exports of a month written, checking that everything reached its file,
  // and keeps them aside to be put in place with every other output (or removed); the members are then free to be
  // opened for the next month, and none of them may take the name of a file kept aside. The log stays open.
  Status set_aside_month_outputs();

  // Closes the outputs, checking that everything reached its file, and syncs those to be renamed; then, with the
  // signals held, prepares every one (a hidden name for each file to be renamed, in its folder; the room of every file
  // written in place, files/output_room.h), so that a folder gone or a disk too full leaves every file as it was; then
  // puts each in its place, those kept aside included: standard output and the devices first, then the files written
  // in place, then the renames, after which each folder renamed into is synced once. A replacement that fails stops
  // the rest, with a message that names the outputs that hold their new bytes, the one half-written, if any, and
  // those that kept their old bytes.
  Status close_and_commit_all();
  // Removes every new file, so that every file keeps the bytes it had before the run.
  void discard_all();

  // The file of each output of the table (outputs/output_table.h), named in messages by its role.
  [[nodiscard]] OutputFile& output(Output output) { return outputs_[output]; }

 private:
  struct Reserved {
    const OutputFile* file;
    std::string name;
    FileIdentity identity;
    bool standard_output;
  };
  template <std::size_t... OUTPUT>
  static std::array<OutputFile, OUTPUT_COUNT> output_files(std::index_sequence<OUTPUT...>) {
    return {OutputFile(OUTPUTS[OUTPUT].role)...};
  }
  Status refuse_if_taken(const OutputFile& file, const std::string& name, const FileIdentity& identity) const;
  Status make_room();
  [[nodiscard]] bool opens_standard_output(const OutputFile& file, const std::string& name) const;
  [[nodiscard]] std::optional<FileIdentity> reserved_identity(const OutputFile& file, const std::string& name) const;
  [[nodiscard]] std::vector<OutputFile*> outputs();

  void index_inputs();
  Status open_input_file(const InputFile& file);
  void close_input();

  std::string input_name_;
  bool input_in_a_folder_ = false;
  std::FILE* input_file_ = nullptr;
  std::unique_ptr<LineSource> input_;
  std::vector<Reserved> reserved_;
  std::vector<std::string> checked_for_records_;
  // Every file of the input, and every folder named as one, which no output may be or be in.
  std::vector<InputFile> inputs_;
  FileIndex input_index_;  // inputs_, by number
  std::vector<InputFolder> input_folders_;
  std::int64_t twins_passed_over_ = 0;
  std::size_t next_input_ = 0;
  std::array<OutputFile, OUTPUT_COUNT> outputs_ = output_files(std::make_index_sequence<OUTPUT_COUNT>());
  std::vector<std::unique_ptr<OutputFile>> set_aside_;
  const StandardStreams streams_;
};

}  // namespace ionomonth
