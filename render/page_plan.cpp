#include "page_plan.hpp"

#include <algorithm>

namespace render {

std::vector<PagePlan> plan_pages(std::size_t rows) {
  if (rows <= kRowsPerPage) {
    return {{0, rows, std::max(rows, kMinRowSlots)}};
  }
  // All pages of a longer receipt keep the same line height.
  std::vector<PagePlan> pages;
  for (std::size_t first = 0; first < rows; first += kRowsPerPage) {
    pages.push_back({first, std::min(kRowsPerPage, rows - first), kRowsPerPage});
  }
  return pages;
}

}  // namespace render
