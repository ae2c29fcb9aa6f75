// Random texts in the name, quantity and unit-price cells of any number of item
// rows: the line totals, the job rows (kept, empty or refused) and the total
// line must all agree with the numbers parse_whole_number reads from the same texts.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "receipt/amounts.hpp"
#include "receipt/job_rows.hpp"
#include "receipt/line_total.hpp"
#include "receipt/whole_number.hpp"
#include "require.hpp"

namespace {

using fuzz::require;
using receipt::WholeNumber;

// The three cell texts of one item row, as views into the fuzzer's input bytes.
struct RowTexts {
  std::string_view name;
  std::string_view quantity;
  std::string_view unit_price;
};

// Texts are separated by the byte 0xFF, which no UTF-8 text holds, and taken
// three to a row; the texts the last row lacks are empty.
std::vector<RowTexts> rows_of(std::string_view data) {
  std::vector<std::string_view> texts;
  // An input with k separators gives k + 1 texts, so even an empty input yields one empty text and
  // thus one row.
  for (std::size_t start = 0;;) {
    const std::size_t end = data.find('\xFF', start);
    // When end is npos, end − start is past the remaining length, so substr takes the rest of the
    // data.
    texts.push_back(data.substr(start, end - start));
    if (end == std::string_view::npos) {
      break;
    }
    start = end + 1;
  }
  // Rounds up to a multiple of three with empty texts: 4 texts become 6, making the second row a
  // name with empty number cells.
  texts.resize((texts.size() + 2) / 3 * 3);
  std::vector<RowTexts> rows;
  for (std::size_t i = 0; i < texts.size(); i += 3) {
    rows.push_back({texts[i], texts[i + 1], texts[i + 2]});
  }
  return rows;
}

// An empty cell counts as 0 in a job row.
std::optional<WholeNumber> job_number(std::string_view text, const std::optional<WholeNumber>& parsed) {
  // For an empty cell, parsed is ignored; the whole-number tests show that an empty text fails to
  // parse.
  return text.empty() ? std::optional<WholeNumber>(0) : parsed;
}

void check_row(const RowTexts& row, const std::optional<WholeNumber>& quantity,
               const std::optional<WholeNumber>& unit_price) {
  // A line total is expected only when both texts parse, as the product followed by " 元";
  // otherwise it must be empty.
  const std::string expected_line =
      quantity && unit_price ? receipt::to_decimal(*quantity * *unit_price) + " 元" : std::string();
  require(receipt::line_total_text(row.quantity, row.unit_price) == expected_line,
          "the line total is the product of the numbers read");

  const bool empty = row.name.empty() && row.quantity.empty() && row.unit_price.empty();
  // A lone number is exactly one filled number cell in a row without a name.
  const bool lone_number = row.name.empty() && row.quantity.empty() != row.unit_price.empty();
  const std::optional<WholeNumber> job_quantity = job_number(row.quantity, quantity);
  const std::optional<WholeNumber> job_unit_price = job_number(row.unit_price, unit_price);
  const receipt::JobRow job = receipt::job_row(row.name, row.quantity, row.unit_price);
  if (empty) {
    require(std::holds_alternative<receipt::EmptyRow>(job), "a row without text is empty");
  } else if (lone_number || !job_quantity || !job_unit_price) {
    const auto* refused = std::get_if<receipt::RefusedRow>(&job);
    require(refused != nullptr && !refused->problems.empty(),
            "a row with one number and no name, or a number that fails, is refused with its problems");
  } else {
    const auto* numbers = std::get_if<receipt::JobRowNumbers>(&job);
    require(numbers != nullptr && numbers->quantity == *job_quantity && numbers->unit_price == *job_unit_price,
            "a job takes the other rows with the numbers read");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<RowTexts> rows = rows_of(std::string_view(reinterpret_cast<const char*>(data), size));
  std::vector<receipt::AmountTexts> amount_texts;
  WholeNumber sum = 0;
  // Set by a row whose two number cells are both filled but at least one does not parse.
  bool number_fails = false;
  for (const RowTexts& row : rows) {
    const std::optional<WholeNumber> quantity = receipt::parse_whole_number(row.quantity);
    const std::optional<WholeNumber> unit_price = receipt::parse_whole_number(row.unit_price);
    check_row(row, quantity, unit_price);
    amount_texts.push_back({row.quantity, row.unit_price});
    // Only rows with both number cells filled add to the sum, so a row with one filled cell adds
    // nothing even when that cell fails.
    if (!row.quantity.empty() && !row.unit_price.empty()) {
      if (quantity && unit_price) {
        sum += *quantity * *unit_price;
      } else {
        number_fails = true;
      }
    }
  }
  // The input-error text takes precedence over the over-limit text. Otherwise the total reads 總額
  // followed by the sum and 元.
  const std::string expected_total = number_fails                  ? receipt::kTotalInputError
                                     : sum > receipt::kAmountLimit ? receipt::kTotalOverLimit
                                                                   : "總額" + receipt::to_decimal(sum) + "元";
  require(receipt::total_line_text(amount_texts) == expected_total,
          "the total line shows the sum of the rows with both numbers");
  return 0;
}
