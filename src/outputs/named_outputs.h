// The outputs that an option can name, in one table: each with its option as messages name it, the member of
// RunFiles that writes it, and where the options keep its name. The name-clash check, the names kept from the start
// of a run, the refusal of a name already taken, the patterns of --each-month and the setting aside of a month's
// files all go through it, so that a new output is one entry here (and its member of RunFiles).
#pragma once

#include <optional>
#include <string>

#include "cli/options.h"
#include "driver/run_files.h"

namespace ionomonth {

class NamedOutput {
 public:
  using Name = std::optional<std::string>;

  // An output whose name answers a question of the dialogue (Options::answers).
  constexpr NamedOutput(const char* option_name, OutputFile RunFiles::*run_file, Name PresetAnswers::*answer)
      : option(option_name), file(run_file), answer_(answer) {}
  // An export, named by its option alone.
  constexpr NamedOutput(const char* option_name, OutputFile RunFiles::*run_file, Name Options::*export_name)
      : option(option_name), file(run_file), export_name_(export_name) {}

  // The name that `options` gives this output, if any; it may be changed where `options` may.
  template <typename OptionsType>  // Options or const Options
  [[nodiscard]] auto& name_in(OptionsType& options) const {
    return answer_ != nullptr ? options.answers.*answer_ : options.*export_name_;
  }

  // With --each-month one log covers the whole pass; every other output is one file a month, named by a pattern.
  [[nodiscard]] constexpr bool one_per_month() const { return file != &RunFiles::log; }

  const char* option;
  OutputFile RunFiles::*file;

 private:
  Name PresetAnswers::*answer_ = nullptr;
  Name Options::*export_name_ = nullptr;
};

// In the order in which the outputs are checked, kept, closed and put in place.
inline constexpr NamedOutput NAMED_OUTPUTS[] = {
    {"--report", &RunFiles::report, &PresetAnswers::report_file},
    {"--log", &RunFiles::log, &PresetAnswers::log_file},
    {"--listing", &RunFiles::listing, &PresetAnswers::listing_file},
    {"--csv", &RunFiles::statistics_csv, &Options::statistics_csv},
    {"--hourly-csv", &RunFiles::hourly_csv, &Options::hourly_csv},
    {"--soundings-csv", &RunFiles::soundings_csv, &Options::soundings_csv},
    {"--plot", &RunFiles::plot, &Options::plot},
    {"--tabulation", &RunFiles::tabulation, &Options::tabulation},
};

}  // namespace ionomonth
