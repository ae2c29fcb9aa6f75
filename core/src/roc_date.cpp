#include "receipt/roc_date.hpp"

#include <chrono>

namespace receipt {

std::optional<std::string> roc_date_text(int year, int month, int day) {
  // std::chrono stores years, months and days in narrow types: range-check
  // first so that a large number cannot wrap into a valid date.
  if (year < kRocFirstYear || year > static_cast<int>(std::chrono::year::max()) || month < 1 || month > 12 || day < 1 ||
      day > 31) {
    return std::nullopt;
  }
  const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  if (!date.ok()) {
    return std::nullopt;
  }
  return "中華民國 " + std::to_string(year - kRocYearOffset) + " 年 " + std::to_string(month) + " 月 " +
         std::to_string(day) + " 日";
}

}  // namespace receipt
