// What the benchmarks read and run: sample months generated once per benchmark program into a temporary folder that
// goes when the program ends, child processes measured by the CPU time they used, and the figures that every whole
// run gives. The benchmark program pins itself to one CPU before it starts a child (pin_to_one_cpu), so that every
// child runs on that CPU alone, as an archive runs one month per core.
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace ionomonth {

// The temporary folder of this benchmark program; empty when it could not be made.
[[nodiscard]] const std::string& scratch_folder();

// A kind of month that the sample generator writes, each of 31 days.
struct SampleMonth {
  const char* name;     // in the benchmarks' names
  const char* options;  // the generator's options, separated by blanks
};

// The months of the whole runs. A kind of month added here is run by every whole-run benchmark of one month.
inline constexpr SampleMonth SAMPLE_MONTHS[] = {
    // every group of every record at its capacity, every field written as the descriptor puts it, every 5 minutes
    {"Maximal", "--maximal"},
    // groups a quarter to a half full, every legal way of writing a field mixed in, every 5 minutes
    {"Varied", "--varied"},
    // the sample month's records of seven lines, a sounding every minute
    {"Light", "--days 31 --cadence 1"},
    // the sample month's records of seven lines, a sounding every 5 minutes
    {"Cadence5", "--days 31 --cadence 5"},
    // the same soundings as SAO 4 records of a digisonde's shape, 3 to 8 kB each, with its exponent forms
    {"Sao4", "--sao4 --days 31 --cadence 5"},
    // the same SAO 4 records as one SAO.XML document, with their traces and profile
    {"SaoXml", "--saoxml --days 31 --cadence 5"},
};
inline constexpr const SampleMonth& MAXIMAL_MONTH = SAMPLE_MONTHS[0];
inline constexpr const SampleMonth& VARIED_MONTH = SAMPLE_MONTHS[1];

// The file of `months` consecutive months of kind `month`, written by the sample generator on first use; empty when
// generating failed.
[[nodiscard]] const std::string& sample_month_file(const SampleMonth& month, int months);

// The real station files beside the source tree (../shared/real-sao, as the tests find them); empty when they are
// not there.
[[nodiscard]] std::string real_station_files();

// The folder of Tromsø's 476 files of one record each (2020-04-04 to 2020-04-08) among the real station files; empty
// when they are not there.
[[nodiscard]] std::string tromso_folder();

// A month of the real Jicamarca file's 230 records (JI91J, 2024-05-11, CR LF line ends), one copy re-dated to each
// day of May 2024, written on first use; empty when the real station files are not there or writing failed.
[[nodiscard]] const std::string& real_jicamarca_month();

// An empty file, the input of a run without records; empty when it could not be made.
[[nodiscard]] const std::string& empty_input_file();

// The bytes of `path`; empty when it cannot be read.
[[nodiscard]] std::string file_bytes(const std::string& path);

// Pins this program, and so every child it starts afterwards, to one of the CPUs that it may run on, and returns that
// CPU; -1 when it could not, and the program runs where the system puts it.
int pin_to_one_cpu();

struct ProcessRun {
  bool ok = false;           // started and exited with status 0
  double cpu_seconds = 0.0;  // the CPU time of the child, user and system, over all its threads
};

// Runs `argv` (argv[0] is looked up in PATH when it has no slash), standard input from `input_file`, standard output
// and error to /dev/null, and waits for it.
[[nodiscard]] ProcessRun run_process(const std::vector<std::string>& argv, const std::string& input_file);

// Runs `argv` as run_process does, under /usr/bin/time, and returns the maximum resident set of the run in kB; 0 when
// /usr/bin/time is missing or the run failed. The kernel's own count for a child of this program would start from
// this program's peak (the child begins life sharing its memory), so the child is started from a small process.
[[nodiscard]] long peak_resident_kb(const std::vector<std::string>& argv, const std::string& input_file);

// The median of `values`, which holds at least one.
[[nodiscard]] double median(std::vector<double> values);

// The CPU times of a whole run's iterations, and those of `wc -l` on the same input beside them.
struct WholeRunTimes {
  std::vector<double> program_seconds;
  std::vector<double> wc_seconds;
};

// Gives `state` what every whole run reports: the bytes of `input` (a file, or every file of a folder) read per
// iteration, `ms` and `wc_ms` (the medians
// of `times`, in milliseconds), `x_wc` (their ratio) and `peak_rss_kB`, that of one more run of `argv` with
// `standard_input` (peak_resident_kb).
void report_whole_run(benchmark::State& state, const std::string& input, const WholeRunTimes& times,
                      const std::vector<std::string>& argv, const std::string& standard_input);

}  // namespace ionomonth
