/*
 * Checks is_font_file_name: names ending in .ttf, .otf or .ttc match in any letter case, even a
 * bare suffix, while a suffix in the middle, a partial suffix, another format or an empty name do
 * not.
 */
#include "font_files.hpp"

#include <gtest/gtest.h>

namespace gui {
namespace {

TEST(FontFileName, AcceptsTheThreeSuffixesInAnyCase) {
  for (const char* name : {"simhei.ttf", "SimHei.TTF", "a.otf", "NotoSansCJK.ttc", ".ttf"}) {
    EXPECT_TRUE(is_font_file_name(name)) << name;
  }
  for (const char* name : {"simhei.ttf.bak", "ttf", "font.woff", "a.tt", ""}) {
    EXPECT_FALSE(is_font_file_name(name)) << name;
  }
}

}  // namespace
}  // namespace gui
