/*
 * Builds a dict of the contract's names from the core's constants, turning each array of C strings
 * into a Python tuple so that the order is kept and Python cannot change it.
 */
#include "contract_names.hpp"

#include "channels.hpp"
#include "receipt/receipt_job.hpp"
#include "receipt/roc_date.hpp"

namespace contract {
namespace {

template <typename Names>
py::tuple tuple_of(const Names& names) {
  py::list list;
  for (const char* name : names) {
    list.append(name);
  }
  return py::tuple(list);
}

}  // namespace

py::dict contract_names() {
  py::dict names;
  names["job_keys"] = tuple_of(receipt::kJobKeys);
  names["template_names"] = tuple_of(receipt::kTemplateNames);
  // The two channel keys are separate constants rather than an array, so they are packed into a
  // tuple directly.
  names["channels"] = py::make_tuple(kChannelReceipt, kChannelEnd);
  names["seller_text_fields"] = tuple_of(receipt::kSellerTextFields);
  names["seller_stamp_image_fields"] = tuple_of(receipt::kSellerStampImageFields);
  names["roc_year_offset"] = receipt::kRocYearOffset;
  return names;
}

}  // namespace contract
