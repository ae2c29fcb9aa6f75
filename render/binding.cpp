// The module `dudizirivo._renderer`: the receipt worker's way into the C++
// renderer. Inputs are copied into C++ first; drawing runs without the GIL.

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "receipt/shop_number.hpp"
#include "receipt/texts.hpp"
#include "render_receipt.hpp"

namespace py = pybind11;

namespace {

std::string text_of(py::handle value) { return py::str(value).cast<std::string>(); }

py::object required(const py::dict& job, const char* key) {
  if (!job.contains(key)) {
    throw py::key_error(std::string("receipt job has no \"") + key + "\"");
  }
  return job[key];
}

receipt::WholeNumber whole_number_of(py::handle value, const char* key, std::size_t index) {
  const std::string text = text_of(value);
  const auto number = receipt::parse_whole_number(text);
  if (!number) {
    throw std::invalid_argument(std::string("receipt job: ") + key + "[" + std::to_string(index) +
                                "] is not a whole number: " + text);
  }
  return *number;
}

render::ReceiptJob job_of(const py::dict& job) {
  render::ReceiptJob out;
  if (job.contains(receipt::kJobTemplate) &&
      text_of(job[receipt::kJobTemplate]).find(receipt::kTemplateCat) != std::string::npos) {
    out.template_kind = render::ReceiptTemplate::Cat;
  }
  out.buyer = text_of(required(job, receipt::kJobBuyer));
  out.buyer_tax_id = text_of(required(job, receipt::kJobTaxNumber));
  const auto names = required(job, receipt::kJobNames).cast<py::sequence>();
  const auto quantities = required(job, receipt::kJobQuantities).cast<py::sequence>();
  const auto prices = required(job, receipt::kJobUnitPrices).cast<py::sequence>();
  if (names.size() != quantities.size() || names.size() != prices.size()) {
    throw std::invalid_argument("receipt job: 品名, 數量 and 單件價格 differ in length");
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    out.items.push_back({text_of(names[i]), whole_number_of(quantities[i], receipt::kJobQuantities, i),
                         whole_number_of(prices[i], receipt::kJobUnitPrices, i)});
  }
  out.show_exempt_stamp = py::bool_(required(job, receipt::kOptionExemptStamp));
  out.show_owner_stamp = py::bool_(required(job, receipt::kOptionOwnerStamp));
  out.show_date = py::bool_(required(job, receipt::kOptionShowDate));
  out.year = text_of(required(job, receipt::kOptionYear));
  out.month = text_of(required(job, receipt::kOptionMonth));
  out.day = text_of(required(job, receipt::kOptionDay));
  return out;
}

render::SellerDetails seller_of(const py::dict& seller) {
  const auto field = [&](const char* key) { return seller.contains(key) ? text_of(seller[key]) : std::string(); };
  return {field("name"),
          field("address"),
          field("phone"),
          field("tax_id"),
          field("owner"),
          field("exempt_stamp_image"),
          field("owner_stamp_image")};
}

// Python sees each warning as a (code, message) tuple.
using WarningPairs = std::vector<std::pair<std::string, std::string>>;

WarningPairs as_pairs(const render::Warnings& warnings) {
  WarningPairs pairs;
  for (const auto& warning : warnings) {
    pairs.emplace_back(warning.code, warning.message);
  }
  return pairs;
}

WarningPairs render_receipt(const py::dict& job, const std::string& number, const py::dict& seller,
                            const std::string& pdf_path, const std::optional<std::string>& png_path,
                            const std::optional<std::string>& void_reason) {
  const render::RenderRequest request{job_of(job), number, seller_of(seller), pdf_path, png_path, void_reason};
  render::Warnings warnings;
  {
    py::gil_scoped_release unlocked;
    warnings = render::render_receipt(request);
  }
  return as_pairs(warnings);
}

py::bytes render_preview_png(const py::dict& job, const std::string& number, const py::dict& seller, double dpi) {
  const render::RenderRequest request{job_of(job), number, seller_of(seller), "", std::nullopt, std::nullopt};
  std::string png;
  {
    py::gil_scoped_release unlocked;
    png = render::render_preview_png(request, dpi);
  }
  return py::bytes(png);
}

const char* shop_number_kind_name(receipt::ShopNumberKind kind) {
  switch (kind) {
    case receipt::ShopNumberKind::kUnifiedBusinessNumber:
      return "unified_business_number";
    case receipt::ShopNumberKind::kTaxRegistrationNumber:
      return "tax_registration_number";
    case receipt::ShopNumberKind::kWrongLength:
      return "wrong_length";
    case receipt::ShopNumberKind::kNotDigits:
      return "not_digits";
    case receipt::ShopNumberKind::kEmpty:
      break;
  }
  return "empty";
}

py::tuple read_shop_number(const std::string& text) {
  const receipt::ShopNumber number = receipt::read_shop_number(text);
  return py::make_tuple(shop_number_kind_name(number.kind), number.digits, number.passes_check,
                        receipt::shop_number_label(number.kind));
}

}  // namespace

PYBIND11_MODULE(_renderer, m) {
  m.doc() = "Receipt renderer: a 免用統一發票收據 as a PDF and a PNG preview.";
  m.def("render_receipt", &render_receipt, py::arg("job"), py::arg("number"), py::arg("seller"), py::arg("pdf_path"),
        py::arg("png_path"), py::arg("void_reason") = py::none(),
        "Writes the receipt of `job` (the 13-key receipt job) numbered `number` for `seller` (dict of str: name, "
        "address, phone, tax_id, owner, exempt_stamp_image, owner_stamp_image) to `pdf_path`, and its preview to "
        "`png_path` unless that is None; with a `void_reason`, every page carries a 作廢 mark and the reason. Returns "
        "warnings as a list of (code, message) tuples of str. Raises "
        "RuntimeError when a file cannot "
        "be written, KeyError for a missing job key and ValueError for a quantity or price that is not a whole "
        "number.");
  m.def("render_preview_png", &render_preview_png, py::arg("job"), py::arg("number"), py::arg("seller"),
        py::arg("dpi") = render::kPreviewDpi,
        "The preview of the receipt `job` numbered `number` for `seller` at `dpi` as PNG bytes, drawn in memory (no "
        "files). "
        "Raises RuntimeError when no font can show Chinese.");
  m.def("read_shop_number", &read_shop_number, py::arg("text"),
        "Reads the shop's own number as typed: (kind, digits, passes_check, label). kind is \"empty\", "
        "\"unified_business_number\" (8 digits), \"tax_registration_number\" (9 digits), \"wrong_length\" or "
        "\"not_digits\"; digits are ASCII (full-width ones converted), \"\" unless all are digits; passes_check "
        "tells whether an 8-digit number passes the Ministry of Finance check; label is how a receipt names it.");
}
