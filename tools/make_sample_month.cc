// Writes a month of scaled ionogram records, deterministically from a seed: the bundled sample month, and the
// months that the benchmarks and the fuzzers' seed corpus are made of.
//
//   make_sample_month [--seed N] [--year YYYY] [--month M] [--months N] [--days N] [--cadence MINUTES]
//                     [--maximal | --varied | --sao4 | --saoxml] OUTPUT
//   make_sample_month --help
//
// The default month is realistic: soundings every 15 minutes with some jitter and gaps, diurnal curves of the
// characteristics with day-to-day scatter, no E-region values at night, a few flagged values, and one record of the
// next month at the end. --maximal writes a busy station's month instead: a sounding every 5 minutes, every group of
// every record at its full capacity. --varied writes a month as busy, whose groups are filled to between a quarter
// and a half of their capacity, with every legal way of writing a field mixed in: reals with and without their
// point, the point in other columns, about half of the F6.3 values negative, zeros written blank, "0", "0." or
// ".000", signed integers and leading zeros, blank fields, now and then blanks inside a field, lone signs and
// points, and exponent forms in the E9.4E1 groups; the values that the program reads keep their values whichever way
// they are written. --months writes that many consecutive months into one file. --days keeps only the first N days
// of each month, and --cadence sets the minutes between soundings: small months such as the fuzzers' seeds, where a
// few soundings a day over some days fill the hourly statistics. --sao4 writes the same soundings as SAO 4 records
// shaped like those of a digisonde of today: version FF, index entry 80 = 5, the constants, the station's text, the
// preface, 49 characteristics, the settings of groups 5 and 6, the traces of the F2, F1 and E layers (groups 7-21)
// and of sporadic E (43-46), the groups 37-42, the profile (51-53) and the letters of groups 54-56, 3 to 8 kB a
// record, groups 37 to 40, 42 and 53 in the exponent forms that digisondes write ("0.531000E+0", "0.495E+3"); the
// distance of M(D) and MUF(D) is 9999 in the soundings of even hours, as today's autoscaler writes it for 3000 km, and
// 3000 in the others; its extra groups come from a random stream of their own, so that the soundings stay those of the
// month without --sao4. --saoxml writes the records of --sao4 as one SAO.XML document, an SAORecordList of an
// SAORecord per sounding (tools/sao_xml_writer.h): the same soundings, with their traces and profile, as the SAO.XML
// files of today's archives give them, StartTimeUTC with the day of the year on odd days and in ISO 8601 on even ones.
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
#include "sao_xml_writer.h"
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
  double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }  // [0, 1)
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
  int days = 31;    // at most this many days of each month
  int cadence = 0;  // minutes between soundings; 0 for the default of the kind of month
  bool maximal = false;
  bool varied = false;
  bool sao4 = false;
  bool saoxml = false;  // the records of --sao4, written as SAO.XML
  bool help = false;    // -h, --help: print HELP_TEXT and write nothing
  const char* output = nullptr;
};

constexpr const char* USAGE_LINE =
    "usage: make_sample_month [--seed N] [--year YYYY] [--month M] [--months N] [--days N] "
    "[--cadence MINUTES] [--maximal | --varied | --sao4 | --saoxml] OUTPUT\n";

constexpr const char* HELP_TEXT = R"(Usage: make_sample_month [OPTION]... OUTPUT
Writes months of scaled ionogram records to the file OUTPUT, the same bytes for
the same options. Without options: the sample month of `make run`, March 1996,
a sounding about every 15 minutes with some gaps, a few flagged values, and one
record of the next month at the end.

  --seed N           the seed of the values and times (default 1)
  --year YYYY        the year of the first month, 1950 to 2049 (default 1996)
  --month M          the first month, 1 to 12 (default 3)
  --months N         that many consecutive months in one file (default 1)
  --days N           only the first N days of each month (default all)
  --cadence MINUTES  the minutes between soundings (default 15, busy months 5)
  --maximal          a busy month: every group of every record at its capacity
  --varied           a busy month: groups a quarter to a half full, with every
                     legal way of writing a field mixed in
  --sao4             the same soundings as SAO 4 records of a digisonde of
                     today, 3 to 8 kB each; those of even hours write the
                     distance of M(D) and MUF(D) as 9999, the others 3000
  --saoxml           the records of --sao4 as one SAO.XML document, with
                     their traces and profile
  -h, --help         show this text and stop

