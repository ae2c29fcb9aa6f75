// The window's refresh, every half second: shows the grand total, animates the
// output button while the worker is busy, carries the picked date into the
// options, refreshes the line totals and schedules the next run. Each step
// keeps an ordinary error to itself (logged once), so that one broken part
// leaves the others and the next runs going.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "channels.hpp"
#include "commands.hpp"
#include "entry_table.hpp"
#include "module_globals.hpp"
#include "progress_text.hpp"
#include "python_values.hpp"
#include "receipt/amounts.hpp"
#include "receipt_date_button.hpp"
#include "refresh_period.hpp"
#include "window_texts.hpp"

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
  state.refresh_errors.run("read the item table", [&] {
    py::object rows = state.item_table.attr("get")();
    columns = ItemColumns{rows[py::int_(1)], rows[py::int_(2)]};
  });
  return columns;
}

// The total line's text; a table that cannot be read means an input error.
std::string total_line(WindowState& state, const std::optional<ItemColumns>& columns) {
  std::string text = receipt::kTotalInputError;
  if (!columns) {
    return text;
  }
  state.refresh_errors.run("add up the total", [&] {
    const py::ssize_t row_count = py::len(columns->quantities);
    std::vector<std::pair<std::string, std::string>> typed;
    for (py::ssize_t row = 0; row < row_count; ++row) {
      py::int_ index(row);
      auto quantity = contract::utf8_if_text(columns->quantities[index]);
      auto unit_price = contract::utf8_if_text(columns->unit_prices[index]);
      if (!quantity || !unit_price) {
        return;
      }
      typed.emplace_back(std::move(*quantity), std::move(*unit_price));
    }
    std::vector<receipt::AmountTexts> amounts;
    for (const auto& [quantity, unit_price] : typed) {
      amounts.push_back({quantity, unit_price});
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
  if (runs_as_main_program()) {
    return;  // run alone, the placeholders stand for no worker whose work to show
  }
  // One read: with two, a flag the worker changed in between left the button as it was.
  if (state.events[contract::kChannelReceipt].attr("is_set")().cast<bool>()) {
    const auto current = py::str(state.buttons.attr("cget")(kOutputButton, "text")).cast<std::string>();
    state.buttons.attr("configure")(kOutputButton, "text"_a = next_progress_text(current));
  } else {
    state.buttons.attr("configure")(kOutputButton, "text"_a = kOutputButton);
  }
}

void carry_picked_date(WindowState& state) {
  if (!has_global("calendar")) {
    return;  // no date picker opened yet
  }
  py::object calendar = global("calendar");
  py::object day = calendar.attr("picked_day")();
  if (day.is_none()) {
    return;  // nothing picked in it yet
  }
  py::object options = state.receipt_options.attr("parameters");
  for (const char* key : {kOptionYear, kOptionMonth, kOptionDay}) {
    options[key] = day[key];
  }
  py::object button = receipt_date_button(calendar, options);
  if (button.is_none()) {
    return;  // turned to another month since the pick
  }
  // Re-colouring a button redraws it; only do it when the colour differs.
  const py::object colour = picked_day_colour();
  if (button.attr("cget")("fg_color").not_equal(colour)) {
    button.attr("configure")("fg_color"_a = colour);
  }
}

void refresh(WindowState& state) {
  const auto columns = read_item_columns(state);
  const std::string total = total_line(state, columns);
  state.refresh_errors.run("show the total", [&] { show_if_changed(state.total_text, total); });
  state.refresh_errors.run("animate the output button", [&] { show_progress(state); });
  state.refresh_errors.run("carry the picked date", [&] { carry_picked_date(state); });
  py::list line_totals;
  state.refresh_errors.run("work out the line totals", [&] {
    if (columns) {
      line_totals = line_total_texts(columns->quantities, columns->unit_prices);
    }
  });
  state.item_table.attr("show_in_read_only_columns")(line_totals);
  state.app.attr("after")(kRefreshPeriodMs, state.refresh);
}

}  // namespace

// Named "aa" for Python, as the window's refresh has always been.
py::object make_refresh(const SharedState& state) { return window_command(state, "aa", &refresh); }

}  // namespace gui
