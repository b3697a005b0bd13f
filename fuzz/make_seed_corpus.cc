// Cuts a file of scaled ionogram records into small files of a few whole records each: the seed corpus of the fuzz
// targets, made at fuzz time from the sample generator's months.
//
//   make_seed_corpus RECORDS_PER_SEED MAX_SEEDS INPUT FOLDER/PREFIX
//
// Writes FOLDER/PREFIX-1, FOLDER/PREFIX-2, ... each holding RECORDS_PER_SEED records (the last one what is left), at
// most MAX_SEEDS of them, taken evenly from the whole input.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "reader/record_reader.h"

namespace {

// The byte offset at which each record starts, and the input's size at the end.
std::vector<std::size_t> record_starts(const std::string& text) {
  std::vector<std::size_t> line_starts{0};
  for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; ++at) line_starts.push_back(at + 1);
  ionomonth::LineSource source(text);
  auto record = std::make_unique<ionomonth::IonogramRecord>();
  ionomonth::FieldError error;
  std::vector<std::size_t> starts{0};
  while (ionomonth::read_ionogram_record(source, *record, error) == ionomonth::ReadResult::RECORD) {
    const auto line = static_cast<std::size_t>(source.line_number());
    starts.push_back(line < line_starts.size() ? line_starts[line] : text.size());
  }
  if (starts.back() != text.size()) starts.push_back(text.size());
  return starts;
}

// A count given on the command line; 0 for anything but a whole number.
std::size_t count_argument(const char* text) {
  std::size_t value = 0;
  const std::from_chars_result result = std::from_chars(text, text + std::strlen(text), value);
  return result.ec == std::errc() ? value : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fputs("usage: make_seed_corpus RECORDS_PER_SEED MAX_SEEDS INPUT FOLDER/PREFIX\n", stderr);
    return 2;
  }
  const std::size_t per_seed = count_argument(argv[1]);
  const std::size_t max_seeds = count_argument(argv[2]);
  std::ifstream in(argv[3], std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  const std::string text = contents.str();
  if (!in || per_seed == 0 || max_seeds == 0) {
    std::fprintf(stderr, "make_seed_corpus: cannot read %s\n", argv[3]);
    return 1;
  }
  const std::vector<std::size_t> starts = record_starts(text);
  const std::size_t records = starts.size() - 1;
  const std::size_t seeds = (records + per_seed - 1) / per_seed;
  const std::size_t step = seeds > max_seeds ? seeds / max_seeds : 1;
  for (std::size_t seed = 0, written = 0; seed < seeds && written < max_seeds; seed += step, ++written) {
    const std::size_t first = seed * per_seed;
    const std::size_t last = std::min(records, (seed + 1) * per_seed);
    const std::string name = std::string(argv[4]) + "-" + std::to_string(written + 1);
    std::ofstream out(name, std::ios::binary);
    out << text.substr(starts[first], starts[last] - starts[first]);
    if (!out.flush()) {
      std::fprintf(stderr, "make_seed_corpus: cannot write %s\n", name.c_str());
      return 1;
    }
  }
  return 0;
}
