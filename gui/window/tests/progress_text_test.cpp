/*
 * Walks next_progress_text through its whole cycle, including the wrap from three dots back to one
 * and the restart from the idle label or empty text.
 */
#include "progress_text.hpp"

#include <gtest/gtest.h>

namespace gui {
namespace {

TEST(ProgressText, CyclesThroughThreeStepsAndStartsFromAnythingElse) {
  EXPECT_EQ(next_progress_text("輸出單據"), "輸出中.");
  EXPECT_EQ(next_progress_text("輸出中."), "輸出中..");
  EXPECT_EQ(next_progress_text("輸出中.."), "輸出中...");
  EXPECT_EQ(next_progress_text("輸出中..."), "輸出中.");
  EXPECT_EQ(next_progress_text(""), "輸出中.");
}

}  // namespace
}  // namespace gui
