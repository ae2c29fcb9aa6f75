#pragma once
// The texts a receipt prints, worked out once from the request before any
// drawing, together with the warnings about what the job holds.

#include <optional>
#include <string>
#include <vector>

#include "receipt_request.hpp"
#include "warnings.hpp"

namespace render {

struct ItemRowView {
  std::string name;
  std::string quantity;
  std::string unit_price;
  std::string amount;  // quantity × unit price, exact
};

struct ReceiptView {
  ReceiptTemplate template_kind = ReceiptTemplate::kPlain;
  std::string number;
  SellerDetails seller;             // the shop's number as ASCII digits when it has a known kind
  std::string seller_number_label;  // 統一編號 or 稅籍編號, by the number's kind
  std::string buyer;
  std::string buyer_tax_id;
  std::optional<std::string> date;  // nothing: print an empty date line to write on
  std::vector<ItemRowView> rows;
  std::string total_digits;  // "1,300"
  std::string total_words;   // "新臺幣壹仟參佰元整"
  bool show_exempt_stamp = false;
  bool show_owner_stamp = false;
  std::optional<std::string> void_reason;  // set: the receipt is void, marked so on every page
  Warnings warnings;
};

ReceiptView make_receipt_view(const RenderRequest& request);

}  // namespace render
