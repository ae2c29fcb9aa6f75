#pragma once
// The one converter between a receipt job or seller profile as Python holds
// it (a dict) and the core's types. A dict that breaks the contract is refused
// with a message naming the key and what was found there: a missing key is a
// KeyError, a value of the wrong type a TypeError, anything else a ValueError.

#include <pybind11/pybind11.h>

#include "receipt/receipt_job.hpp"

namespace contract {

namespace py = pybind11;

receipt::ReceiptJob job_from_python(py::handle job);

// The dict with the keys in their order; no 版本 key for a job without a template.
py::dict job_to_python(const receipt::ReceiptJob& job);

// A dict of str fields; a field it leaves out is empty.
receipt::SellerDetails seller_from_python(py::handle seller);

}  // namespace contract
