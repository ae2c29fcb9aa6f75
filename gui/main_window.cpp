#include "main_window.hpp"

#include "commands.hpp"
#include "guards.hpp"
#include "module_globals.hpp"
#include "platform_here.hpp"
#include "receipt/texts.hpp"
#include "refresh_period.hpp"
#include "window_icon.hpp"

namespace gui {
namespace {

using namespace pybind11::literals;

constexpr const char* kPanelColour = "#2b2b2b";
constexpr const char* kUiFontFamily = "Microsoft JhengHei";

py::tuple pair(int first, int second) { return py::make_tuple(first, second); }

py::object ctk(const char* name) { return global("customtkinter").attr(name); }

// Only the icon and the header may fail and let construction go on: their
// error's message is printed.
template <typename Step>
void guarded(Step&& step) {
  run_printing_errors("", std::forward<Step>(step));
}

// Must happen before Tk loads its first font; a language the user set wins.
void prefer_traditional_chinese_glyphs() {
  const auto language = platform_here().glyph_language;
  if (!language.empty()) {
    global("os").attr("environ").attr("setdefault")("FC_LANG", language);
  }
}

// Steps 2-4: theme, window, icon.
void build_window(WindowState& state) {
  prefer_traditional_chinese_glyphs();
  ctk("set_appearance_mode")("dark");
  ctk("set_default_color_theme")("blue");
  state.app = ctk("CTk")();
  py::object app = state.app;
  app.attr("title")(receipt::kWindowTitle);
  for (int column = 0; column < 3; ++column) {
    app.attr("columnconfigure")(column, "weight"_a = 1);
  }
  app.attr("resizable")(false, false);
  guarded([&] { set_window_icon(app); });
}

struct RowFrames {
  py::object FF, AA, BB, DD, EE;
};

py::object transparent_frame(py::handle master) {
  return ctk("CTkFrame")("master"_a = master, "fg_color"_a = "transparent");
}

// Step 5.
RowFrames build_row_frames(py::handle app) {
  RowFrames rows;
  rows.FF = transparent_frame(app);
  rows.FF.attr("grid")("row"_a = 0, "column"_a = 0, "columnspan"_a = 2, "padx"_a = pair(10, 5), "pady"_a = pair(10, 5),
                       "sticky"_a = "nsew");
  rows.AA = transparent_frame(app);
  rows.AA.attr("grid")("row"_a = 1, "column"_a = 0, "padx"_a = pair(10, 5), "pady"_a = pair(5, 0), "sticky"_a = "nsew");
  rows.BB = transparent_frame(app);
  rows.BB.attr("grid")("row"_a = 1, "column"_a = 1, "padx"_a = pair(0, 10), "pady"_a = pair(5, 0), "sticky"_a = "nsew");
  rows.DD = transparent_frame(app);
  rows.DD.attr("grid")("row"_a = 2, "column"_a = 0, "columnspan"_a = 2, "padx"_a = pair(10, 10), "pady"_a = pair(5, 0),
                       "sticky"_a = "ew");
  rows.EE = transparent_frame(app);
  rows.EE.attr("grid")("row"_a = 3, "column"_a = 0, "columnspan"_a = 2, "padx"_a = pair(10, 10), "pady"_a = pair(5, 10),
                       "sticky"_a = "ew");
  return rows;
}

// Step 6: ten slots, 0-6 filled; 7-9 stay empty lists.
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
  frame[0] = panel(rows.DD, 700, 300);
  frame[1] = panel(rows.AA, 395, 100);
  py::object buyer = frame_class(frame[1], "width"_a = 395, "height"_a = 100, "fg_color"_a = "transparent");
  buyer.attr("place")("x"_a = 10, "y"_a = 10);
  frame[5] = buyer;
  frame[2] = panel(rows.BB, 300, 100);
  frame[3] = panel(rows.EE, 700, 100);
  for (int slot : {4, 6}) {
    py::object header_part = frame_class(rows.FF, "height"_a = 10, "fg_color"_a = "transparent");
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

// Step 7: square logo, text logo, title; stops at the first missing image.
void build_header(py::handle parent) {
  guarded([&] {
    py::object my_image = image_from_template("logo.png", 50, 50);
    header_logo(parent, my_image, 0, 5);
    my_image = image_from_template("logo(僅文字).png", 120, 30);
    header_logo(parent, my_image, 1, 15);
    py::object font = ctk("CTkFont")("family"_a = kUiFontFamily, "size"_a = 20, "weight"_a = "bold");
    py::object title = ctk("CTkLabel")(parent, "text"_a = receipt::kWindowTitle, "font"_a = font);
    title.attr("grid")("row"_a = 0, "column"_a = 2, "sticky"_a = "nsew");
  });
}

// Width the total label asks for, in characters. It gets the width of the cell
// that it shares with the stamp boxes (sticky), never that of its text: a long
// refund total would widen the window's columns and push the output button out
// of sight, and past 32767 pixels X refuses the label's pixmap and ends the
// program. A text wider than the cell is cut at its edges.
constexpr int kTotalLabelWidthChars = 1;

// Step 8: the total line over the first slot-3 panel.
void build_total_line(WindowState& state, const RowFrames& rows, py::list frame) {
  py::object line = transparent_frame(rows.EE);
  line.attr("grid")("row"_a = 0, "column"_a = 0, "pady"_a = pair(0, 5));
  frame[3] = line;
  state.mylabel_time_text = global("tkinter").attr("StringVar")();
  state.mylabel_time_text.attr("set")(receipt::kTotalAtStart);
  py::object font = ctk("CTkFont")("family"_a = kUiFontFamily, "size"_a = 30, "weight"_a = "bold");
  py::object label =
      global("tkinter").attr("Label")(line, "textvariable"_a = state.mylabel_time_text, "bg"_a = kPanelColour,
                                      "fg"_a = "white", "font"_a = font, "width"_a = kTotalLabelWidthChars);
  label.attr("grid")("row"_a = 0, "column"_a = 0, "sticky"_a = "nsew");
}

// Steps 9 and 10.
void build_tables(WindowState& state, py::list frame) {
  state.entry_table = global("Entry_Table")(frame[0]);
  py::object add_column = state.entry_table.attr("add_entry_name");
  add_column(receipt::kColumnName, 200);
  add_column(receipt::kColumnQuantity, 100);
  add_column(receipt::kColumnUnitPrice, 100);
  add_column(receipt::kColumnTotal, 200, "state"_a = "disabled");
  state.entry_table.attr("add_table")(7);

  state.set_table = global("Set_Table")(frame[5]);
  state.set_table.attr("add_entry_name")(receipt::kFieldBuyer);
  state.set_table.attr("add_entry_name")(receipt::kFieldTaxNumber);
}

struct Commands {
  py::object button_event_001, button_event_003, button_event_004, button_event_005;
};

// Step 11.
Commands define_commands(const SharedState& state) {
  Commands commands;
  commands.button_event_001 = make_output_command(state);
  commands.button_event_003 = make_open_folder_command();
  commands.button_event_004 = make_date_picker_command(state);
  commands.button_event_005 = global("try_except_log")(make_web_page_command());
  return commands;
}

// Steps 12 and 13.
void build_buttons(WindowState& state, const RowFrames& rows, py::list frame, const Commands& commands) {
  py::object add_button = state.set_button.attr("add_button");
  add_button(rows.BB, "button_name"_a = receipt::kOutputButton, "text"_a = receipt::kOutputButton,
             "button_event"_a = commands.button_event_001, "size"_a = pair(25, 25), "padx"_a = 50, "pady"_a = 10,
             "sticky"_a = "", "width"_a = 140);
  const struct {
    const char* image;
    py::object command;
    int left_pad, right_pad;
  } image_buttons[] = {
      {"資料夾.png", commands.button_event_003, 178, 55},
      {"日曆001.png", commands.button_event_004, 128, 105},
      {"問號001.png", commands.button_event_005, 78, 155},
  };
  for (const auto& button : image_buttons) {
    add_button(frame[6], "image_path"_a = template_path(button.image), "button_event"_a = button.command,
               "size"_a = pair(25, 25), "padx"_a = pair(button.left_pad, button.right_pad), "row"_a = 0, "column"_a = 0,
               "fg_color"_a = "transparent");
  }
}

// Step 15.
void build_date_switch(const SharedState& state, const RowFrames& rows) {
  state->switch_var_001 = ctk("StringVar")("value"_a = "on");
  py::object switch_event_001 = make_switch_command(state);
  py::object font = ctk("CTkFont")("family"_a = kUiFontFamily, "weight"_a = "bold");
  py::object switch_1 = ctk("CTkSwitch")(rows.BB, "text"_a = receipt::kDateSwitch, "command"_a = switch_event_001,
                                         "variable"_a = state->switch_var_001, "onvalue"_a = "on", "offvalue"_a = "off",
                                         "bg_color"_a = kPanelColour, "font"_a = font);
  switch_1.attr("grid")("row"_a = 0, "column"_a = 0, "padx"_a = pair(5, 0), "pady"_a = pair(5, 65), "sticky"_a = "w");
  switch_event_001();
}

// Step 16.
void build_template_menu(WindowState& state, py::list frame) {
  py::object font = ctk("CTkFont")("family"_a = kUiFontFamily, "size"_a = 13, "weight"_a = "bold");
  state.optionmenu_001 =
      ctk("CTkOptionMenu")(frame[6], "font"_a = font, "width"_a = 200, "height"_a = 20, "dynamic_resizing"_a = false,
                           "values"_a = state.PP.attr("parameters")[receipt::kOptionTemplates]);
  state.optionmenu_001.attr("grid")("row"_a = 1, "column"_a = 0, "padx"_a = pair(70, 5), "pady"_a = pair(5, 0),
                                    "sticky"_a = "nsew");
}

// Step 17: both boxes share the total line's cell, right of the total text.
void build_stamp_boxes(const SharedState& state, py::list frame) {
  const struct {
    py::object (*make_command)(const SharedState&);
    py::object WindowState::*variable;
    const char* text;
    int top_pad, bottom_pad;
  } boxes[] = {
      {&make_exempt_stamp_command, &WindowState::check_var_1, receipt::kExemptStampBox, 0, 30},
      {&make_owner_stamp_command, &WindowState::check_var_2, receipt::kOwnerStampBox, 30, 0},
  };
  for (const auto& box : boxes) {
    py::object command = box.make_command(state);
    // Starts from false, which is neither on- nor off-value: the box is unticked.
    (*state).*box.variable = ctk("StringVar")("value"_a = false);
    py::object checkbox =
        ctk("CTkCheckBox")(frame[3], "text"_a = box.text, "command"_a = command, "variable"_a = (*state).*box.variable,
                           "onvalue"_a = "on", "offvalue"_a = "off", "bg_color"_a = kPanelColour);
    checkbox.attr("grid")("row"_a = 0, "column"_a = 0, "padx"_a = pair(550, 5),
                          "pady"_a = pair(box.top_pad, box.bottom_pad));
  }
}

// Step 18.
void arm_refresh(WindowState& state, const SharedState& shared) {
  state.aa = global("try_except_log")(make_refresh(shared));
  state.app.attr("after")(kRefreshPeriodMs, state.aa);
}

}  // namespace

void build_main_window(const SharedState& state) {
  state->set_button = global("Set_Button")();
  build_window(*state);
  const RowFrames rows = build_row_frames(state->app);
  py::list frame = build_inner_frames(rows);
  build_header(frame[4]);
  build_total_line(*state, rows, frame);
  build_tables(*state, frame);
  const Commands commands = define_commands(state);
  build_buttons(*state, rows, frame, commands);
  state->PP = global("Parameters")();
  build_date_switch(state, rows);
  build_template_menu(*state, frame);
  build_stamp_boxes(state, frame);
  arm_refresh(*state, state);
}

}  // namespace gui
