#include "files/folder_twins.h"

#include <algorithm>
#include <map>
#include <string_view>

namespace ionomonth {
namespace {

std::string lower_case(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return lower;
}

// The endings of an XML twin's name, in lower case, and the name of its text file that each gives: what stands
// before the ending, then ".sao".
constexpr std::string_view TWIN_ENDINGS[] = {"_sao.xml", ".sao.xml", ".xml"};

}  // namespace

std::vector<std::size_t> text_twins(const std::vector<std::string>& names) {
  std::map<std::string, std::size_t> by_lower_name;
  for (std::size_t i = 0; i < names.size(); ++i) by_lower_name.emplace(lower_case(names[i]), i);
  std::vector<std::size_t> twins(names.size(), NO_TWIN);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string name = lower_case(names[i]);
    for (const std::string_view ending : TWIN_ENDINGS) {
      if (name.size() <= ending.size() || !name.ends_with(ending)) continue;
      const auto text = by_lower_name.find(name.substr(0, name.size() - ending.size()) + ".sao");
      if (text == by_lower_name.end()) continue;
      twins[i] = text->second;
      break;
    }
  }
  return twins;
}

}  // namespace ionomonth