Exit status: 0 when OUTPUT is written, 1 when it cannot be, 2 after a bad
command line.
)";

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
  v[0] = rounded(fof2, 1);                                                               // foF2
  v[1] = day && hour > 8 && hour < 17 ? rounded(4.0 + 1.2 * sun, 2) : 0;                 // foF1
  v[2] = rounded(m3000, 2);                                                              // M3000F2
  v[3] = rounded(v[0] * v[2], 1);                                                        // MUF3000F2
  v[4] = rounded(1.3 + 0.6 * sun + random.between(0, 0.2), 1);                           // fmin
  v[5] = sporadic ? rounded(random.between(2.0, 6.5), 1) : 0;                            // foEs
  v[6] = rounded(1.8 + 0.5 * sun, 1);                                                    // fmnF
  v[7] = day ? rounded(1.5 + 0.4 * sun, 1) : 0;                                          // fmnE
  v[8] = day ? rounded(3.3 * std::pow(sun, 0.25), 2) : 0;                                // foE
  v[9] = rounded(v[0] + 0.7, 1);                                                         // fxI
  v[10] = std::round(215 + 45 * (1 - sun) + random.between(-8, 8));                      // h'F
  v[11] = day && hour > 8 && hour < 17 ? std::round(265 + random.between(-10, 10)) : 0;  // h'F2
  v[12] = day ? std::round(108 + random.between(-3, 3)) : 0;                             // h'E
  v[13] = sporadic ? std::round(random.between(98, 125)) : 0;                            // h'Es
  v[DISTANCE_POSITION - 1] = STANDARD_DISTANCE;  // distance of M3000F2 and MUF3000F2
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
    const GroupLayout& layout = GROUP_LAYOUTS[k];
    std::vector<double> values(static_cast<std::size_t>(layout.capacity));
    for (double& value : values) value = filler(random, layout);
    writer.set_group(k, std::move(values));
  }
  std::string text = "Maximal month sounding record";
  text.resize(GROUP2_TEXT_COLUMNS, '.');
  writer.set_text(text);
}

// The varied month's ways of writing a field. Every text fits its field; a shorter one is right-justified.
std::string justified(const std::string& text, std::size_t width) {
  return std::string(width - std::min(text.size(), width), ' ') + text;
}

// A field's width as a length of text.
std::size_t text_width(const FieldDescriptor& field) { return static_cast<std::size_t>(field.width); }

