#pragma once
// What the renderer says about a receipt it wrote: a code that programs act
// on (the host words it for the shop) and an English message for the log.

#include <string>
#include <vector>

namespace render {

namespace warning_code {
inline constexpr const char* kBuyerTaxIdCheck = "buyer_tax_id_check";
inline constexpr const char* kSellerDetailsMissing = "seller_details_missing";
inline constexpr const char* kTextCut = "text_cut";
inline constexpr const char* kSimheiMissing = "simhei_missing";
inline constexpr const char* kStampImageUnusable = "stamp_image_unusable";
inline constexpr const char* kDateInvalid = "date_invalid";
}  // namespace warning_code

struct Warning {
  std::string code;     // one of warning_code
  std::string message;  // English, for the log
  bool operator==(const Warning&) const = default;
};

using Warnings = std::vector<Warning>;

}  // namespace render
