#include "outputs/name_clashes.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/printable.h"
#include "console/dialogue.h"
#include "files/file_identity.h"
#include "outputs/named_outputs.h"

namespace ionomonth {
namespace {

struct NamedFile {
  const char* option;
  const std::string& name;
  const FileIdentity& identity;  // found once, to be held against every other name
};

// The first folder named as an input that holds an output, in the order of the inputs, and the first output in it.
Status check_outputs_outside_input_folders(const std::vector<InputFolder>& folders,
                                           const std::vector<OptionOutput>& outputs) {
  const InputFolder* first = nullptr;
  const OptionOutput* held = nullptr;
  for (const OptionOutput& output : outputs) {
    if (output.name == STANDARD_OUTPUT_NAME) continue;
    const InputFolder* folder = input_folder_holding(folders, output.identity.file);
    if (folder != nullptr && (first == nullptr || folder < first)) {
      first = folder;
      held = &output;
    }
  }
  if (first == nullptr) return {};
  return usage_failure(std::string(held->output->option) + " " + printable(held->name) + " is in the input folder " +
                       printable(first->name) + ", whose files the next run would read");
}

}  // namespace

std::vector<OptionOutput> identify_option_outputs(const Options& options, const StandardStreams& streams) {
  std::vector<OptionOutput> outputs;
  for (const NamedOutput& output : NAMED_OUTPUTS) {
    if (const std::optional<std::string>& name = output.name_in(options)) {
      outputs.push_back({&output, *name, identify_output(*name, streams)});
    }
  }
  return outputs;
}

bool an_output_on_standard_output(const std::vector<OptionOutput>& outputs) {
  return std::any_of(outputs.begin(), outputs.end(),
                     [](const OptionOutput& output) { return output.identity.standard_output; });
}

Status check_name_clashes(const InputList& inputs, const std::vector<OptionOutput>& outputs,
                          const StandardStreams& streams) {
  std::vector<const char*> on_standard_output;
  for (const OptionOutput& output : outputs) {
    if (output.identity.standard_output) on_standard_output.push_back(output.output->option);
  }
  if (on_standard_output.size() > 1) {
    return usage_failure(std::string(on_standard_output[0]) + " and " + on_standard_output[1] +
                         " both name standard output");
  }
  std::vector<NamedFile> files;
  for (const InputFile& input : inputs.files) {
    if (!input.standard_input) files.push_back({"--input", input.name, input.identity});
  }
  const std::size_t input_count = files.size();
  for (const OptionOutput& output : outputs)
    files.push_back({output.output->option, output.name, output.identity.file});
  FileIndex named;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const NamedFile& file = files[i];
    if (i >= input_count && streams.is_console_input(file.identity)) {
      return usage_failure(std::string(file.option) + " " + printable(file.name) + " is the console input");
    }
    if (i >= input_count && file.identity.type() == S_IFBLK) {
      return usage_failure(std::string(file.option) + " " + printable(file.name) + " is a block device");
    }
    if (const std::optional<std::size_t> j = named.find(file.identity)) {
      return usage_failure(std::string(files[*j].option) + " and " + file.option + " name the same file " +
                           printable(file.name));
    }
    named.add(file.identity, i);
  }
  return check_outputs_outside_input_folders(inputs.folders, outputs);
}

Status check_standard_streams(const InputList& inputs, const std::vector<OptionOutput>& outputs,
                              const StandardStreams& streams) {
  FileIndex read;
  for (std::size_t i = 0; i < inputs.files.size(); ++i) {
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
    const std::string named = std::string(output.output->option) + " " + printable(output.name);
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

Status check_standard_input(const Options& options, const std::vector<InputFile>& inputs) {
  const auto standard =
      std::count_if(inputs.begin(), inputs.end(), [](const InputFile& f) { return f.standard_input; });
  if (standard == 0) return {};
  if (standard > 1) return usage_failure("standard input can be read once: '--input -' is given more than once");
  const PresetAnswers& answers = options.answers;
  std::string missing;
  const auto need = [&missing](bool given, const char* option) {
    if (!given) missing += std::string(missing.empty() ? "" : ", ") + option;
  };
  need(answers.report_file.has_value(), "--report");
  need(answers.station_name.has_value(), "--station");
  need(answers.scaling_type.has_value(), "--scaling");
  need(answers.editing_status.has_value(), "--editing");
  need(answers.system_name.has_value(), "--system");
  // The log, then the listing, take the arguments in turn when no option names them.
  std::size_t left = FileNameQueue(options.file_names).unused().size();
  for (const auto& [named, option] :
       {std::pair{answers.log_file.has_value(), "--log"}, std::pair{answers.listing_file.has_value(), "--listing"}}) {
    if (named) continue;
    if (left > 0) {
      --left;
    } else {
      need(false, option);
    }
  }
  if (missing.empty()) return {};
  return usage_failure("with '--input -' the records come from standard input, so nothing can be asked there: give " +
                       missing);
}

}  // namespace ionomonth
