#pragma once
// The check of a business's 統一編號 (unified business number).

#include <string_view>

namespace receipt {

// Whether `text` is a 統一編號 that passes the Ministry of Finance check:
// exactly 8 ASCII digits; each digit times its weight 1 2 1 2 1 2 4 1, the
// tens and units of each product added; the sum divisible by 5. When the 7th
// digit is 7 (its product 28 gives 10), the sum plus one may be divisible by 5
// instead. Anything else, blanks and full-width digits included, fails.
bool is_valid_unified_business_number(std::string_view text);

}  // namespace receipt
