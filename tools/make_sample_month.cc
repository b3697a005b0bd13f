// Writes a month of scaled ionogram records, deterministically from a seed: the bundled sample month, and the
// months that the benchmarks and the fuzzers' seed corpus are made of.
//
//   make_sample_month [--seed N] [--year YYYY] [--month M] [--months N] [--days N] [--cadence MINUTES] [--maximal]
//                     OUTPUT
//
// The default month is realistic: soundings every 15 minutes with some jitter and gaps, diurnal curves of the
// characteristics with day-to-day scatter, no E-region values at night, a few flagged values, and one record of the
// next month at the end. --maximal writes a busy station's month instead: a sounding every 5 minutes, every group of
// every record at its full capacity. --months writes that many consecutive months into one file. --days keeps only the
// first N days of each month, and --cadence sets the minutes between soundings: small months such as the fuzzers'
// seeds, where a few soundings a day over some days fill the hourly statistics.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "reader/ionogram_record.h"
#include "record_writer.h"
#include "store/calendar.h"
#include "store/catalogue.h"

namespace ionomonth {
namespace {

constexpr double PI = 3.14159265358979323846;

// splitmix64: the same numbers on every machine, unlike the standard distributions.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }     // [0, 1)
  double between(double low, double high) { return low + (high - low) * uniform(); }
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
  bool chance(double p) { return uniform() < p; }

