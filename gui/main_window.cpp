#include "main_window.hpp"

#include "commands.hpp"
#include "guards.hpp"
#include "module_globals.hpp"
#include "platform_here.hpp"
#include "refresh_period.hpp"
#include "window_icon.hpp"
#include "window_texts.hpp"

namespace gui {
namespace {

using namespace pybind11::literals;

// The font and panel colour every window of the program wears, from the one
// place the 收據簿 and 店家資料 windows read them too.
py::object window_look(const char* name) { return py::module_::import("pelicanworks_model.window_look").attr(name); }

py::object ui_font_family() { return window_look("UI_FONT_FAMILY"); }

py::object panel_colour() { return window_look("panel_colour")(); }

py::tuple pair(int first, int second) { return py::make_tuple(first, second); }

py::object ctk(const char* name) { return global("customtkinter").attr(name); }

// Only the icon and the header may fail and let construction go on: their
// error's message is printed.
template <typename Step>
void guarded(Step&& step) {
  run_printing_errors("", std::forward<Step>(step));
}

// The main window, under the program's own X resource class where the desktop
// matches windows to menu entries by it.
py::object program_window() {
  if (!platform_here().names_window_class) {
    return ctk("CTk")();
  }
  return ctk("CTk")("className"_a = window_look("MAIN_WINDOW_CLASS"));
}

// The window, made while fontconfig prefers Traditional Chinese glyph forms,
// by the policy every window of the program follows.
py::object window_with_traditional_chinese_glyphs() {
  return window_look("with_traditional_chinese_glyphs")(py::cpp_function(&program_window));
}

// Theme, window, the words and look of Tk's own dialogs, icon.
void build_window(WindowState& state) {
  ctk("set_appearance_mode")("dark");
  ctk("set_default_color_theme")("blue");
  state.app = window_with_traditional_chinese_glyphs();
  py::object app = state.app;
  global("pelicanworks").attr("install_dialog_language")(app);
  app.attr("title")(kWindowTitle);
  for (int column = 0; column < 3; ++column) {
    app.attr("columnconfigure")(column, "weight"_a = 1);
  }
  app.attr("resizable")(false, false);
  guarded([&] { set_window_icon(app); });
}

// The frames that hold the window's rows, one each (the second row has two).
struct RowFrames {
  py::object header_row, buyer_row, output_row, item_row, total_row;
};

py::object transparent_frame(py::handle master) {
  return ctk("CTkFrame")("master"_a = master, "fg_color"_a = "transparent");
}

// The rows: header across both columns, buyer and output panels side by
// side, then the item table and the total line across both.
RowFrames build_row_frames(py::handle app) {
  RowFrames rows;
  rows.header_row = transparent_frame(app);
  rows.header_row.attr("grid")("row"_a = 0, "column"_a = 0, "columnspan"_a = 2, "padx"_a = pair(10, 5),
                               "pady"_a = pair(10, 5), "sticky"_a = "nsew");
  rows.buyer_row = transparent_frame(app);
  rows.buyer_row.attr("grid")("row"_a = 1, "column"_a = 0, "padx"_a = pair(10, 5), "pady"_a = pair(5, 0),
                              "sticky"_a = "nsew");
  rows.output_row = transparent_frame(app);
  rows.output_row.attr("grid")("row"_a = 1, "column"_a = 1, "padx"_a = pair(0, 10), "pady"_a = pair(5, 0),
                               "sticky"_a = "nsew");
  rows.item_row = transparent_frame(app);
  rows.item_row.attr("grid")("row"_a = 2, "column"_a = 0, "columnspan"_a = 2, "padx"_a = pair(10, 10),
                             "pady"_a = pair(5, 0), "sticky"_a = "ew");
  rows.total_row = transparent_frame(app);
  rows.total_row.attr("grid")("row"_a = 3, "column"_a = 0, "columnspan"_a = 2, "padx"_a = pair(10, 10),
                              "pady"_a = pair(5, 10), "sticky"_a = "ew");
  return rows;
}

// The inner frames, in a list of ten slots: 0 item table, 1 buyer panel,
// 2 output panel, 3 total panel, 4 logos, 5 buyer fields, 6 image buttons;
// 7-9 stay empty lists.
py::list build_inner_frames(const RowFrames& rows) {
  py::list frame;
  for (int slot = 0; slot < 10; ++slot) {
    frame.append(py::list());
  }
  py::object frame_class = ctk("CTkFrame");
  auto panel = [&](py::handle master, int width, int height) {
    py::object made = frame_class(master, "width"_a = width, "height"_a = height);
    made.attr("grid")("row"_a = 0, "column"_a = 0, "sticky"_a = "new");
    return made;
  };
  frame[0] = panel(rows.item_row, 700, 300);
  frame[1] = panel(rows.buyer_row, 395, 100);
  py::object buyer = frame_class(frame[1], "width"_a = 395, "height"_a = 100, "fg_color"_a = "transparent");
  buyer.attr("place")("x"_a = 10, "y"_a = 10);
  frame[5] = buyer;
  frame[2] = panel(rows.output_row, 300, 100);
  frame[3] = panel(rows.total_row, 700, 100);
  for (int slot : {4, 6}) {
    py::object header_part = frame_class(rows.header_row, "height"_a = 10, "fg_color"_a = "transparent");
    header_part.attr("grid")("row"_a = 0, "column"_a = slot == 4 ? 0 : 1, "sticky"_a = "nsew");
    frame[slot] = header_part;
  }
  return frame;
}

py::object image_from_template(const char* file, int width, int height) {
  py::object open = global("Image").attr("open");
  const auto path = template_path(file);
  return ctk("CTkImage")("light_image"_a = open(path), "dark_image"_a = open(path), "size"_a = pair(width, height));
}

py::object header_logo(py::handle parent, py::handle image, int column, int right_pad) {
  py::object logo = ctk("CTkButton")(parent, "image"_a = image, "text"_a = "", "state"_a = "disabled", "width"_a = 50,
                                     "fg_color"_a = "transparent");
  logo.attr("grid")("row"_a = 0, "column"_a = column, "padx"_a = pair(0, right_pad), "sticky"_a = "w");
  return logo;
}

// The header: square logo, text logo, title; stops at the first missing image.
void build_header(py::handle parent) {
  guarded([&] {
    py::object logo_image = image_from_template("logo.png", 50, 50);
    header_logo(parent, logo_image, 0, 5);
    logo_image = image_from_template("logo(僅文字).png", 120, 30);
    header_logo(parent, logo_image, 1, 15);
    py::object font = ctk("CTkFont")("family"_a = ui_font_family(), "size"_a = 20, "weight"_a = "bold");
    py::object title = ctk("CTkLabel")(parent, "text"_a = kWindowTitle, "font"_a = font);
    title.attr("grid")("row"_a = 0, "column"_a = 2, "sticky"_a = "nsew");
  });
}

// Width the total label asks for, in characters. It gets the width of the cell
// that it shares with the stamp boxes (sticky), never that of its text: a long
// refund total would widen the window's columns and push the output button out
// of sight, and past 32767 pixels X refuses the label's pixmap and ends the
// program. A text wider than the cell is cut at its edges.
constexpr int kTotalLabelWidthChars = 1;

// The total line, in a frame over the first total panel.
void build_total_line(WindowState& state, const RowFrames& rows, py::list frame) {
  py::object line = transparent_frame(rows.total_row);
  line.attr("grid")("row"_a = 0, "column"_a = 0, "pady"_a = pair(0, 5));
  frame[3] = line;
  state.total_text = global("tkinter").attr("StringVar")();
  state.total_text.attr("set")(kTotalAtStart);
  py::object font = ctk("CTkFont")("family"_a = ui_font_family(), "size"_a = 30, "weight"_a = "bold");
  py::object label =
      global("tkinter").attr("Label")(line, "textvariable"_a = state.total_text, "bg"_a = panel_colour(),
                                      "fg"_a = "white", "font"_a = font, "width"_a = kTotalLabelWidthChars);
  label.attr("grid")("row"_a = 0, "column"_a = 0, "sticky"_a = "nsew");
}

// The item table and the buyer fields.
void build_tables(WindowState& state, py::list frame) {
  state.item_table = global("Entry_Table")(frame[0]);
  py::object add_column = state.item_table.attr("add_entry_name");
  add_column(kColumnName, 200);
  add_column(kColumnQuantity, 100);
  add_column(kColumnUnitPrice, 100);
  add_column(kColumnTotal, 200, "state"_a = "disabled");
  state.item_table.attr("add_table")(7);

  state.buyer_fields = global("Set_Table")(frame[5]);
  state.buyer_fields.attr("add_entry_name")(kFieldBuyer);
  state.buyer_fields.attr("add_entry_name")(kFieldBuyerTaxId);
}

struct Commands {
  py::object output, open_folder, pick_date, open_web_page;
};

// The commands of the output button and the three image buttons.
Commands define_commands(const SharedState& state) {
  Commands commands;
  commands.output = make_output_command(state);
  commands.open_folder = make_open_folder_command();
  commands.pick_date = make_date_picker_command(state);
  commands.open_web_page = global("try_except_log")(make_web_page_command());
  return commands;
}

// The output button, then the folder, calendar and web-page buttons.
void build_buttons(WindowState& state, const RowFrames& rows, py::list frame, const Commands& commands) {
  py::object add_button = state.buttons.attr("add_button");
  add_button(rows.output_row, "button_name"_a = kOutputButton, "text"_a = kOutputButton,
             "button_event"_a = commands.output, "size"_a = pair(25, 25), "padx"_a = 50, "pady"_a = 10, "sticky"_a = "",
             "width"_a = 140);
  const struct {
    const char* image;
    py::object command;
    int left_pad, right_pad;
  } image_buttons[] = {
      {"資料夾.png", commands.open_folder, 178, 55},
      {"日曆001.png", commands.pick_date, 128, 105},
      {"問號001.png", commands.open_web_page, 78, 155},
  };
  for (const auto& button : image_buttons) {
    add_button(frame[6], "image_path"_a = template_path(button.image), "button_event"_a = button.command,
               "size"_a = pair(25, 25), "padx"_a = pair(button.left_pad, button.right_pad), "row"_a = 0, "column"_a = 0,
               "fg_color"_a = "transparent");
  }
}

// The date switch; its command runs once so the option follows the switch.
void build_date_switch(const SharedState& state, const RowFrames& rows) {
  state->date_switch_value = ctk("StringVar")("value"_a = "on");
  py::object date_switch_command = make_switch_command(state);
  py::object font = ctk("CTkFont")("family"_a = ui_font_family(), "weight"_a = "bold");
  py::object date_switch = ctk("CTkSwitch")(rows.output_row, "text"_a = kDateSwitch, "command"_a = date_switch_command,
                                            "variable"_a = state->date_switch_value, "onvalue"_a = "on",
                                            "offvalue"_a = "off", "bg_color"_a = panel_colour(), "font"_a = font);
  date_switch.attr("grid")("row"_a = 0, "column"_a = 0, "padx"_a = pair(5, 0), "pady"_a = pair(5, 65),
                           "sticky"_a = "w");
  date_switch_command();
}

// The template menu, offering the options record's template list.
void build_template_menu(WindowState& state, py::list frame) {
  py::object font = ctk("CTkFont")("family"_a = ui_font_family(), "size"_a = 13, "weight"_a = "bold");
  state.template_menu =
      ctk("CTkOptionMenu")(frame[6], "font"_a = font, "width"_a = 200, "height"_a = 20, "dynamic_resizing"_a = false,
                           "values"_a = state.receipt_options.attr("parameters")[kOptionTemplates]);
  state.template_menu.attr("grid")("row"_a = 1, "column"_a = 0, "padx"_a = pair(70, 5), "pady"_a = pair(5, 0),
                                   "sticky"_a = "nsew");
}

// The stamp boxes: both share the total line's cell, right of the total text.
void build_stamp_boxes(const SharedState& state, py::list frame) {
  const struct {
    py::object (*make_command)(const SharedState&);
    py::object WindowState::*variable;
    const char* text;
    int top_pad, bottom_pad;
  } boxes[] = {
      {&make_exempt_stamp_command, &WindowState::exempt_stamp_value, kExemptStampBox, 0, 30},
      {&make_owner_stamp_command, &WindowState::owner_stamp_value, kOwnerStampBox, 30, 0},
  };
  for (const auto& box : boxes) {
    py::object command = box.make_command(state);
    // Starts from false, which is neither on- nor off-value: the box is unticked.
    (*state).*box.variable = ctk("StringVar")("value"_a = false);
    py::object checkbox =
        ctk("CTkCheckBox")(frame[3], "text"_a = box.text, "command"_a = command, "variable"_a = (*state).*box.variable,
                           "onvalue"_a = "on", "offvalue"_a = "off", "bg_color"_a = panel_colour());
    checkbox.attr("grid")("row"_a = 0, "column"_a = 0, "padx"_a = pair(550, 5),
                          "pady"_a = pair(box.top_pad, box.bottom_pad));
  }
}

// The refresh, wrapped by the error log and armed one period ahead.
void arm_refresh(WindowState& state, const SharedState& shared) {
  state.refresh = global("try_except_log")(make_refresh(shared));
  state.app.attr("after")(kRefreshPeriodMs, state.refresh);
}

}  // namespace

void build_main_window(const SharedState& state) {
  state->buttons = global("Set_Button")();
  build_window(*state);
  const RowFrames rows = build_row_frames(state->app);
  py::list frame = build_inner_frames(rows);
  build_header(frame[4]);
  build_total_line(*state, rows, frame);
  build_tables(*state, frame);
  const Commands commands = define_commands(state);
  build_buttons(*state, rows, frame, commands);
  state->receipt_options = global("Parameters")();
  build_date_switch(state, rows);
  build_template_menu(*state, frame);
  build_stamp_boxes(state, frame);
  arm_refresh(*state, state);
}

}  // namespace gui
