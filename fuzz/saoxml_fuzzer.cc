// Feeds arbitrary bytes to the SAO.XML record reader as a document, twice: from memory in one block, and through a
// file in the line source's blocks of 64 KiB. Both readings must hand on the same soundings and end alike, and
// every sounding must be one that the month can file: a time stamp of digits as written, values that are numbers
// (9999 where there is none), flags 0 or 1, M(D) and MUF(D) for 3000 km.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "reader/sao_xml_reader.h"
#include "store/catalogue.h"

namespace {

using ionomonth::RecordSounding;

struct Reading {
  ionomonth::XmlReadResult result;
  std::vector<RecordSounding> soundings;
  ionomonth::XmlReadError error;
};

void check_sounding(const RecordSounding& sounding) {
  const ionomonth::SoundingTime& time = sounding.time;
  IONOMONTH_FUZZ_CHECK(time.states_date && time.year >= 0 && time.year <= 9999);
  IONOMONTH_FUZZ_CHECK(time.day_of_year >= 0 && time.day_of_year <= 999 && time.hour >= 0 && time.hour <= 99);
  IONOMONTH_FUZZ_CHECK(time.minute >= 0 && time.minute <= 99 && time.second >= 0 && time.second <= 99);
  IONOMONTH_FUZZ_CHECK(sounding.distance == ionomonth::STANDARD_DISTANCE && !sounding.distance_taken_as_3000);
  for (int k = 1; k <= ionomonth::CHARACTERISTIC_COUNT; ++k) {
    IONOMONTH_FUZZ_CHECK(!std::isnan(sounding.values[k]));
    IONOMONTH_FUZZ_CHECK(sounding.flags[k] == 0 || sounding.flags[k] == 1);
  }
}

Reading read(ionomonth::LineSource& source, ionomonth::IonogramRecord& record) {
  Reading reading{ionomonth::XmlReadResult::DOCUMENT, {}, {}};
  const ionomonth::XmlRecordTaker take = [&reading](const RecordSounding& sounding) {
    check_sounding(sounding);
    reading.soundings.push_back(sounding);
    return true;
  };
  reading.result = ionomonth::read_sao_xml_records(source, record, take, reading.error);
  return reading;
}

// Field by field: the time stamp's padding holds whatever its copies held.
bool same_time(const ionomonth::SoundingTime& a, const ionomonth::SoundingTime& b) {
  return a.year == b.year && a.day_of_year == b.day_of_year && a.hour == b.hour && a.minute == b.minute &&
         a.second == b.second && a.states_date == b.states_date && a.stated_month == b.stated_month &&
         a.stated_day == b.stated_day;
}

bool same_sounding(const RecordSounding& a, const RecordSounding& b) {
  return same_time(a.time, b.time) && std::memcmp(&a.values, &b.values, sizeof a.values) == 0 &&
         std::memcmp(&a.flags, &b.flags, sizeof a.flags) == 0 &&
         std::memcmp(&a.letters, &b.letters, sizeof a.letters) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto in_memory = std::make_unique<ionomonth::IonogramRecord>();
  ionomonth::LineSource memory(bytes);
  const Reading whole = read(memory, *in_memory);

  std::FILE* file = fmemopen(const_cast<char*>(bytes.data()), size, "rb");
  if (file == nullptr) return 0;  // fmemopen takes no empty buffer
  auto from_file = std::make_unique<ionomonth::IonogramRecord>();
  ionomonth::LineSource blocks(file);
  const Reading in_blocks = read(blocks, *from_file);
  std::fclose(file);

  IONOMONTH_FUZZ_CHECK(whole.result == in_blocks.result);
  IONOMONTH_FUZZ_CHECK(whole.soundings.size() == in_blocks.soundings.size());
  for (std::size_t i = 0; i < whole.soundings.size(); ++i) {
    IONOMONTH_FUZZ_CHECK(same_sounding(whole.soundings[i], in_blocks.soundings[i]));
  }
  IONOMONTH_FUZZ_CHECK(std::memcmp(&in_memory->constants, &from_file->constants, sizeof in_memory->constants) == 0);
  IONOMONTH_FUZZ_CHECK(whole.error.line_number == in_blocks.error.line_number);
  IONOMONTH_FUZZ_CHECK(whole.error.line_number >= 0 && whole.error.column >= 0);
  return 0;
}
