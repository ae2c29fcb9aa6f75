/*
 * Maps between template names and the template enum, and finds a seller detail field by its key.
 */
#include "receipt/receipt_job.hpp"

namespace receipt {

std::optional<ReceiptTemplate> template_named_in(std::string_view menu_text) {
  // Cat is checked first, so menu text that names both templates picks the cat template.
  if (menu_text.find(kTemplateCat) != std::string_view::npos) {
    return ReceiptTemplate::kCat;
  }
  if (menu_text.find(kTemplatePlain) != std::string_view::npos) {
    return ReceiptTemplate::kPlain;
  }
  return std::nullopt;
}

const char* template_name(ReceiptTemplate kind) {
  // Any kind other than kCat gets the plain name.
  return kind == ReceiptTemplate::kCat ? kTemplateCat : kTemplatePlain;
}

// Gives a pointer into the given seller for a matching key, valid while that seller lives, or null
// for an unknown key.
std::string* seller_field(SellerDetails& seller, std::string_view key) {
  const struct {
    const char* key;
    std::string SellerDetails::*field;
  } fields[] = {
      {kSellerName, &SellerDetails::name},
      {kSellerAddress, &SellerDetails::address},
      {kSellerPhone, &SellerDetails::phone},
      {kSellerTaxId, &SellerDetails::shop_number},
      {kSellerOwner, &SellerDetails::owner},
      {kSellerExemptStampImage, &SellerDetails::exempt_stamp_image},
      {kSellerOwnerStampImage, &SellerDetails::owner_stamp_image},
  };
  for (const auto& entry : fields) {
    if (key == entry.key) {
      return &(seller.*entry.field);
    }
  }
  return nullptr;
}

}  // namespace receipt
