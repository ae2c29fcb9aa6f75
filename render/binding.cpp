// The module `dudizirivo._renderer`: the receipt worker's way into the C++
// renderer. Inputs are copied into C++ first; drawing runs without the GIL.
// Failures arrive typed, so that callers sort them without reading their text.

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "contract_names.hpp"
#include "font_check.hpp"
#include "receipt/shop_number.hpp"
#include "receipt_job_conversion.hpp"
#include "render_receipt.hpp"

namespace py = pybind11;

namespace {

// Python sees each warning as a (code, message) tuple.
using WarningPairs = std::vector<std::pair<std::string, std::string>>;

// Keeps the renderer's warning order; pybind11's stl casters turn the vector into a Python list of
// tuples on return.
WarningPairs as_pairs(const render::Warnings& warnings) {
  WarningPairs pairs;
  for (const auto& warning : warnings) {
    pairs.emplace_back(warning.code, warning.message);
  }
  return pairs;
}

// The job and seller are converted while the GIL is still held, because conversion reads Python
// objects, so a contract error is raised before any drawing starts.
WarningPairs render_receipt(py::handle job, const std::string& number, py::handle seller, const std::string& pdf_path,
                            const std::optional<std::string>& png_path, const std::optional<std::string>& void_reason) {
  const render::RenderRequest request{
      contract::job_from_python(job), number, contract::seller_from_python(seller), pdf_path, png_path, void_reason};
  render::Warnings warnings;
  {
    // The GIL is released only around the C++ render, letting other Python threads run meanwhile;
    // nothing in this block may touch a Python object.
    py::gil_scoped_release unlocked;
    warnings = render::render_receipt(request);
  }
  // as_pairs builds only C++ strings; their conversion to Python happens on return, with the GIL
  // held again.
  return as_pairs(warnings);
}

py::bytes render_preview_png(py::handle job, const std::string& number, py::handle seller, double dpi) {
  // An empty PDF path and no PNG path or void reason, because the preview is drawn in memory only.
  const render::RenderRequest request{
      contract::job_from_python(job), number, contract::seller_from_python(seller), "", std::nullopt, std::nullopt};
  std::string png;
  {
    py::gil_scoped_release unlocked;
    png = render::render_preview_png(request, dpi);
  }
  // Wrapping the PNG in py::bytes keeps it raw; returning the std::string would make pybind11
  // decode it as UTF-8 text.
  return py::bytes(png);
}

py::tuple read_shop_number(const std::string& text) {
  const receipt::ShopNumber number = receipt::read_shop_number(text);
  // The kind goes out as the bound ShopNumberKind enum, next to the label a receipt prints for
  // that kind.
  return py::make_tuple(number.kind, number.digits, number.passes_check, receipt::shop_number_label(number.kind));
}

// The OSError that Python's own file calls raise for `error`: the subclass its
// errno picks (FileNotFoundError, PermissionError, ...), with strerror and the
// file's name. A reason that is no errno leaves errno None.
void raise_os_error(const std::system_error& error, const py::object& filename) {
  // default_error_condition maps a system-specific code onto the generic category when it has a
  // portable errno equivalent.
  const std::error_condition condition = error.code().default_error_condition();
  // Only a generic-category condition carries a real errno; any other passes None, so Python picks
  // no subclass from a number that is no errno.
  const py::object number =
      condition.category() == std::generic_category() ? py::object(py::int_(condition.value())) : py::none();
  // Calling OSError itself with (errno, strerror, filename) makes Python build the subclass that
  // errno selects, such as FileNotFoundError for ENOENT.
  const py::object os_error =
      py::reinterpret_borrow<py::object>(PyExc_OSError)(number, error.code().message(), filename);
  // Raising with the built object's own type keeps that subclass instead of reporting a plain
  // OSError.
  PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(os_error.ptr())), os_error.ptr());
}

// Handles only filesystem and system errors; any other exception propagates out of the try, so
// pybind11 passes it on to its other translators.
void translate_file_errors(std::exception_ptr thrown) {
  try {
    // A null exception pointer leaves nothing to translate.
    if (thrown) {
      std::rethrow_exception(thrown);
    }
  } catch (const std::filesystem::filesystem_error& error) {
    // filesystem_error derives from system_error, so it is caught first to keep its path; u8string
    // gives that path as UTF-8 on every platform, Windows included.
    const std::u8string path = error.path1().u8string();
    raise_os_error(error, py::str(reinterpret_cast<const char*>(path.data()), path.size()));
  } catch (const std::system_error& error) {
    // A system_error carries no path, so the filename is None.
    raise_os_error(error, py::none());
  }
}

