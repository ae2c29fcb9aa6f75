#pragma once
// Everything one receipt is drawn from, copied out of Python so that drawing
// can run without the interpreter lock.

#include <optional>
#include <string>
#include <vector>

#include "receipt/whole_number.hpp"

namespace render {

enum class ReceiptTemplate { Plain, Cat };

struct ReceiptItem {
  std::string name;
  receipt::WholeNumber quantity;
  receipt::WholeNumber unit_price;
};

struct SellerDetails {
  std::string name;
  std::string address;
  std::string phone;
  std::string tax_id;  // 稅籍編號
  std::string owner;
  std::string exempt_stamp_image;  // PNG path, or empty for the drawn stamp
  std::string owner_stamp_image;   // PNG path, or empty for the drawn seal
};

struct ReceiptJob {
  ReceiptTemplate template_kind = ReceiptTemplate::Plain;
  std::string buyer;
  std::string buyer_tax_id;
  std::vector<ReceiptItem> items;
  bool show_exempt_stamp = false;
  bool show_owner_stamp = false;
  bool show_date = false;
  // As the job holds them: the text form of whatever value it carries.
  std::string year;
  std::string month;
  std::string day;
};

struct RenderRequest {
  ReceiptJob job;
  std::string number;  // receipt number text, e.g. "115-000123"
  SellerDetails seller;
  std::string pdf_path;                 // UTF-8
  std::optional<std::string> png_path;  // UTF-8; no preview when empty
  // A voided receipt is drawn again with a 作廢 mark and this reason.
  std::optional<std::string> void_reason = std::nullopt;
};

}  // namespace render
