#pragma once
// Which item rows go into a receipt job, and with which numbers.

#include <optional>
#include <string_view>

#include "receipt/whole_number.hpp"

namespace receipt {

struct JobRowNumbers {
  WholeNumber quantity;
  WholeNumber unit_price;
};

// The numbers a row contributes to a job, or nothing when the row is left out.
// A row needs a name or both numbers; an empty number of a named row counts
// as 0. Only the exactly empty text is empty: blanks are filled, and blanks
// as a number fail. A number that fails drops the whole row.
std::optional<JobRowNumbers> job_row_numbers(std::string_view name, std::string_view quantity,
                                             std::string_view unit_price);

}  // namespace receipt
