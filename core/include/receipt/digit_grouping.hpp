#pragma once
// Amounts in digits as a receipt prints them.

#include <string>

#include "receipt/whole_number.hpp"

namespace receipt {

// "1,234,567" for 1234567 and "-1,234" for -1234: exact, with a comma between
// groups of three digits.
std::string group_thousands(const WholeNumber& amount);

}  // namespace receipt