std::string fixed_text(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

// The same value with its trailing zeros dropped, so that the point stands in another column: "5.3", "12.".
std::string trimmed_text(double value, int decimals) {
  std::string text = fixed_text(value, decimals);
  while (text.back() == '0') text.pop_back();
  return text;
}

// A real that keeps its value: with the point where the descriptor puts it, without a point, with the point
// elsewhere, with leading zeros; a zero in each of the ways the notation allows.
std::string real_field(Random& random, const FieldDescriptor& field, double value) {
  const std::size_t width = text_width(field);
  const int decimals = field.decimals;
  if (value == 0.0) {
    const std::string zeros[] = {"", "0", "0.", fixed_text(0.0, decimals).substr(1)};
    return justified(zeros[random.below(4)], width);
  }
  const double style = random.uniform();
  std::string text = fixed_text(value, decimals);
  if (style < 0.25) {
    text = std::to_string(std::llround(value * std::pow(10.0, decimals)));
  } else if (style < 0.4) {
    text = trimmed_text(value, decimals);
  } else if (style < 0.45 && text.size() < width) {
    const std::size_t sign = text[0] == '-' ? 1 : 0;
    text.insert(sign, width - text.size(), '0');
  }
  return text.size() <= width ? justified(text, width) : justified(fixed_text(value, decimals), width);
}

// A real of a group that nothing reads: about half of the F6.3 values negative, now and then a shape that only the
// notation's corners allow (blanks inside, a lone sign or point, digits written left-justified), and exponent forms
// in the E9.4E1 groups.
std::string unread_real_field(Random& random, const FieldDescriptor& field) {
  const std::size_t width = text_width(field);
  const double rare = random.uniform();
  if (rare < 0.01) {
    const std::string corners[] = {"-", "+", ".", "-.", "1 .5", "12.5"};
    const std::string& corner = corners[random.below(6)];
    return rare < 0.005 ? justified(corner, width) : corner + std::string(width - corner.size(), ' ');
  }
  if (field.kind == FieldKind::EXPONENT && random.chance(0.15)) {
    const std::string mantissas[] = {"1.5", ".15", "15", "-2.25", "7"};
    const std::string exponents[] = {"E2", "e+3", "D1", "E-1", "d-02", "+1"};
    return justified(mantissas[random.below(5)] + exponents[random.below(6)], width);
  }
  const bool negative = field.width == 6 ? random.chance(0.5) : random.chance(0.1);
  const int integer_digits = field.width - field.decimals - 1;
  const double high = negative ? std::pow(10.0, integer_digits - 1) : std::pow(10.0, integer_digits);
  const double magnitude = rounded(random.between(0, high) * 0.999, field.decimals);
  return real_field(random, field, negative ? -magnitude : magnitude);
}

// An integer of a group that nothing reads: right-justified, signed, with leading zeros, blank, and now and then
// with a blank inside or its digits left-justified.
std::string unread_integer_field(Random& random, const FieldDescriptor& field) {
  const std::size_t width = text_width(field);
  const double style = random.uniform();
  if (width == 1) return style < 0.85 ? std::to_string(random.below(10)) : " ";
  const int high = width == 2 ? 10 : 100;
  if (style < 0.2)
    return justified(std::string(style < 0.15 ? "-" : "+").append(std::to_string(random.below(high))), width);
  if (style < 0.25) {
    std::string digits = std::to_string(random.below(high));
    return std::string(width - digits.size(), '0') + digits;
  }
  if (style < 0.37) return std::string(width, ' ');
  if (style < 0.4) return width == 3 ? "1 2" : "5 ";
  return justified(std::to_string(random.below(10 * high)), width);
}

// Groups 5..40 and 42 filled to between a quarter and a half of their capacity, and group 2's text.
void fill_groups_varied(Random& random, RecordWriter& writer) {
  for (int k = 5; k <= GROUP_COUNT; ++k) {
    if (k == 41) continue;
    const GroupLayout& layout = GROUP_LAYOUTS[k];
    const int count = std::max(1, static_cast<int>(layout.capacity * random.between(0.25, 0.5)));
    std::vector<std::string> fields;
    for (int i = 0; i < count; ++i) {
      fields.push_back(layout.field.kind == FieldKind::INTEGER ? unread_integer_field(random, layout.field)
                                                               : unread_real_field(random, layout.field));
    }
    writer.set_group_fields(k, std::move(fields));
  }
  writer.set_text("Varied month sounding record");
}

// A group the program reads, each value written in one of the ways that keep it.
void set_read_group_varied(Random& random, RecordWriter& writer, int k, const std::vector<double>& values) {
  const FieldDescriptor& field = GROUP_LAYOUTS[k].field;
  std::vector<std::string> fields;
  for (const double value : values) fields.push_back(real_field(random, field, value));
  writer.set_group_fields(k, std::move(fields));
}

// The flags: the fourteen that the program reads as digits, then a quarter to a half of the rest of the group.
void set_flags_varied(Random& random, RecordWriter& writer, const std::vector<double>& flags) {
  std::vector<std::string> fields;
  for (const double flag : flags) fields.push_back(flag == 0.0 ? "0" : "1");
  const int extra = static_cast<int>(106 * random.between(0.25, 0.5));
  for (int i = 0; i < extra; ++i) fields.push_back(unread_integer_field(random, {FieldKind::INTEGER, 1}));
  writer.set_group_fields(41, std::move(fields));
}

struct Sounding {
  int year, day_of_year, hour, minute, second;
};

// An SAO 4 group of `count` values of its layout, drawn between `low` and `high`.
void set_sao4_group(Random& random, RecordWriter& writer, int k, int count, double low, double high) {
  const FieldDescriptor& field = SAO4_GROUP_LAYOUTS[k].field;
  std::vector<double> values(static_cast<std::size_t>(count));
  for (double& value : values) {
    value = field.kind == FieldKind::INTEGER ? std::floor(random.between(low, high + 1))
                                             : rounded(random.between(low, high), field.decimals);
  }
  writer.set_group(k, std::move(values));
}

// A value as a digisonde writes its exponent forms in a field of `width`: a mantissa of `decimals` digits after
// "0." and an exponent of `exponent_digits` digits with its sign, right-justified ("0.531000E+0", "-.272544E+3" in
// F11.6, "  0.646000400000E+04" in F20.12, "0.495E+3" in F8.3), the zero of a negative value dropped where the
// field has no room for it.
std::string exponent_form(double value, int width, int decimals, int exponent_digits) {
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.*e", decimals - 1, std::fabs(value));  // "6.46000400000e+03"
  const int exponent = value == 0.0 ? 0 : std::atoi(std::strchr(digits, 'e') + 1) + 1;
  std::string mantissa(1, digits[0]);
  mantissa.append(digits + 2, static_cast<std::size_t>(decimals - 1));
  char text[64];
  std::snprintf(text, sizeof text, "0.%sE%c%0*d", mantissa.c_str(), exponent < 0 ? '-' : '+', exponent_digits,
                std::abs(exponent));
  std::string field = value < 0 ? std::string("-") + text : text;
  if (field.size() > static_cast<std::size_t>(width)) field.erase(1, 1);  // "-0.5E+1" as "-.5E+1"
  return justified(field, static_cast<std::size_t>(width));
}

// An SAO 4 group of `count` values in exponent form (exponent_form), their magnitudes between 10^`low_power` and
// 10^`high_power`, half of them negative when `signed_values`.
void set_sao4_exponent_group(Random& random, RecordWriter& writer, int k, int count, int low_power, int high_power,
                             int exponent_digits, bool signed_values) {
  const FieldDescriptor& field = SAO4_GROUP_LAYOUTS[k].field;
  std::vector<std::string> fields;
  for (int i = 0; i < count; ++i) {
    double value = std::pow(10.0, random.between(low_power, high_power));
    if (signed_values && random.chance(0.5)) value = -value;
    fields.push_back(exponent_form(value, field.width, field.decimals, exponent_digits));
  }
  writer.set_group_fields(k, std::move(fields));
}

// `count` characters, blanks with now and then one of `letters`.
std::string sao4_letters(Random& random, int count, const std::string& letters) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text +=
        random.chance(0.3) ? letters[static_cast<std::size_t>(random.below(static_cast<int>(letters.size())))] : ' ';
  }
  return text;
}

