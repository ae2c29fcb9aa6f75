#include "receipt/job_rows.hpp"

namespace receipt {
namespace {

std::optional<WholeNumber> number_or_zero(std::string_view text) {
  if (text.empty()) {
    return WholeNumber(0);
  }
  return parse_whole_number(text);
}

}  // namespace

std::optional<JobRowNumbers> job_row_numbers(std::string_view name, std::string_view quantity,
                                             std::string_view unit_price) {
  const bool named = !name.empty();
  const bool both_numbers = !quantity.empty() && !unit_price.empty();
  if (!named && !both_numbers) {
    return std::nullopt;
  }
  auto q = number_or_zero(quantity);
  auto p = number_or_zero(unit_price);
  if (!q || !p) {
    return std::nullopt;
  }
  return JobRowNumbers{std::move(*q), std::move(*p)};
}

}  // namespace receipt
