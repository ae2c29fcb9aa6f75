#pragma once
// Everything one receipt is drawn from, copied out of Python so that drawing
// can run without the interpreter lock.

#include <optional>
#include <string>

#include "receipt/receipt_job.hpp"

namespace render {

using receipt::ReceiptItem;
using receipt::ReceiptJob;
using receipt::ReceiptTemplate;
using receipt::SellerDetails;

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
