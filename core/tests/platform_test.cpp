/*
 * Checks the per-system settings that platform_map builds from an OsKind and a home folder: where
 * receipts are written, which program opens that folder, how the window icon is set, where fonts
 * are searched and whether fontconfig gets a language hint. A parameterised suite checks
 * template_path, which joins a model folder, the template subfolder and a file name with each
 * system's separator. Plain tests pin the fixed Windows literals and the shared Unix layout under
 * the home folder.
 */
#include "receipt/platform.hpp"

#include <gtest/gtest.h>

namespace receipt {
namespace {

// One template_path case: label names the generated test, and expected is the whole joined path.
struct PathCase {
  std::string label;
  OsKind os;
  std::string folder;
  std::string expected;
};

class TemplatePath : public ::testing::TestWithParam<PathCase> {};

TEST_P(TemplatePath, JoinsFolderTemplateDirAndFile) {
  const auto& c = GetParam();
  // The same home folder is passed for every case and never appears in the expected paths; the os
  // alone picks the separator, a backslash for Windows and a slash otherwise.
  EXPECT_EQ(platform_map(c.os, "/home/u").template_path(c.folder, "logo.ico"), c.expected);
}

// The filesystem_root case checks that joining onto "/" gives a single slash, not two.
INSTANTIATE_TEST_SUITE_P(
    AllSystems, TemplatePath,
    ::testing::Values(PathCase{"windows", OsKind::Windows, "D:\\app\\model", "D:\\app\\model\\格式範本\\logo.ico"},
                      PathCase{"linux", OsKind::Linux, "/opt/app/model", "/opt/app/model/格式範本/logo.ico"},
                      PathCase{"macos", OsKind::MacOS, "/Applications/x/model",
                               "/Applications/x/model/格式範本/logo.ico"},
                      PathCase{"filesystem_root", OsKind::Linux, "/", "/格式範本/logo.ico"}),
    [](const auto& info) { return info.param.label; });

TEST(PlatformMap, WindowsKeepsItsOwnLiterals) {
  // The home folder is "ignored" because every Windows value checked is fixed. output_folder uses
  // forward slashes and ends in one, while the folder handed to explorer uses backslashes and has
  // no trailing separator.
  const auto map = platform_map(OsKind::Windows, "ignored");
  EXPECT_EQ(map.output_folder, "C:/pelicanworks/免用統一發票收據/");
  EXPECT_EQ(map.open_output_folder.program, "explorer");
  EXPECT_EQ(map.open_output_folder.folder, "C:\\pelicanworks\\免用統一發票收據");
  EXPECT_EQ(map.window_icon.call, IconCall::IconBitmap);
  EXPECT_EQ(map.window_icon.file, "logo.ico");
  EXPECT_EQ(map.fonts.folders, std::vector<std::string>{"C:\\Windows\\Fonts"});
  EXPECT_FALSE(map.fonts.recursive);
  EXPECT_EQ(map.glyph_language, "");
}

// glyph_language and window_class are both set only on Linux; macOS gets empty strings for both.
TEST(PlatformMap, OnlyLinuxAsksFontconfigForTraditionalChineseGlyphs) {
  EXPECT_EQ(platform_map(OsKind::Linux, "/home/u").glyph_language, "zh-tw");
  EXPECT_EQ(platform_map(OsKind::MacOS, "/Users/u").glyph_language, "");
  EXPECT_EQ(platform_map(OsKind::Linux, "/home/u").window_class, "dudizirivo");
  EXPECT_EQ(platform_map(OsKind::MacOS, "/Users/u").window_class, "");
}

TEST(PlatformMap, UnixLikeSystemsUseTheHomeFolderAndIconPhoto) {
  // Linux and macOS share every value checked below except the program that opens the output
  // folder.
  for (auto [os, opener] : {std::pair{OsKind::Linux, "xdg-open"}, std::pair{OsKind::MacOS, "open"}}) {
    const auto map = platform_map(os, "/home/u");
    EXPECT_EQ(map.output_folder, "/home/u/pelicanworks/免用統一發票收據/");
    EXPECT_EQ(map.open_output_folder.program, opener);
    EXPECT_EQ(map.open_output_folder.folder, "/home/u/pelicanworks/免用統一發票收據");
    EXPECT_EQ(map.window_icon.call, IconCall::IconPhoto);
    EXPECT_EQ(map.window_icon.file, "logo.ico");
    // Unlike Windows, font folders are searched recursively here; the folder list itself is not
    // checked for these systems.
    EXPECT_TRUE(map.fonts.recursive);
  }
}

}  // namespace
}  // namespace receipt
