// The real station files beside the project (../shared/real-sao: SAO 4 records of several stations, copied from public
// repositories; MANIFEST.txt there says what each is). Tests read them where they are, or copy them into a folder of
// their own, never into the project; a clone without them skips those tests.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace ionomonth {

inline std::filesystem::path real_station_files() {
  return std::filesystem::path(IONOMONTH_TEST_DATA).parent_path().parent_path().parent_path() / "shared" / "real-sao";
}

// Tromsø's (TR169) 476 files of one record each, 2020-04-04 00:00 to 2020-04-08 23:45 UT, every 15 minutes.
inline std::filesystem::path tromso_april() { return real_station_files() / "pi-tgo__digisonde24h" / "data"; }
// Two files of one Tromsø record each, of 2020-03-04 and 2020-03-23.
inline std::filesystem::path tromso_march() { return real_station_files() / "pi-tgo__readsao"; }
// 230 records of Jicamarca (JI91J) in one file, 2024-05-11, CR LF line ends.
inline std::filesystem::path jicamarca_day() {
  return real_station_files() / "TAOGenna__inversion-algorithm-plasma-frequency-profile" / "sao_files" /
         "JI91J_20240511(132).SAO";
}

// The regular files of `folder`, in the byte order of their names.
inline std::vector<std::filesystem::path> files_of(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace ionomonth
