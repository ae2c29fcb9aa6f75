// The output button's command: turns the form into one receipt job and hands
// it to the worker unless the worker is busy; a form with item rows that
// cannot reach the receipt hands nothing over and says which rows and why.

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "channels.hpp"
#include "commands.hpp"
#include "file_system_paths.hpp"
#include "font_files.hpp"
#include "guards.hpp"
#include "module_globals.hpp"
#include "platform_here.hpp"
#include "python_values.hpp"
#include "receipt/job_rows.hpp"
#include "receipt/receipt_job.hpp"
#include "receipt/row_problems.hpp"
#include "receipt_job_conversion.hpp"
#include "window_texts.hpp"

namespace gui {
namespace {

// Font file names in the platform's font folders, as listed (no folder part),
// in the file system's own bytes: a Big5-named font is one more font.
std::vector<std::string> list_fonts(const FontSearch& search) {
  py::object os = global("os");
  std::vector<std::string> names;
  auto keep_fonts = [&](py::handle listing) {
    for (py::handle name : listing) {
      std::string name_bytes = contract::path_bytes_of(name);
      if (is_font_file_name(name_bytes)) {
        names.push_back(std::move(name_bytes));
      }
    }
  };
  for (const auto& folder : search.folders) {
    const py::str folder_path = contract::python_path_of(folder);
    if (!search.recursive) {
      keep_fonts(os.attr("listdir")(folder_path));
      continue;
    }
    // os.walk skips folders that do not exist: several of them are optional here.
    for (py::handle level : os.attr("walk")(folder_path)) {
      keep_fonts(level[py::int_(2)]);
    }
  }
  return names;
}

// The options record's entry `key` as the job carries it.
bool flag_option(py::handle options, const char* key) {
  return contract::flag_from_python(options[key], std::string("receipt option \"") + key + "\"");
}

receipt::WholeNumber number_option(py::handle options, const char* key) {
  return contract::whole_number_from_python(options[key], std::string("receipt option \"") + key + "\"");
}

void check_font_once(WindowState& state, std::optional<receipt::ReceiptTemplate> template_kind) {
  if (template_kind != receipt::ReceiptTemplate::kCat) {
    return;
  }
  run_printing_errors(kFontCheckFailed, [&] {
    py::object options = state.receipt_options.attr("parameters");
    if (flag_option(options, kOptionFontWarned)) {
      return;
    }
    const auto fonts = list_fonts(platform_here().fonts);
    if (std::find(fonts.begin(), fonts.end(), kFontNoticeFile) == fonts.end()) {
      global("messagebox").attr("showinfo")(kNoticeTitle, kFontNoticeMessage);
      options[kOptionFontWarned] = true;
    }
  });
}

// The items of the rows the table keeps, and a sentence for each problem of the
// rows it refuses.
struct ReadRows {
  std::vector<receipt::ReceiptItem> items;
  std::vector<std::string> problems;
};

// The labels the row-problem sentences name the fields by.
constexpr receipt::RowLabels kItemTableLabels{kColumnName, kColumnQuantity, kColumnUnitPrice};

void read_row(ReadRows& read, py::ssize_t row, py::handle name, py::handle quantity, py::handle unit_price) {
  auto name_text = contract::utf8_if_text(name);
  const auto quantity_text = contract::utf8_if_text(quantity);
  const auto unit_price_text = contract::utf8_if_text(unit_price);
  if (!name_text || !quantity_text || !unit_price_text) {
    return;
  }
  auto outcome = receipt::job_row(*name_text, *quantity_text, *unit_price_text);
  if (auto* numbers = std::get_if<receipt::JobRowNumbers>(&outcome)) {
    read.items.push_back({std::move(*name_text), std::move(numbers->quantity), std::move(numbers->unit_price)});
  } else if (const auto* refused = std::get_if<receipt::RefusedRow>(&outcome)) {
    for (const auto& problem : refused->problems) {
      read.problems.push_back(receipt::row_problem_sentence(
          static_cast<std::size_t>(row) + 1, {*quantity_text, *unit_price_text}, problem, kItemTableLabels));
    }
  }
}

ReadRows read_rows(py::handle rows) {
  ReadRows read;
  py::object name_column = rows[py::int_(0)];
  py::object quantity_column = rows[py::int_(1)];
  py::object unit_price_column = rows[py::int_(2)];
  const py::ssize_t row_count = py::len(name_column);
  for (py::ssize_t row = 0; row < row_count; ++row) {
    // A row whose cells cannot be read is left out, as one without text.
    run_guarded([&] {
      py::int_ index(row);
      read_row(read, row, name_column[index], quantity_column[index], unit_price_column[index]);
    });
  }
  return read;
}

// The busy event is set before the job is put: a second press before the
// worker takes the job is dropped, and a worker that finishes the job at once
// clears it after this set, never before.
void hand_over(WindowState& state, const py::dict& job) {
  state.events[contract::kChannelReceipt].attr("set")();
  state.queues[contract::kChannelReceipt].attr("put")(job);
}

void output_receipt(WindowState& state) {
  py::object rows = state.item_table.attr("get")();
  receipt::ReceiptJob job;
  const auto menu_text = py::str(state.template_menu.attr("get")()).cast<std::string>();
  job.template_kind = receipt::template_named_in(menu_text);
  check_font_once(state, job.template_kind);

  ReadRows read = read_rows(rows);
  if (!read.problems.empty()) {
    global("messagebox").attr("showwarning")(kNoticeTitle, receipt::row_problems_notice(kOutputButton, read.problems));
    return;
  }
  py::object options = state.receipt_options.attr("parameters");
  job.buyer = contract::text_from_python(state.buyer_fields.attr("get")(kFieldBuyer), kFieldBuyer);
  job.buyer_tax_id = contract::text_from_python(state.buyer_fields.attr("get")(kFieldBuyerTaxId), kFieldBuyerTaxId);
  job.items = std::move(read.items);
  job.folder = platform_here().output_folder;
  job.show_exempt_stamp = flag_option(options, kOptionExemptStamp);
  job.show_owner_stamp = flag_option(options, kOptionOwnerStamp);
  job.show_date = flag_option(options, kOptionShowDate);
  job.date = {number_option(options, kOptionYear), number_option(options, kOptionMonth),
              number_option(options, kOptionDay)};
  const py::dict job_dict = contract::job_to_python(job);

  if (runs_as_main_program()) {
    py::print(job_dict);
    return;
  }
  if (state.events[contract::kChannelReceipt].attr("is_set")().cast<bool>()) {
    return;  // the worker is busy: the press is dropped
  }
  py::print(job_dict);
  hand_over(state, job_dict);
}

}  // namespace

py::object make_output_command(const SharedState& state) {
  return window_command(state, "button_event_001", &output_receipt);
}

}  // namespace gui
