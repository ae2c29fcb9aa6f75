#pragma once
// The receipt contract: what the window hands the worker for one receipt and
// what the worker knows of the shop. The key names and types are declared here
// once; the binding converts a Python dict to and from these types.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "receipt/whole_number.hpp"

namespace receipt {

// Keys of a receipt job, in the order a job is filled.
inline constexpr const char* kJobTemplate = "版本";                   // str, one of kTemplateNames; absent: plain
inline constexpr const char* kJobBuyer = "買受人";                    // str
inline constexpr const char* kJobBuyerTaxId = "買受人統一編號";       // str, the buyer's 統一編號 as typed
inline constexpr const char* kJobNames = "品名";                      // list of str
inline constexpr const char* kJobQuantities = "數量";                 // list of int, as long as 品名
inline constexpr const char* kJobUnitPrices = "單件價格";             // list of int, as long as 品名
inline constexpr const char* kJobFolder = "存檔路徑";                 // str
inline constexpr const char* kJobExemptStamp = "顯示免用統一發票章";  // bool
inline constexpr const char* kJobOwnerStamp = "顯示負責人章";         // bool
inline constexpr const char* kJobShowDate = "顯示日期";               // bool
inline constexpr const char* kJobYear = "年";                         // int
inline constexpr const char* kJobMonth = "月";                        // int
inline constexpr const char* kJobDay = "日";                          // int
inline constexpr std::array<const char*, 13> kJobKeys = {
    kJobTemplate,    kJobBuyer,      kJobBuyerTaxId, kJobNames, kJobQuantities, kJobUnitPrices, kJobFolder,
    kJobExemptStamp, kJobOwnerStamp, kJobShowDate,   kJobYear,  kJobMonth,      kJobDay,
};

inline constexpr const char* kTemplatePlain = "一般格式";
inline constexpr const char* kTemplateCat = "貓咪格式";
inline constexpr std::array<const char*, 2> kTemplateNames = {kTemplatePlain, kTemplateCat};

enum class ReceiptTemplate { kPlain, kCat };

// The template a menu entry stands for: the cat template when its name is in
// the text, else the plain one when that is; nothing when neither is.
std::optional<ReceiptTemplate> template_named_in(std::string_view menu_text);

// The template's name as a job carries it.
const char* template_name(ReceiptTemplate kind);

struct ReceiptItem {
  std::string name;
  WholeNumber quantity;
  WholeNumber unit_price;
};

// The receipt date as the calendar gives it; not checked to be a real day.
struct ReceiptDate {
  WholeNumber year;
  WholeNumber month;
  WholeNumber day;
};

// Texts are UTF-8; the folder is a path in the file system's own bytes.
struct ReceiptJob {
  std::optional<ReceiptTemplate> template_kind;  // no 版本 key when nothing
  std::string buyer;
  std::string buyer_tax_id;
  std::vector<ReceiptItem> items;
  std::string folder;
  bool show_exempt_stamp = false;
  bool show_owner_stamp = false;
  bool show_date = false;
  ReceiptDate date;
};

// Fields of the seller profile: the texts printed on every receipt, then the
// shop's own stamp images.
inline constexpr const char* kSellerName = "name";
inline constexpr const char* kSellerAddress = "address";
inline constexpr const char* kSellerPhone = "phone";
inline constexpr const char* kSellerTaxId = "tax_id";
inline constexpr const char* kSellerOwner = "owner";
inline constexpr const char* kSellerExemptStampImage = "exempt_stamp_image";
inline constexpr const char* kSellerOwnerStampImage = "owner_stamp_image";
inline constexpr std::array<const char*, 5> kSellerTextFields = {kSellerName, kSellerAddress, kSellerPhone,
                                                                 kSellerTaxId, kSellerOwner};
inline constexpr std::array<const char*, 2> kSellerStampImageFields = {kSellerExemptStampImage, kSellerOwnerStampImage};

struct SellerDetails {
  std::string name;
  std::string address;
  std::string phone;
  std::string shop_number;  // seller.toml's tax_id: a 統一編號 (8 digits) or a 稅籍編號 (9 digits), as typed
  std::string owner;
  std::string exempt_stamp_image;  // PNG path, or empty for the drawn stamp
  std::string owner_stamp_image;   // PNG path, or empty for the drawn seal
};

// The seller's field named `key` (one of the kSeller* names), nothing for any other name.
std::string* seller_field(SellerDetails& seller, std::string_view key);

}  // namespace receipt