 private:
  std::uint64_t state_;
};

struct Options {
  std::uint64_t seed = 1;
  int year = 1996;
  int month = 3;
  int months = 1;
  int days = 31;     // at most this many days of each month
  int cadence = 0;   // minutes between soundings; 0 for the default of the kind of month
  bool maximal = false;
  const char* output = nullptr;
};

double rounded(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::round(value * scale) / scale;
}

// The day's solar elevation factor: 0 at night, up to 1 at local noon.
double daylight(double hour) { return std::max(0.0, std::cos((hour - 12.5) / 6.5 * (PI / 2))); }

std::vector<double> characteristic_values(Random& random, double hour, double day_scatter) {
  const double sun = daylight(hour);
  const bool day = sun > 0.05;
  std::vector<double> v(24, 0.0);
  const double fof2 = (3.2 + 6.0 * std::pow(sun, 0.8)) * day_scatter + random.between(-0.2, 0.2);
  const double m3000 = 3.2 - 0.45 * sun + random.between(-0.05, 0.05);
  const bool sporadic = random.chance(0.25);
  v[0] = rounded(fof2, 1);                                                 // foF2
  v[1] = day && hour > 8 && hour < 17 ? rounded(4.0 + 1.2 * sun, 2) : 0;  // foF1
  v[2] = rounded(m3000, 2);                                                // M3000F2
  v[3] = rounded(v[0] * v[2], 1);                                          // MUF3000F2
  v[4] = rounded(1.3 + 0.6 * sun + random.between(0, 0.2), 1);             // fmin
  v[5] = sporadic ? rounded(random.between(2.0, 6.5), 1) : 0;              // foEs
  v[6] = rounded(1.8 + 0.5 * sun, 1);                                      // fmnF
  v[7] = day ? rounded(1.5 + 0.4 * sun, 1) : 0;                            // fmnE
  v[8] = day ? rounded(3.3 * std::pow(sun, 0.25), 2) : 0;                  // foE
  v[9] = rounded(v[0] + 0.7, 1);                                           // fxI
  v[10] = std::round(215 + 45 * (1 - sun) + random.between(-8, 8));        // h'F
  v[11] = day && hour > 8 && hour < 17 ? std::round(265 + random.between(-10, 10)) : 0;  // h'F2
  v[12] = day ? std::round(108 + random.between(-3, 3)) : 0;               // h'E
  v[13] = sporadic ? std::round(random.between(98, 125)) : 0;              // h'Es
  v[DISTANCE_POSITION - 1] = STANDARD_DISTANCE;                            // distance of M3000F2 and MUF3000F2
  return v;
}

// A field value that every descriptor of `layout` can hold.
double filler(Random& random, const GroupLayout& layout) {
  switch (layout.field.kind) {
    case FieldKind::INTEGER:
      return random.below(layout.field.width == 1 ? 10 : layout.field.width == 2 ? 100 : 1000);
    case FieldKind::HEX:
      return random.below(16);
    case FieldKind::FIXED:
    case FieldKind::EXPONENT:
      return rounded(random.between(0, layout.field.width >= 8 ? 999 : 99), layout.field.decimals);
    case FieldKind::TEXT:
      break;
  }
  return 0;
}

void fill_every_group(Random& random, RecordWriter& writer) {
  for (int k = 5; k <= GROUP_COUNT; ++k) {
    if (k == 41) continue;
    const GroupLayout& layout = GROUP_LAYOUTS[static_cast<std::size_t>(k)];
    std::vector<double> values(static_cast<std::size_t>(layout.capacity));
    for (double& value : values) value = filler(random, layout);
    writer.set_group(k, std::move(values));
  }
  std::string text = "Maximal month sounding record";
  text.resize(GROUP2_TEXT_COLUMNS, '.');
  writer.set_text(text);
}

struct Sounding {
  int year, day_of_year, hour, minute, second;
};

void append_sounding(std::string& out, Random& random, const Options& options, const Sounding& s,
                     double day_scatter) {
  RecordWriter writer;
  writer.set_group(1, {1.0, 0.0, 51.7, 14.6, 0.0, 0.0});
  writer.set_timestamp(s.year % 100, s.day_of_year, s.hour, s.minute, s.second);
  std::vector<double> values = characteristic_values(random, s.hour + s.minute / 60.0, day_scatter);
  if (options.maximal) values.resize(45, 0.0);
  writer.set_group(4, std::move(values));
  std::vector<double> flags(options.maximal ? 120 : 14, 1.0);
  for (std::size_t k = 0; k < 14; ++k) {
    if (random.chance(0.02)) flags[k] = 0.0;
  }
  writer.set_group(41, std::move(flags));
  if (options.maximal) fill_every_group(random, writer);
  writer.append_to(out);
}

int first_day_of_year(int year, int month) {
  const int leap = is_leap_year(year) && month > 2 ? 1 : 0;
  return (month == 1 ? 1 : MONTH_END_NEXT_DAY[static_cast<std::size_t>(month - 1)]) + leap;
}

bool write_month(std::FILE* file, Random& random, const Options& options, int year, int month) {
  const int cadence = options.cadence > 0 ? options.cadence : options.maximal ? 5 : 15;
  const int days = std::min(options.days, month_length(year, month));
  const int first = first_day_of_year(year, month);
  std::string out;
  for (int day = 0; day < days; ++day) {
    const double day_scatter = random.between(0.85, 1.15);
    // One outage of a few hours in the realistic month.
    const bool outage_day = !options.maximal && day == 11;
    for (int minute_of_day = 0; minute_of_day < 24 * 60; minute_of_day += cadence) {
      if (!options.maximal && (random.chance(0.04) || (outage_day && minute_of_day >= 600 && minute_of_day < 840)))
        continue;
      int minute = minute_of_day;
      int second = 0;
      if (!options.maximal) {
        minute += random.below(4) - 1;
        second = random.below(60);
        if (minute < 0) minute = 0;
      }
      append_sounding(out, random, options, {year, first + day, minute / 60, minute % 60, second}, day_scatter);
    }
    if (std::fwrite(out.data(), 1, out.size(), file) != out.size()) return false;
    out.clear();
  }
  return true;
}

bool parse_options(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const bool has_value = i + 1 < argc;
    if (argument == "--maximal") {
      options.maximal = true;
    } else if (argument == "--seed" && has_value) {
      options.seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (argument == "--year" && has_value) {
      options.year = std::atoi(argv[++i]);
    } else if (argument == "--month" && has_value) {
      options.month = std::atoi(argv[++i]);
    } else if (argument == "--months" && has_value) {
      options.months = std::atoi(argv[++i]);
    } else if (argument == "--days" && has_value) {
      options.days = std::atoi(argv[++i]);
    } else if (argument == "--cadence" && has_value) {
      options.cadence = std::atoi(argv[++i]);
    } else if (argument.rfind("--", 0) != 0 && options.output == nullptr) {
      options.output = argv[i];
    } else {
      return false;
    }
  }
  return options.output != nullptr && options.month >= 1 && options.month <= 12 && options.months >= 1 &&
         options.days >= 1 && options.cadence >= 0 && options.year >= 1950 && options.year <= 2049;
}

int generate(const Options& options) {
  std::FILE* file = std::fopen(options.output, "wb");
  if (file == nullptr) {
    std::perror(options.output);
    return 1;
  }
  Random random(options.seed);
  int year = options.year, month = options.month;
  bool written = true;
  for (int i = 0; i < options.months && written; ++i) {
    written = write_month(file, random, options, year, month);
    if (++month == 13) month = 1, ++year;
  }
  // The realistic month ends with one record of the next month, as station files often do.
  if (written && !options.maximal) {
    std::string out;
    append_sounding(out, random, options, {year, first_day_of_year(year, month), 0, 1, 0}, 1.0);
    written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
  }
  if (std::fclose(file) != 0 || !written) {
    std::perror(options.output);
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace ionomonth

int main(int argc, char** argv) {
  ionomonth::Options options;
  if (!ionomonth::parse_options(argc, argv, options)) {
    std::fputs("usage: make_sample_month [--seed N] [--year YYYY] [--month M] [--months N] [--days N] "
               "[--cadence MINUTES] [--maximal] OUTPUT\n",
               stderr);
    return 2;
  }
  return ionomonth::generate(options);
}
