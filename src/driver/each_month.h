// A run over every month of a file in one pass (--each-month). The input is read once; each sounding goes to the month
// it is filed under, where it is filed as a --month run of that month would file it, and at the end of the input every
// month that holds a sounding is written to names made from patterns: the report, the listing and every export name
// holds {month}, which the month replaces by its YYYY-MM. One log covers the whole pass.
//
// Every month is held until the end of the input, because a record of any month may come at any place in the file:
// memory grows with the number of months in the file (a month store each), not with its size.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cli/options.h"
#include "cli/status.h"
#include "driver/gather_month.h"
#include "driver/month_report.h"
#include "files/run_files.h"
#include "store/month_store.h"

namespace ionomonth {

// The text that a file name pattern holds where the month goes.
inline constexpr std::string_view MONTH_PLACEHOLDER = "{month}";

// `pattern` with every {month} replaced by the month as YYYY-MM ("out/{month}.report" for March 1996 is
// "out/1996-03.report").
[[nodiscard]] std::string month_file_name(std::string_view pattern, int year, int month);

// Checks that {month} stands only where a month replaces it, in the names of --report, --listing and the exports of an
// --each-month run: without --each-month no name given as an option or an argument holds it, and the log's name (one
// log covers a run), the --input names and the arguments (each one file) never do. Fails with a message that names
// the option or the argument, and exit status 2.
Status check_month_placeholders(const Options& options);

// Checks the names of an --each-month command line: --report and --listing are given, they and every export name hold
// {month}, neither the input's nor the log's name is one that a pattern gives a month, and --month is not given.
// Fails with a message that names the option and exit status 2; without --each-month it always succeeds.
Status check_each_month_names(const Options& options, const std::vector<InputFile>& inputs);

// Checks, before any record is read, that the folder in which each pattern of an --each-month command line starts
// (its folder part before its first {month}: "out" of "out/{month}.report", the current folder of
// "{month}/report") is there and can be searched. Fails with a message that names the option and the reason, and
// exit status 1, as a missing folder of a month run does; without --each-month it always succeeds. Whether each
// month's file can be made there is found when the month is written, since a file that exists can be written over
// in a folder that may not be written.
Status check_each_month_folders(const Options& options);

// One month of the pass, gathered as a --month run of it gathers it.
struct HeldMonth {
  explicit HeldMonth(MonthChoice month);

  std::optional<MonthChoice> chosen;
  std::unique_ptr<MonthStore> store;
  MonthGathered gathered;
};

// The months of the pass, in calendar order. A month is held from its first sounding on, which is always stored.
using HeldMonths = std::map<int, std::unique_ptr<HeldMonth>>;

// Files `sounding` in the month it is filed under, holding that month from its first sounding on, as file_record files
// it in a --month run of that month (and says on the console what such a run says of it, a day found full); a sounding
// with an impossible time goes nowhere, as in every month run. `pass` is the loop that read it.
void file_in_its_month(const MonthLoop& pass, HeldMonths& months, const RecordSounding& sounding);

// Writes the report, the listing and the exports of each held month, in calendar order, to the names that the patterns
// of `options` give it, each month as a --month run of it writes them, with the record constants that the input left in
// `record`; sets each month's files aside (RunFiles::set_aside_month_outputs) and, once every month is written, says
// one closing line per month on the console. A month that holds only the soundings from 23:55 on of the month
// before's last day, which serve its first midnight, is the next file's: it is not written, and its closing line says
// so. Fails at the first file that cannot be named, opened or written, with no closing line said.
Status write_each_month(const HeldMonths& months, const IonogramRecord& record, const RunSettings& settings,
                        const Options& options, OutputPlace place);

// The warning that no month was written, when the pass stored no sounding at all.
[[nodiscard]] std::string each_month_warnings(const HeldMonths& months);

}  // namespace ionomonth
