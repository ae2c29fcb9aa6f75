// aa: the window's heartbeat. Every run shows the grand total, animates the
// output button while the worker is busy, carries the picked date into the
// options, refreshes the line totals and schedules the next run.

#include <optional>
#include <string>
#include <vector>

#include "commands.hpp"
#include "entry_table.hpp"
#include "guards.hpp"
#include "module_globals.hpp"
#include "python_text.hpp"
#include "receipt/amounts.hpp"
#include "receipt/texts.hpp"
#include "receipt_date_button.hpp"
#include "refresh_period.hpp"

namespace gui {
namespace {

using namespace pybind11::literals;

struct ItemColumns {
  py::object quantities;
  py::object unit_prices;
};

// The quantity and unit-price texts, read once per run; nothing when the table cannot be read.
std::optional<ItemColumns> read_item_columns(WindowState& state) {
  std::optional<ItemColumns> columns;
  run_guarded([&] {
    py::object rows = state.item_table.attr("get")();
    columns = ItemColumns{rows[py::int_(1)], rows[py::int_(2)]};
  });
  return columns;
}

// The total line's text; a table that cannot be read means an input error.
std::string total_line(const std::optional<ItemColumns>& columns) {
  std::string text = receipt::kTotalInputError;
  if (!columns) {
    return text;
  }
  run_guarded([&] {
    const py::ssize_t row_count = py::len(columns->quantities);
    std::vector<receipt::AmountTexts> amounts;
    amounts.reserve(static_cast<std::size_t>(row_count));
    for (py::ssize_t row = 0; row < row_count; ++row) {
      py::int_ index(row);
      // The views point into the str objects, which the columns keep alive.
      const auto quantity = utf8_of(columns->quantities[index]);
      const auto unit_price = utf8_of(columns->unit_prices[index]);
      if (!quantity || !unit_price) {
        return;
      }
      amounts.push_back({*quantity, *unit_price});
    }
    text = receipt::total_line_text(amounts);
  });
  return text;
}

// Writing a Tk variable redraws its label even for the same text; skip that.
void show_if_changed(py::handle variable, const std::string& text) {
  if (variable.attr("get")().cast<std::string>() != text) {
    variable.attr("set")(text);
  }
}

void show_progress(WindowState& state) {
  run_guarded([&] {
    // One read: with two, a flag the worker changed in between left the button as it was.
    if (state.events[receipt::kChannelReceipt].attr("is_set")().cast<bool>()) {
      const auto current = py::str(state.buttons.attr("cget")(receipt::kOutputButton, "text")).cast<std::string>();
      state.buttons.attr("configure")(receipt::kOutputButton, "text"_a = receipt::next_progress_text(current));
    } else {
      state.buttons.attr("configure")(receipt::kOutputButton, "text"_a = receipt::kOutputButton);
    }
  });
}

void carry_picked_date(WindowState& state) {
  run_guarded([&] {
    if (!has_global("calendar")) {
      return;  // no date picker opened yet
    }
    py::object calendar = global("calendar");
    py::object day = calendar.attr("get_day")();
    py::object options = state.receipt_options.attr("parameters");
    for (const char* key : {receipt::kOptionYear, receipt::kOptionMonth, receipt::kOptionDay}) {
      options[key] = day[key];
    }
    py::object button = receipt_date_button(calendar, options);
    // Re-colouring a button redraws it; only do it when the colour differs.
    if (button.attr("cget")("fg_color").not_equal(py::str(receipt::kPickedDayColour))) {
      button.attr("configure")("fg_color"_a = receipt::kPickedDayColour);
    }
  });
}

void refresh(WindowState& state) {
  const auto columns = read_item_columns(state);
  const std::string total = total_line(columns);
  run_guarded([&] { show_if_changed(state.total_text, total); });
  show_progress(state);
  carry_picked_date(state);
  py::list line_totals;
  run_guarded([&] {
    if (columns) {
      line_totals = line_total_texts(columns->quantities, columns->unit_prices);
    }
  });
  state.item_table.attr("show_in_read_only_columns")(line_totals);
  state.app.attr("after")(kRefreshPeriodMs, state.refresh);
}

}  // namespace

py::object make_refresh(const SharedState& state) { return window_command(state, "aa", &refresh); }

}  // namespace gui
