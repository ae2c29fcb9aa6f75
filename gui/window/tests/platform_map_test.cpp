/*
 * Tests platform_map for each OsKind. template_path must join the model folder, the template
 * directory and a file name with the platform's own separator. The output folder, folder opener,
 * icon call, font search and window-class naming are fixed for Windows and derived from the home
 * folder on Linux and macOS.
 */
#include "platform_map.hpp"

#include <gtest/gtest.h>

namespace gui {
namespace {

// One parameterized case; its label becomes the generated test name through the lambda at the end
// of the instantiation.
struct PathCase {
  std::string label;
  OsKind os;
  std::string folder;
  std::string expected;
};

class TemplatePath : public ::testing::TestWithParam<PathCase> {};

TEST_P(TemplatePath, JoinsFolderTemplateDirAndFile) {
  const auto& c = GetParam();
  EXPECT_EQ(platform_map(c.os, "/home/u").template_path(c.folder, "logo.ico"), c.expected);
}

// The filesystem_root case shows that a folder already ending in a separator gets no second one.
INSTANTIATE_TEST_SUITE_P(
    AllSystems, TemplatePath,
    ::testing::Values(PathCase{"windows", OsKind::kWindows, "D:\\app\\model", "D:\\app\\model\\格式範本\\logo.ico"},
                      PathCase{"linux", OsKind::kLinux, "/opt/app/model", "/opt/app/model/格式範本/logo.ico"},
                      PathCase{"macos", OsKind::kMacOS, "/Applications/x/model",
                               "/Applications/x/model/格式範本/logo.ico"},
                      PathCase{"filesystem_root", OsKind::kLinux, "/", "/格式範本/logo.ico"}),
    [](const auto& info) { return info.param.label; });

TEST(PlatformMap, WindowsKeepsItsOwnLiterals) {
  // The Windows paths are fixed literals, so the home folder passed here appears in none of them.
  const auto map = platform_map(OsKind::kWindows, "ignored");
  EXPECT_EQ(map.output_folder, "C:/pelicanworks/免用統一發票收據/");
  EXPECT_EQ(map.open_output_folder.program, "explorer");
  EXPECT_EQ(map.open_output_folder.folder, "C:\\pelicanworks\\免用統一發票收據");
  EXPECT_EQ(map.window_icon.call, IconCall::kIconBitmap);
  EXPECT_EQ(map.window_icon.file, "logo.ico");
  EXPECT_EQ(map.fonts.folders, std::vector<std::string>{"C:\\Windows\\Fonts"});
  EXPECT_FALSE(map.fonts.recursive);
  EXPECT_FALSE(map.names_window_class);
}

TEST(PlatformMap, OnlyLinuxNamesTheWindowClass) {
  EXPECT_TRUE(platform_map(OsKind::kLinux, "/home/u").names_window_class);
  EXPECT_FALSE(platform_map(OsKind::kMacOS, "/Users/u").names_window_class);
}

TEST(PlatformMap, UnixLikeSystemsUseTheHomeFolderAndIconPhoto) {
  // Linux and macOS differ only in the program that opens the output folder; their font folders
  // are not compared here.
  for (auto [os, opener] : {std::pair{OsKind::kLinux, "xdg-open"}, std::pair{OsKind::kMacOS, "open"}}) {
    const auto map = platform_map(os, "/home/u");
    // The output folder ends in a slash, while the folder handed to the opener does not.
    EXPECT_EQ(map.output_folder, "/home/u/pelicanworks/免用統一發票收據/");
    EXPECT_EQ(map.open_output_folder.program, opener);
    EXPECT_EQ(map.open_output_folder.folder, "/home/u/pelicanworks/免用統一發票收據");
    EXPECT_EQ(map.window_icon.call, IconCall::kIconPhoto);
    EXPECT_EQ(map.window_icon.file, "logo.ico");
    EXPECT_TRUE(map.fonts.recursive);
  }
}

}  // namespace
}  // namespace gui