// The groups of an SAO 4 record of a digisonde besides the constants, the preface, the characteristics and the
// flags: settings, traces of four layers (heights, frequencies, amplitudes, dopplers), the groups 37-42, the profile
// and the letters.
void fill_sao4_groups(Random& random, RecordWriter& writer) {
  writer.set_text("DPS-4 104/SV104, NAME Southvale, ARTIST 5002, NH 4.33");
  set_sao4_group(random, writer, 5, 20, 0, 9);
  set_sao4_group(random, writer, 6, 8, -0.7, 0.7);
  // Each layer's trace: virtual heights, true heights, amplitudes, dopplers, frequencies.
  for (const int first : {7, 12, 17}) {
    const int points = 10 + random.below(50);
    set_sao4_group(random, writer, first, points, 90, 600);
    set_sao4_group(random, writer, first + 1, points, 90, 600);
    set_sao4_group(random, writer, first + 2, points, 0, 60);
    set_sao4_group(random, writer, first + 3, points, 0, 9);
    set_sao4_group(random, writer, first + 4, points, 1, 15);
  }
  const int es_points = 5 + random.below(30);
  set_sao4_group(random, writer, 43, es_points, 90, 140);
  set_sao4_group(random, writer, 44, es_points, 0, 60);
  set_sao4_group(random, writer, 45, es_points, 0, 9);
  set_sao4_group(random, writer, 46, es_points, 1, 8);
  // The groups 37-42 of valley and profile coefficients, in exponent forms as a digisonde writes them.
  for (const int k : {37, 38, 39}) set_sao4_exponent_group(random, writer, k, 10, -2, 4, 1, true);
  set_sao4_exponent_group(random, writer, 40, 61, -9, 14, 2, true);
  set_sao4_exponent_group(random, writer, 42, 7, -1, 4, 1, false);
  // The profile: heights, plasma frequencies, densities (in exponent form).
  const int heights = 30 + random.below(60);
  set_sao4_group(random, writer, 51, heights, 90, 800);
  set_sao4_group(random, writer, 52, heights, 0.5, 12);
  set_sao4_exponent_group(random, writer, 53, heights, -1, 2, 1, false);
  writer.set_characters(54, sao4_letters(random, 49, "DEIJMOT"));
  writer.set_characters(55, sao4_letters(random, 49, "ABCDEFGH"));
  writer.set_characters(56, sao4_letters(random, 49, "0123"));
}

