// button_event_001: turns the form into one receipt job and hands it to the
// worker unless the worker is busy.

#include <string>
#include <vector>

#include "commands.hpp"
#include "guards.hpp"
#include "module_globals.hpp"
#include "platform_here.hpp"
#include "python_number.hpp"
#include "python_text.hpp"
#include "receipt/fonts.hpp"
#include "receipt/job_rows.hpp"
#include "receipt/texts.hpp"

namespace gui {
namespace {

bool contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

// Font file names in the platform's font folders, as listed (no folder part).
py::list list_fonts(const receipt::FontSearch& search) {
  py::object os = global("os");
  py::list names;
  auto keep_fonts = [&](py::handle listing) {
    for (py::handle name : listing) {
      if (receipt::is_font_file_name(py::str(name).cast<std::string>())) {
        names.append(name);
      }
    }
  };
  for (const auto& folder : search.folders) {
    if (!search.recursive) {
      keep_fonts(os.attr("listdir")(folder));
      continue;
    }
    // os.walk skips folders that do not exist: several of them are optional here.
    for (py::handle level : os.attr("walk")(folder)) {
      keep_fonts(level[py::int_(2)]);
    }
  }
  return names;
}

void check_font_once(WindowState& state, const std::string& template_name) {
  py::object options = state.PP.attr("parameters");
  if (!contains(template_name, receipt::kTemplateCat) || options[receipt::kOptionFontWarned].cast<bool>()) {
    return;
  }
  run_printing_errors(receipt::kFontCheckFailed, [&] {
    const py::list fonts = list_fonts(platform_here().fonts);
    if (!fonts.contains(receipt::kFontNoticeFile)) {
      global("messagebox").attr("showinfo")(receipt::kFontNoticeTitle, receipt::kFontNoticeMessage);
      options[receipt::kOptionFontWarned] = true;
    }
  });
}

// Appends the row to the three lists, or nothing when the row is left out.
void add_item_row(py::handle name, py::handle quantity, py::handle unit_price, py::list names, py::list quantities,
                  py::list unit_prices) {
  const auto name_text = utf8_of(name);
  const auto quantity_text = utf8_of(quantity);
  const auto unit_price_text = utf8_of(unit_price);
  if (!name_text || !quantity_text || !unit_price_text) {
    return;
  }
  const auto numbers = receipt::job_row_numbers(*name_text, *quantity_text, *unit_price_text);
  if (!numbers) {
    return;
  }
  py::int_ q = to_python_int(numbers->quantity);
  py::int_ p = to_python_int(numbers->unit_price);
  names.append(name);
  quantities.append(q);
  unit_prices.append(p);
}

void add_item_rows(py::dict job, py::handle rows) {
  py::list names, quantities, unit_prices;
  job[receipt::kJobNames] = names;
  job[receipt::kJobQuantities] = quantities;
  job[receipt::kJobUnitPrices] = unit_prices;
  py::object name_column = rows[py::int_(0)];
  py::object quantity_column = rows[py::int_(1)];
  py::object unit_price_column = rows[py::int_(2)];
  const py::ssize_t row_count = py::len(name_column);
  for (py::ssize_t row = 0; row < row_count; ++row) {
    // A row that cannot be read is left out like one that does not convert.
    run_guarded([&] {
      py::int_ index(row);
      add_item_row(name_column[index], quantity_column[index], unit_price_column[index], names, quantities,
                   unit_prices);
    });
  }
}

void output_receipt(WindowState& state) {
  py::object rows = state.entry_table.attr("get")();
  py::dict job;
  const auto template_name = py::str(state.optionmenu_001.attr("get")()).cast<std::string>();
  if (contains(template_name, receipt::kTemplateCat)) {
    job[receipt::kJobTemplate] = receipt::kTemplateCat;
  } else if (contains(template_name, receipt::kTemplatePlain)) {
    job[receipt::kJobTemplate] = receipt::kTemplatePlain;
  }
  check_font_once(state, template_name);

  py::object options = state.PP.attr("parameters");
  job[receipt::kJobBuyer] = state.set_table.attr("get")(receipt::kFieldBuyer);
  job[receipt::kJobTaxNumber] = state.set_table.attr("get")(receipt::kFieldTaxNumber);
  add_item_rows(job, rows);
  job[receipt::kJobFolder] = platform_here().output_folder;
  for (const char* key : {receipt::kOptionExemptStamp, receipt::kOptionOwnerStamp, receipt::kOptionShowDate,
                          receipt::kOptionYear, receipt::kOptionMonth, receipt::kOptionDay}) {
    job[key] = options[key];
  }

  if (runs_as_main_program()) {
    py::print(job);
    return;
  }
  if (state.Event_All_variable[receipt::kChannelReceipt].attr("is_set")().cast<bool>()) {
    return;  // the worker is busy: the press is dropped
  }
  py::print(job);
  state.Queue_All_variable[receipt::kChannelReceipt].attr("put")(job);
}

}  // namespace

py::object make_output_command(const SharedState& state) {
  return py::cpp_function([state] { output_receipt(*state); }, py::name("button_event_001"));
}

}  // namespace gui
