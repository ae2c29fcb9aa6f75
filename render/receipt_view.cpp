/*
 * Builds the ReceiptView from a RenderRequest before any drawing: it copies the texts, replaces a
 * recognised shop number with its digits and picks its label, and formats the date and the
 * amounts. It adds warnings for a buyer 統一編號 that fails its check, a date that cannot be printed,
 * and seller details that are missing. Item amounts are exact WholeNumber products, summed into
 * the total, and printed with thousands grouping; the total is also spelled out after the currency
 * name.
 */
#include "receipt_view.hpp"

#include <limits>

#include "receipt/digit_grouping.hpp"
#include "receipt/financial_numerals.hpp"
#include "receipt/roc_date.hpp"
#include "receipt/shop_number.hpp"
#include "receipt/unified_business_number.hpp"

namespace render {
namespace {

// Gives nothing for any value outside int's range, so that convert_to<int> is only called on a
// value that fits.
std::optional<int> small_number(const receipt::WholeNumber& value) {
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return value.convert_to<int>();
}

// Gives nothing when any part does not fit an int; otherwise the result comes from roc_date_text.
std::optional<std::string> date_text(const receipt::ReceiptDate& date) {
  const auto year = small_number(date.year);
  const auto month = small_number(date.month);
  const auto day = small_number(date.day);
  if (!year || !month || !day) {
    return std::nullopt;
  }
  return receipt::roc_date_text(*year, *month, *day);
}

// The shop's details this receipt prints but the profile leaves empty, as
// "the shop's name, 稅籍編號", or "" when none is missing. The owner is printed
// only in the drawn stamps.
std::string missing_seller_details(const ReceiptJob& job, const SellerDetails& seller) {
  // The owner is needed only when a stamp is drawn, that is, when it is shown and the profile has
  // no image for it.
  const bool drawn_exempt_stamp = job.show_exempt_stamp && seller.exempt_stamp_image.empty();
  const bool drawn_owner_seal = job.show_owner_stamp && seller.owner_stamp_image.empty();
  std::string missing;
  const auto add = [&missing](const char* what) { missing += (missing.empty() ? "" : ", ") + std::string(what); };
  if (seller.name.empty()) {
    add("the shop's name");
  }
  if (seller.shop_number.empty()) {
    add("the shop's number");
  }
  if (seller.owner.empty() && (drawn_exempt_stamp || drawn_owner_seal)) {
    add("the owner");
  }
  return missing;
}

}  // namespace

ReceiptView make_receipt_view(const RenderRequest& request) {
  const ReceiptJob& job = request.job;
  ReceiptView view;
  view.template_kind = job.template_kind.value_or(ReceiptTemplate::kPlain);
  view.number = request.number;
  view.seller = request.seller;
  // The label follows the number's kind; the digits replace the profile's text only when some were
  // read, otherwise the number is printed as typed.
  const receipt::ShopNumber shop_number = receipt::read_shop_number(request.seller.shop_number);
  view.seller_number_label = receipt::shop_number_label(shop_number.kind);
  if (!shop_number.digits.empty()) {
    view.seller.shop_number = shop_number.digits;
  }
  view.buyer = job.buyer;
  view.buyer_tax_id = job.buyer_tax_id;
  view.show_exempt_stamp = job.show_exempt_stamp;
  view.show_owner_stamp = job.show_owner_stamp;
  view.void_reason = request.void_reason;

  // An empty tax id is not checked and raises no warning.
  if (!job.buyer_tax_id.empty() && !receipt::is_valid_unified_business_number(job.buyer_tax_id)) {
    view.warnings.push_back(
        {warning_code::kBuyerTaxIdCheck,
         "buyer's 統一編號 \"" + job.buyer_tax_id + "\" fails the Ministry of Finance check; printed as typed"});
  }
  // With show_date off, date stays empty and the page draws a blank date line; the warning quotes
  // the raw year, month and day.
  if (job.show_date) {
    view.date = date_text(job.date);
    if (!view.date) {
      view.warnings.push_back({warning_code::kDateInvalid,
                               "date " + receipt::to_decimal(job.date.year) + "-" +
                                   receipt::to_decimal(job.date.month) + "-" + receipt::to_decimal(job.date.day) +
                                   " is not a day of the ROC calendar; an empty date line is printed"});
    }
  }
  // Checks the profile as given, before the shop number was replaced with its digits.
  if (auto missing = missing_seller_details(job, request.seller); !missing.empty()) {
    view.warnings.push_back({warning_code::kSellerDetailsMissing,
                             "the seller profile lacks " + missing + "; the receipt is printed without it"});
  }

  receipt::WholeNumber total = 0;
  view.rows.reserve(job.items.size());
  for (const auto& item : job.items) {
    // An exact product, e.g. 3 × 400 = 1200, printed as "1,200" and added to the total.
    const receipt::WholeNumber amount = item.quantity * item.unit_price;
    total += amount;
    view.rows.push_back({item.name, receipt::group_thousands(item.quantity), receipt::group_thousands(item.unit_price),
                         receipt::group_thousands(amount)});
  }
  view.total_digits = receipt::group_thousands(total);
  view.total_words = std::string(receipt::kCurrencyName) + receipt::financial_numerals(total);
  return view;
}

}  // namespace render