// The settings after an SAO 4 preface: digits as a digisonde writes them.
std::string sao4_settings(Random& random) {
  std::string settings;
  for (int i = 0; i < 58; ++i) settings += static_cast<char>('0' + random.below(10));
  return settings;
}

// The random stream of the groups that only SAO 4 records hold, apart from the soundings' own.
Random& sao4_random(const Options& options) {
  static Random random(options.seed ^ 0x5A04u);
  return random;
}

void append_sounding(std::string& out, Random& random, const Options& options, const Sounding& s, double day_scatter) {
  const bool sao4 = options.sao4 || options.saoxml;
  RecordWriter writer(sao4 ? RecordFormat::SAO4 : RecordFormat::OLDER);
  const std::vector<double> constants = {1.0, 0.0, 51.7, 14.6, 0.0, 0.0};
  if (sao4) {
    writer.set_preface("FF", s.year, s.day_of_year, s.hour, s.minute, s.second, sao4_settings(sao4_random(options)));
  } else {
    writer.set_timestamp(s.year % 100, s.day_of_year, s.hour, s.minute, s.second);
  }
  std::vector<double> values = characteristic_values(random, s.hour + s.minute / 60.0, day_scatter);
  if (options.maximal) values.resize(45, 0.0);
  std::vector<double> flags(options.maximal ? 120 : 14, 1.0);
  for (std::size_t k = 0; k < 14; ++k) {
    if (random.chance(0.02)) flags[k] = 0.0;
  }
  if (sao4) {
    // Current sounders write 49 characteristics, 9999 where there is none, and a flag for each. Today's autoscaler
    // writes 9999 as the distance of M(D) and MUF(D) too, which are those of 3000 km; the soundings of even hours are
    // written so, the others with the 3000 of earlier autoscalers.
    values.resize(49, 9999.0);
    flags.resize(49, 1.0);
    if (s.hour % 2 == 0) values[DISTANCE_POSITION - 1] = 9999.0;
  }
  if (options.varied) {
    set_read_group_varied(random, writer, 1, constants);
    set_read_group_varied(random, writer, 4, values);
    set_flags_varied(random, writer, flags);
    fill_groups_varied(random, writer);
  } else {
    writer.set_group(1, constants);
    writer.set_group(4, std::move(values));
    writer.set_group(41, std::move(flags));
  }
  if (options.maximal) fill_every_group(random, writer);
  if (sao4) fill_sao4_groups(sao4_random(options), writer);
  if (options.saoxml) {
    append_sao_xml_record(writer, s.day_of_year % 2 == 0, out);
  } else {
    writer.append_to(out);
  }
}

