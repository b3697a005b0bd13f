#include "files/folder_twins.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ionomonth {
namespace {

TEST(FolderTwinsTest, AnXmlFileIsTheTwinOfTheTextFileOfItsName) {
  // In the byte order of a folder's listing.
  const std::vector<std::string> names = {
      "A.SAO",          // 0
      "A.SAO.XML",      // 1: twin of 0
      "A_SAO.XML",      // 2: twin of 0
      "B.XML",          // 3: twin of 5, whatever the letter case
      "C.xml",          // 4: no C.SAO
      "b.sao",          // 5
      "d.sao",          // 6
      "d.sao.sao",      // 7
      "d.sao.xml",      // 8: twin of 6 (X.SAO.XML), before the X.XML of d.sao.sao
      "e.sao.sao.xml",  // 9: X.SAO.XML of e.sao.sao, which is not there; X.XML of e.sao.sao.sao, not there either
      "f_sao.xml",      // 10: no f.sao
      "g.txt",          // 11
      ".xml",           // 12: no name before its ending
      "x.SAO",          // 13
      "x.sao.XmL",      // 14: twin of 13
  };
  const std::vector<std::size_t> expected = {NO_TWIN, 0,       0,       5,       NO_TWIN, NO_TWIN, NO_TWIN, NO_TWIN,
                                             6,       NO_TWIN, NO_TWIN, NO_TWIN, NO_TWIN, NO_TWIN, 13};
  EXPECT_EQ(text_twins(names), expected);
  EXPECT_TRUE(text_twins({}).empty());
}

}  // namespace
}  // namespace ionomonth