// The contract's names with the codes of the renderer's warnings.
py::dict contract_names() {
  py::dict names = contract::contract_names();
  // The codes go out as a tuple, so Python receives them as a fixed sequence.
  names["warning_codes"] =
      py::make_tuple(render::warning_code::kBuyerTaxIdCheck, render::warning_code::kSellerDetailsMissing,
                     render::warning_code::kTextCut, render::warning_code::kSimheiMissing,
                     render::warning_code::kStampImageUnusable, render::warning_code::kDateInvalid);
  return names;
}

}  // namespace

PYBIND11_MODULE(_renderer, m) {
  m.doc() = "Receipt renderer: a 免用統一發票收據 as a PDF and a PNG preview.";
  // Local: the window module's own errors keep pybind11's default translation.
  py::register_local_exception_translator(translate_file_errors);
  // NoFontForText becomes a Python exception deriving from RuntimeError, so callers can catch it
  // by either name; it is registered locally, like the translator.
  py::register_local_exception<render::NoFontForText>(m, "NoFontForText", PyExc_RuntimeError);
  // void_reason defaults to None, which arrives as std::nullopt; png_path has no default, but None
  // is accepted for it.
  m.def("render_receipt", &render_receipt, py::arg("job"), py::arg("number"), py::arg("seller"), py::arg("pdf_path"),
        py::arg("png_path"), py::arg("void_reason") = py::none(),
        "Writes the receipt of `job` (the 13-key receipt job) numbered `number` for `seller` (dict of str: name, "
        "address, phone, tax_id, owner, exempt_stamp_image, owner_stamp_image) to `pdf_path`, and its preview to "
        "`png_path` unless that is None; with a `void_reason`, every page carries a 作廢 mark and the reason. Returns "
        "warnings as a list of (code, message) tuples of str. Raises OSError (errno, strerror and filename set; the "
        "subclass the errno picks) when a file cannot be written, NoFontForText (a RuntimeError) when no installed "
        "font can show the receipt's Chinese, and for a job or seller that breaks the receipt contract KeyError (a "
        "missing key), TypeError (a value of the wrong type: quantities, prices and the date are int, texts str, "
        "flags bool) or ValueError (an unknown key or template, item lists of different lengths).");
  // dpi defaults to the renderer's preview resolution.
  m.def("render_preview_png", &render_preview_png, py::arg("job"), py::arg("number"), py::arg("seller"),
        py::arg("dpi") = render::kPreviewDpi,
        "The preview of the receipt `job` numbered `number` for `seller` at `dpi` as PNG bytes, drawn in memory (no "
        "files). Raises NoFontForText when no installed font can show Chinese, and the errors of render_receipt for a "
        "job or seller that breaks the receipt contract.");
  // The values are exposed under upper-case names, and the first item that read_shop_number
  // returns is one of them.
  py::enum_<receipt::ShopNumberKind>(m, "ShopNumberKind", "What a typed shop number is, as read_shop_number tells.")
      .value("EMPTY", receipt::ShopNumberKind::kEmpty, "Nothing but blanks.")
      .value("UNIFIED_BUSINESS_NUMBER", receipt::ShopNumberKind::kUnifiedBusinessNumber, "8 digits: a 統一編號.")
      .value("TAX_REGISTRATION_NUMBER", receipt::ShopNumberKind::kTaxRegistrationNumber, "9 digits: a 稅籍編號.")
      .value("WRONG_LENGTH", receipt::ShopNumberKind::kWrongLength, "Digits, but neither 8 nor 9 of them.")
      .value("NOT_DIGITS", receipt::ShopNumberKind::kNotDigits, "Something besides digits within the blanks.");
  m.def("read_shop_number", &read_shop_number, py::arg("text"),
        "Reads the shop's own number as typed: (kind, digits, passes_check, label). kind is a ShopNumberKind; "
        "digits are ASCII (full-width ones converted), \"\" unless all are digits; passes_check "
        "tells whether an 8-digit number passes the Ministry of Finance check; label is how a receipt names it.");
  m.def("contract_names", &contract_names,
        "The receipt contract's names as the C++ side declares them: job keys in order, template names, channels, "
        "seller fields, the ROC year offset, the calendar's day-button key and colour, and the warning codes.");
}
