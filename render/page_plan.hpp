#pragma once
// How the item rows of a receipt are spread over its pages.

#include <cstddef>
#include <vector>

namespace render {

// A page shows at least this many row lines, so that a short receipt still
// looks like the form it is; up to kRowsPerPage rows share one page by
// getting lower lines, and more rows go on further pages.
inline constexpr std::size_t kMinRowSlots = 7;
inline constexpr std::size_t kRowsPerPage = 20;

struct PagePlan {
  std::size_t first_row;
  std::size_t row_count;
  std::size_t slots;  // row lines drawn, the empty ones included
};

// At least one page, also for no rows at all.
std::vector<PagePlan> plan_pages(std::size_t rows);

}  // namespace render