int first_day_of_year(int year, int month) {
  const int leap = is_leap_year(year) && month > 2 ? 1 : 0;
  return (month == 1 ? 1 : MONTH_END_NEXT_DAY[month - 1]) + leap;
}

bool write_month(std::FILE* file, Random& random, const Options& options, int year, int month) {
  const bool busy = options.maximal || options.varied;
  const int cadence = options.cadence > 0 ? options.cadence : busy ? 5 : 15;
  const int days = std::min(options.days, month_length(year, month));
  const int first = first_day_of_year(year, month);
  std::string out;
  for (int day = 0; day < days; ++day) {
    const double day_scatter = random.between(0.85, 1.15);
    // One outage of a few hours in the realistic month.
    const bool outage_day = !busy && day == 11;
    for (int minute_of_day = 0; minute_of_day < 24 * 60; minute_of_day += cadence) {
      if (!busy && (random.chance(0.04) || (outage_day && minute_of_day >= 600 && minute_of_day < 840))) continue;
      int minute = minute_of_day;
      int second = 0;
      if (!busy) {
        minute += random.below(4) - 1;
        second = random.below(60);
        minute = std::clamp(minute, 0, 24 * 60 - 1);  // within the day, at any cadence
      }
      append_sounding(out, random, options, {year, first + day, minute / 60, minute % 60, second}, day_scatter);
    }
    if (std::fwrite(out.data(), 1, out.size(), file) != out.size()) return false;
    out.clear();
  }
  return true;
}

// Reads the command line into `options`; false for a bad one (an unknown option, a missing value, no OUTPUT or two,
// a value out of its range, --maximal with --varied). --help stops the reading: what follows it is not looked at.
bool parse_options(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const bool has_value = i + 1 < argc;
    if (argument == "--help" || argument == "-h") {
      options.help = true;
      return true;
    } else if (argument == "--maximal") {
      options.maximal = true;
    } else if (argument == "--varied") {
      options.varied = true;
    } else if (argument == "--sao4") {
      options.sao4 = true;
    } else if (argument == "--saoxml") {
      options.saoxml = true;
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
  const int kinds =
      (options.maximal ? 1 : 0) + (options.varied ? 1 : 0) + (options.sao4 ? 1 : 0) + (options.saoxml ? 1 : 0);
  return options.output != nullptr && kinds <= 1 && options.month >= 1 && options.month <= 12 && options.months >= 1 &&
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
  bool written = !options.saoxml || std::fputs(SAO_XML_LIST_OPENING, file) >= 0;
  for (int i = 0; i < options.months && written; ++i) {
    written = write_month(file, random, options, year, month);
    if (++month == 13) month = 1, ++year;
  }
  // The realistic month ends with one record of the next month, as station files often do.
  if (written && !options.maximal && !options.varied) {
    std::string out;
    append_sounding(out, random, options, {year, first_day_of_year(year, month), 0, 1, 0}, 1.0);
    written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
  }
  if (written && options.saoxml) written = std::fputs(SAO_XML_LIST_END, file) >= 0;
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
    std::fputs(ionomonth::USAGE_LINE, stderr);
    std::fputs("Try 'make_sample_month --help' for more information.\n", stderr);
    return 2;
  }
  if (options.help) return std::fputs(ionomonth::HELP_TEXT, stdout) < 0 || std::fflush(stdout) != 0 ? 1 : 0;
  return ionomonth::generate(options);
}
