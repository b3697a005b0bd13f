/*
 * Compares the names of a command line by the files they lead to, not by their spelling alone, and
 * turns the first conflict found into a usage failure. The outputs are identified once, by
 * identify_option_outputs, and its list is then given to the clash and stream checks along with
 * the listed inputs. A FileIndex maps an identity to a position in a list, so that a message can
 * name the earlier holder of a file. check_standard_input compares no files; it works out which
 * questions would still be asked.
 */
#include "outputs/name_clashes.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/printable.h"
#include "console/dialogue.h"
#include "files/file_identity.h"

namespace ionomonth {
namespace {

// One name in the common list of inputs and outputs. It refers to the name and identity held by
// the caller's lists, so it must not outlive them.
struct NamedFile {
  std::string option;
  const std::string& name;
  const FileIdentity& identity;  // found once, to be held against every other name
};

// The first folder named as an input that holds an output, in the order of the inputs, and the first output in it.
Status check_outputs_outside_input_folders(const std::vector<InputFolder>& folders,
                                           const std::vector<OptionOutput>& outputs) {
  const InputFolder* first = nullptr;
  const OptionOutput* held = nullptr;
  for (const OptionOutput& output : outputs) {
    // Only the name for standard output itself is passed over; another path that leads there is
    // still held against the folders.
    if (output.name == STANDARD_OUTPUT_NAME) continue;
    const InputFolder* folder = input_folder_holding(folders, output.identity.file);
    // The pointers are into one vector, so the lower address is the earlier input. The strict
    // comparison keeps the first output of a folder: with outputs in folders 2, 1 and 1, the
    // second output is reported with folder 1.
    if (folder != nullptr && (first == nullptr || folder < first)) {
      first = folder;
      held = &output;
    }
  }
  if (first == nullptr) return {};
  return usage_failure(option_name(held->output) + " " + printable(held->name) + " is in the input folder " +
                       printable(first->name) + ", whose files the next run would read");
}

}  // namespace

std::vector<OptionOutput> identify_option_outputs(const NamesGiven& given, const StandardStreams& streams) {
  std::vector<OptionOutput> outputs;
  for (Output output = 0; output < OUTPUT_COUNT; ++output) {
    if (const std::optional<std::string>& name = given.outputs[output]) {
      outputs.push_back({output, *name, identify_output(*name, streams)});
    }
  }
  return outputs;
}

Status check_name_clashes(const InputList& inputs, const std::vector<OptionOutput>& outputs,
                          const StandardStreams& streams) {
  std::vector<std::string> on_standard_output;
  for (const OptionOutput& output : outputs) {
    if (output.identity.standard_output) on_standard_output.push_back(option_name(output.output));
  }
  if (on_standard_output.size() > 1) {
    return usage_failure(on_standard_output[0] + " and " + on_standard_output[1] + " both name standard output");
  }
  std::vector<NamedFile> files;
  for (const InputFile& input : inputs.files) {
    if (!input.standard_input) files.push_back({"--input", input.name, input.identity});
  }
  // Positions below this are inputs, those from it on are outputs. Standard input was left out
  // above, so inputs.files.size() could be too high.
  const std::size_t input_count = files.size();
  for (const OptionOutput& output : outputs)
    files.push_back({option_name(output.output), output.name, output.identity.file});
  FileIndex named;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const NamedFile& file = files[i];
    if (i >= input_count && streams.is_console_input(file.identity)) {
      return usage_failure(file.option + " " + printable(file.name) + " is the console input");
    }
    if (i >= input_count && file.identity.type() == S_IFBLK) {
      return usage_failure(file.option + " " + printable(file.name) + " is a block device");
    }
    // The lookup comes before the add, so a file never meets itself and j is an earlier one. With
    // two inputs and a report that leads to the first, i is 2 and j is 0, and the message names
    // --input and --report.
    if (const std::optional<std::size_t> j = named.find(file.identity)) {
      return usage_failure(files[*j].option + " and " + file.option + " name the same file " + printable(file.name));
    }
    named.add(file.identity, i);
  }
  return check_outputs_outside_input_folders(inputs.folders, outputs);
}

Status check_standard_streams(const InputList& inputs, const std::vector<OptionOutput>& outputs,
                              const StandardStreams& streams) {
  FileIndex read;
  for (std::size_t i = 0; i < inputs.files.size(); ++i) {
    // The position kept is that in inputs.files, with standard input counted, since the message
    // below indexes that list: after a first input "-", the next file is kept as 1.
    if (!inputs.files[i].standard_input) read.add(inputs.files[i].identity, i);
  }
  for (const auto& [stream, file] :
       {std::pair{"standard output", &streams.output_file()}, std::pair{"standard error", &streams.error_file()}}) {
    if (const std::optional<std::size_t> input = read.find(*file)) {
      return usage_failure(std::string(stream) + " is the input file " + printable(inputs.files[*input].name) +
                           ", into which the console lines would go");
    }
    const InputFolder* folder = file->exists ? input_folder_holding(inputs.folders, *file) : nullptr;
    if (folder != nullptr) {
      return usage_failure(std::string(stream) + " is a file in the input folder " + printable(folder->name) +
                           ", whose files the next run would read");
    }
  }
  for (const OptionOutput& output : outputs) {
    const std::string named = option_name(output.output) + " " + printable(output.name);
    if (output.name == STANDARD_OUTPUT_NAME && streams.output_closed()) {
      return usage_failure(named + " names standard output, which is closed");
    }
    if (output.identity.standard_output && streams.error_joins_output()) {
      return usage_failure(named +
                           " writes standard output, where standard error goes too: the console lines would "
                           "mix into its bytes");
    }
    if (!output.identity.standard_output && streams.is_standard_error(output.identity.file)) {
      return usage_failure(named + " is standard error");
    }
  }
  return {};
}

Status check_standard_input(const NamesGiven& given, const std::vector<InputFile>& inputs) {
  const auto standard =
      std::count_if(inputs.begin(), inputs.end(), [](const InputFile& f) { return f.standard_input; });
  if (standard == 0) return {};
  if (standard > 1) return usage_failure("standard input can be read once: '--input -' is given more than once");
  // Gathers every option still needed, so that one message lists them all.
  std::string missing;
  const auto need = [&missing](const std::string& option) { missing += (missing.empty() ? "" : ", ") + option; };
  for (const QuestionRow& row : QUESTIONS) {
    if (!is_answered(row.question, given.answers, given.outputs[REPORT].has_value())) need(row.option);
  }
  // The outputs that the arguments name take them in turn when no option names them.
  std::size_t left = FileNameQueue(given.arguments).unused().size();
  for (Output output = 0; output < OUTPUT_COUNT; ++output) {
    if (OUTPUTS[output].naming != Naming::FROM_ARGUMENTS || given.outputs[output]) continue;
    // With one unused argument and neither --log nor --listing given, the log, earlier in the
    // table, takes it, `left` falls to 0, and --listing is reported as missing.
    if (left > 0) {
      --left;
    } else {
      need(option_name(output));
    }
  }
  if (missing.empty()) return {};
  return usage_failure("with '--input -' the records come from standard input, so nothing can be asked there: give " +
                       missing);
}

}  // namespace ionomonth
