/*
 * Converts receipt jobs and seller profiles between Python dicts and the core's structs.
 * job_from_python first checks that the value is a dict and has no unknown keys, then reads each
 * field in turn through small readers. Each reader builds a label such as receipt job key "品名"[2]
 * for its error message, so the first bad value raises with its location. job_to_python writes the
 * keys back in kJobKeys order. Seller profiles are filled field by field through
 * receipt::seller_field, which maps a name to the member it sets.
 */
#include "receipt_job_conversion.hpp"

#include <string>

#include "file_system_paths.hpp"
#include "python_values.hpp"

namespace contract {
namespace {

const std::string kJobName = "receipt job";
const std::string kSellerName = "seller profile";

// at_key("receipt job", "年") gives receipt job key "年"; at_index appends "[2]" for the third entry
// of that list.
std::string at_key(const std::string& whole, const char* key) { return whole + " key \"" + key + "\""; }

std::string at_index(const std::string& whole, const char* key, std::size_t index) {
  return at_key(whole, key) + "[" + std::to_string(index) + "]";
}

py::dict dict_of(py::handle value, const std::string& whole) {
  if (!PyDict_Check(value.ptr())) {
    refuse_type(value, whole, "dict");
  }
  return py::reinterpret_borrow<py::dict>(value);
}

// Every key must be one of `known`.
template <typename Keys>
void refuse_unknown_keys(const py::dict& dict, const Keys& known, const std::string& whole) {
  // A key that is not a str can never be listed, so it is refused here with its repr as a
  // ValueError, before any field is read.
  for (auto [key, value] : dict) {
    bool listed = false;
    for (const char* name : known) {
      // py::str(name) decodes the UTF-8 constant, so a Chinese key is compared as the same Python
      // text.
      listed = listed || (PyUnicode_Check(key.ptr()) && py::str(key).equal(py::str(name)));
    }
    if (!listed) {
      throw py::value_error(whole + " has an unknown key " + py::str(py::repr(key)).cast<std::string>());
    }
  }
}

py::object required(const py::dict& job, const char* key) {
  // Every key except 版本 is read through this function, so a missing one raises KeyError.
  if (!job.contains(key)) {
    throw py::key_error(kJobName + " has no key \"" + key + "\"");
  }
  return job[key];
}

py::list list_of(const py::dict& job, const char* key) {
  py::object value = required(job, key);
  // Only a list is accepted; a tuple is refused with TypeError.
  if (!PyList_Check(value.ptr())) {
    refuse_type(value, at_key(kJobName, key), "list");
  }
  return value;
}

std::optional<receipt::ReceiptTemplate> template_of(const py::dict& job) {
  // An absent 版本 key gives nullopt, and job_to_python then writes no 版本 key.
  if (!job.contains(receipt::kJobTemplate)) {
    return std::nullopt;
  }
  const std::string what = at_key(kJobName, receipt::kJobTemplate);
  const std::string name = text_from_python(job[receipt::kJobTemplate], what);
  for (const auto kind : {receipt::ReceiptTemplate::kPlain, receipt::ReceiptTemplate::kCat}) {
    if (name == receipt::template_name(kind)) {
      return kind;
    }
  }
  throw py::value_error(what + " must be \"" + receipt::kTemplatePlain + "\" or \"" + receipt::kTemplateCat +
                        "\", found \"" + name + "\"");
}

std::vector<receipt::ReceiptItem> items_of(const py::dict& job) {
  const py::list names = list_of(job, receipt::kJobNames);
  const py::list quantities = list_of(job, receipt::kJobQuantities);
  const py::list unit_prices = list_of(job, receipt::kJobUnitPrices);
  // The lengths are compared before any element is read, so a mismatch raises a ValueError that
  // names all three lengths, such as (3, 2, 3).
  if (quantities.size() != names.size() || unit_prices.size() != names.size()) {
    throw py::value_error(kJobName + ": \"" + receipt::kJobNames + "\", \"" + receipt::kJobQuantities + "\" and \"" +
                          receipt::kJobUnitPrices + "\" differ in length (" + std::to_string(names.size()) + ", " +
                          std::to_string(quantities.size()) + ", " + std::to_string(unit_prices.size()) + ")");
  }
  std::vector<receipt::ReceiptItem> items;
  items.reserve(names.size());
  // Each element is converted under a label that carries its row index, so the first bad element
  // raises and names its row.
  for (std::size_t row = 0; row < names.size(); ++row) {
    items.push_back({
        text_from_python(names[row], at_index(kJobName, receipt::kJobNames, row)),
        whole_number_from_python(quantities[row], at_index(kJobName, receipt::kJobQuantities, row)),
        whole_number_from_python(unit_prices[row], at_index(kJobName, receipt::kJobUnitPrices, row)),
    });
  }
  return items;
}

std::string text_at(const py::dict& job, const char* key) {
  return text_from_python(required(job, key), at_key(kJobName, key));
}

// A path: kept as the bytes the OS names it by.
std::string folder_at(const py::dict& job) {
  py::object folder = required(job, receipt::kJobFolder);
  // Only a str is accepted here, even though os.fsencode would also take bytes.
  if (!PyUnicode_Check(folder.ptr())) {
    refuse_type(folder, at_key(kJobName, receipt::kJobFolder), "str");
  }
  return path_bytes_of(folder);
}

bool flag_at(const py::dict& job, const char* key) {
  return flag_from_python(required(job, key), at_key(kJobName, key));
}

receipt::WholeNumber number_at(const py::dict& job, const char* key) {
  return whole_number_from_python(required(job, key), at_key(kJobName, key));
}

// The auto parameter makes this a template. Each to_python call picks one member per item, so the
// three lists built from one items vector have equal lengths.
py::list python_list(const std::vector<receipt::ReceiptItem>& items, auto to_python) {
  py::list list;
  for (const auto& item : items) {
    list.append(to_python(item));
  }
  return list;
}

}  // namespace

receipt::ReceiptJob job_from_python(py::handle value) {
  const py::dict job = dict_of(value, kJobName);
  // The order of the checks decides which error a faulty dict reports: unknown keys first, then
  // the template, then the remaining keys in kJobKeys order.
  refuse_unknown_keys(job, receipt::kJobKeys, kJobName);
  receipt::ReceiptJob out;
  out.template_kind = template_of(job);
  out.buyer = text_at(job, receipt::kJobBuyer);
  out.buyer_tax_id = text_at(job, receipt::kJobBuyerTaxId);
  out.items = items_of(job);
  out.folder = folder_at(job);
  out.show_exempt_stamp = flag_at(job, receipt::kJobExemptStamp);
  out.show_owner_stamp = flag_at(job, receipt::kJobOwnerStamp);
  out.show_date = flag_at(job, receipt::kJobShowDate);
  // The date is read as three whole numbers, year, month and day; no calendar check happens here.
  out.date = {number_at(job, receipt::kJobYear), number_at(job, receipt::kJobMonth), number_at(job, receipt::kJobDay)};
  return out;
}

py::dict job_to_python(const receipt::ReceiptJob& job) {
  py::dict out;
  if (job.template_kind) {
    out[receipt::kJobTemplate] = receipt::template_name(*job.template_kind);
  }
  out[receipt::kJobBuyer] = py::str(job.buyer);
  out[receipt::kJobBuyerTaxId] = py::str(job.buyer_tax_id);
  out[receipt::kJobNames] = python_list(job.items, [](const auto& item) { return py::str(item.name); });
  out[receipt::kJobQuantities] = python_list(job.items, [](const auto& item) { return python_int_of(item.quantity); });
  out[receipt::kJobUnitPrices] =
      python_list(job.items, [](const auto& item) { return python_int_of(item.unit_price); });
  // Decodes the stored bytes back into the str form that Python's path calls take.
  out[receipt::kJobFolder] = python_path_of(job.folder);
  out[receipt::kJobExemptStamp] = py::bool_(job.show_exempt_stamp);
  out[receipt::kJobOwnerStamp] = py::bool_(job.show_owner_stamp);
  out[receipt::kJobShowDate] = py::bool_(job.show_date);
  out[receipt::kJobYear] = python_int_of(job.date.year);
  out[receipt::kJobMonth] = python_int_of(job.date.month);
  out[receipt::kJobDay] = python_int_of(job.date.day);
  return out;
}

receipt::SellerDetails seller_from_python(py::handle value) {
  const py::dict seller = dict_of(value, kSellerName);
  receipt::SellerDetails out;
  // Unlike a job, a seller dict has no required keys. A key that is not a str raises TypeError,
  // and an unknown str name raises ValueError.
  for (auto [key, field_value] : seller) {
    const std::string name = text_from_python(key, kSellerName + " field name");
    std::string* field = receipt::seller_field(out, name);
    if (field == nullptr) {
      throw py::value_error(kSellerName + " has an unknown field \"" + name + "\"");
    }
    *field = text_from_python(field_value, kSellerName + " field \"" + name + "\"");
  }
  return out;
}

}  // namespace contract
