// Cuts a file of scaled ionogram records into small files of a few whole records each: the seed corpus of the fuzz
// targets, made at fuzz time from the sample generator's months.
//
//   make_seed_corpus RECORDS_PER_SEED MAX_SEEDS INPUT FOLDER/PREFIX
//
// Writes FOLDER/PREFIX-1, FOLDER/PREFIX-2, ... each holding RECORDS_PER_SEED records (the last one what is left), at
// most MAX_SEEDS of them, taken evenly from the whole input.
#include <cstdio>
#include <algorithm>
#include <cstdlib>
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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fputs("usage: make_seed_corpus RECORDS_PER_SEED MAX_SEEDS INPUT FOLDER/PREFIX\n", stderr);
    return 2;
  }
  const long per_seed = std::atol(argv[1]);
  const long max_seeds = std::atol(argv[2]);
  std::ifstream in(argv[3], std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  const std::string text = contents.str();
  if (!in || per_seed < 1 || max_seeds < 1) {
    std::fprintf(stderr, "make_seed_corpus: cannot read %s\n", argv[3]);
    return 1;
  }
  const std::vector<std::size_t> starts = record_starts(text);
  const long records = static_cast<long>(starts.size()) - 1;
  const long seeds = (records + per_seed - 1) / per_seed;
  const long step = seeds > max_seeds ? seeds / max_seeds : 1;
  for (long seed = 0, written = 0; seed < seeds && written < max_seeds; seed += step, ++written) {
    const auto first = static_cast<std::size_t>(seed * per_seed);
    const auto last = static_cast<std::size_t>(std::min(records, (seed + 1) * per_seed));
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
