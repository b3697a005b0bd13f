// The SAO.XML twins among a folder's files. Archives hold many soundings twice, as an SAO text file X.SAO and as an
// SAO.XML file beside it named X_SAO.XML, X.SAO.XML or X.XML (letter case ignored throughout); a folder reads each
// sounding once, from the text file, and passes over its XML twin, unless the text file holds no records.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace ionomonth {

inline constexpr std::size_t NO_TWIN = static_cast<std::size_t>(-1);

// For each of a folder's file names, the position among `names` of the text file X.SAO whose XML twin it is; NO_TWIN
// for a name that is no twin, or whose text file the folder does not hold. A name that fits two ways (X.SAO.XML is
// also the X.XML of X.SAO.SAO) takes the text file of the first of X_SAO.XML, X.SAO.XML and X.XML that the folder
// holds.
[[nodiscard]] std::vector<std::size_t> text_twins(const std::vector<std::string>& names);

}  // namespace ionomonth
