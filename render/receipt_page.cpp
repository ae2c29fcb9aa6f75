/*
 * Paints one receipt page on a cairo context whose user space is the page in points. The page gets
 * a white fill, then the letterhead, title and date, receipt number, buyer line, item table and
 * stamps, with the cat decoration and the void mark last so that they lie on top. A PagePainter is
 * built for each page and holds references to the shared PageSet, its view and theme, and the
 * caller's warning list. Every text that does not fit goes through note_cut, which stores each
 * distinct warning only once. The table shows the slice of the view's rows that the page's plan
 * names, and only the last page prints the totals.
 */
#include "receipt_page.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "cat_decoration.hpp"
#include "stamps.hpp"

namespace render {
namespace {

// Page frame.
constexpr double kMarginX = 24;
constexpr double kTop = 20;
// The table's lower edge; the paw trail is drawn just below it, at kBottom + 4.
constexpr double kBottom = kPageHeight - 22;

// Header: the seller's letterhead on the left, the title in the middle, the
// receipt number on the right.
constexpr Box kLetterhead = {kMarginX, kTop, 180, 64};
// These boxes start at x = 170 and are kPageWidth - 340 wide, so 170 points are left on each side
// and their centre is the page's centre (170 + 255.28 / 2 = 297.64).
constexpr Box kTitle = {170, kTop, kPageWidth - 340, 32};
constexpr Box kDateLine = {170, kTop + 40, kPageWidth - 340, 18};
// The right edge is kPageWidth - kMarginX, so end-aligned text stops at the right margin.
constexpr Box kNumber = {kPageWidth - kMarginX - 150, kTop + 2, 150, 18};
constexpr Box kPageOf = {kPageWidth - kMarginX - 150, kTop + 20, 150, 14};

// Body: the buyer line and the item table, with the stamps beside them.
constexpr double kTableLeft = kMarginX;
constexpr double kTableWidth = 400;
constexpr double kBuyerTop = 90;
constexpr double kBuyerHeight = 20;
constexpr double kTableTop = 118;
constexpr double kHeaderRow = 20;
constexpr double kTotalRow = 22;
constexpr double kWordsRow = 26;
constexpr double kWordsLabelWidth = 72;
constexpr double kCellPad = 6;
// The side column starts 12 points right of the table and runs to the right margin: 595.28 - 24 -
// 436 = 135.28 points wide.
constexpr double kSideLeft = kTableLeft + kTableWidth + 12;
constexpr double kSideWidth = kPageWidth - kMarginX - kSideLeft;
constexpr Box kExemptStamp = {kSideLeft, kTableTop, kSideWidth, 100};
constexpr double kSealSide = 64;
// Sits 6 points inside the right margin, 126 points below the table top, so there is a 26-point
// gap under the 100-point exempt stamp.
constexpr Box kOwnerSeal = {kPageWidth - kMarginX - kSealSide - 6, kTableTop + 126, kSealSide, kSealSide};
constexpr Box kCat = {kSideLeft, kBottom - 78, kSideWidth, 78};
constexpr Box kPawTrail = {kTableLeft, kBottom + 4, kTableWidth, 14};

// The widths below add up to 172 + 56 + 76 + 96 = 400, which is kTableWidth; the column rules and
// amount_left in table() depend on that sum.
struct Column {
  const char* heading;
  double width;
  Align align;
};
constexpr std::array<Column, 4> kColumns = {{
    {"品名", 172, Align::kStart},
    {"數量", 56, Align::kEnd},
    {"單價", 76, Align::kEnd},
    {"金額", 96, Align::kEnd},
}};

// The largest size of the item text; table() shrinks it when the rows are short.
constexpr double kBodySize = 10.5;

// The 作廢 mark of a voided receipt: a framed word across the middle of the
// page, its reason in a white band under it.
constexpr Box kVoidMark = {0, 0, 300, 120};
constexpr double kVoidMarkSize = 84;
constexpr double kVoidMarkSpacing = 24;
constexpr double kVoidMarkTilt = -0.3;  // radians
constexpr double kVoidFrameLine = 6;
// A 420-point band centred across the page, 92 points below the centre, so that it lies under the
// tilted mark.
constexpr Box kVoidReason = {kPageWidth / 2 - 210, kPageHeight / 2 + 92, 420, 34};

class PagePainter {
 public:
  // The painter keeps only references, so `set` and `cut` must outlive it.
  PagePainter(cairo_t* cr, const PageSet& set, std::size_t index, Warnings& cut)
      : cr_(cr), set_(set), view_(set.view), theme_(set.theme), index_(index), cut_(cut) {}

  // The order sets the stacking: a later step paints over an earlier one where they overlap.
  void paint() {
    cairo_set_source_rgb(cr_, 1, 1, 1);
    cairo_paint(cr_);
    letterhead();
    title_and_date();
    number();
    buyer_line();
    table();
    stamps();
    if (theme_.cat_decoration) {
      draw_sitting_cat(cr_, kCat);
      draw_paw_trail(cr_, kPawTrail);
    }
    if (view_.void_reason) {
      void_mark(*view_.void_reason);
    }
  }

 private:
  // The body and muted styles differ only in colour; the heading style uses the heading font and
  // can add letter spacing.
  TextStyle body(double size) const { return {theme_.body, size, theme_.ink}; }
  TextStyle heading(double size, double spacing = 0) const { return {theme_.heading, size, theme_.ink, spacing}; }
  TextStyle muted(double size) const { return {theme_.body, size, theme_.muted}; }

  // Notes each text that was cut once, although the header repeats on every page.
  void text(std::string_view value, const TextStyle& style, Box box, Align align, Overflow overflow,
            const std::string& what) {
    // draw returns false when the text could not be shown in full, and only then is a warning
    // noted.
    if (!set_.text.draw(cr_, value, style, box, align, overflow)) {
      note_cut(what);
    }
  }
  // Compares the whole Warning, code and message, so the same `what` from a later page, or from
  // another pass that uses the same list, is not added again.
  void note_cut(const std::string& what) {
    Warning note{warning_code::kTextCut, what + " is too long to print in full"};
    if (std::find(cut_.begin(), cut_.end(), note) == cut_.end()) {
      cut_.push_back(std::move(note));
    }
  }
  // For fixed headings and labels: draw's result is ignored here, so no cut warning is raised.
  void label(std::string_view value, const TextStyle& style, Box box, Align align = Align::kStart) {
    set_.text.draw(cr_, value, style, box, align);
  }

  void line(double x0, double y0, double x1, double y1, double width, const Rgb& colour) {
    cairo_set_source_rgb(cr_, colour.r, colour.g, colour.b);
    cairo_set_line_width(cr_, width);
    cairo_move_to(cr_, x0, y0);
    cairo_line_to(cr_, x1, y1);
    cairo_stroke(cr_);
  }

  // After the name, y moves down 22 points, and by 23 more only when there is an address, so with
  // no address the contact line moves up into its place.
  void letterhead() {
    const SellerDetails& seller = view_.seller;
    const Box& b = kLetterhead;
    double y = b.y;
    text(seller.name, heading(13), {b.x, y, b.width, 20}, Align::kStart, Overflow::kEllipsize, "seller's name");
    y += 22;
    if (!seller.address.empty()) {
      text(seller.address, muted(8), {b.x, y, b.width, 22}, Align::kStart, Overflow::kWrap, "seller's address");
      y += 23;
    }
    // Gives "電話 phone", then the number label and the shop number, with a full-width space between
    // them only when both are present; when both are empty an empty text is drawn.
    std::string contact;
    if (!seller.phone.empty()) {
      contact = "電話 " + seller.phone;
    }
    if (!seller.shop_number.empty()) {
      contact += (contact.empty() ? "" : "　") + view_.seller_number_label + " " + seller.shop_number;
    }
    text(contact, muted(8), {b.x, y, b.width, 11}, Align::kStart, Overflow::kWrap, "seller's phone and number");
  }

  void title_and_date() {
    const TextStyle title = heading(22, 6);
    label("免用統一發票收據", title, kTitle, Align::kCenter);
    // The rules run 10 points past each end of the measured title, so their length follows the
    // title's real width.
    const double half = set_.text.width("免用統一發票收據", title) / 2 + 10;
    const double centre = kTitle.x + kTitle.width / 2;
    const double rule_y = kTitle.y + kTitle.height + 2;
    line(centre - half, rule_y, centre + half, rule_y, 1.2, theme_.rule);
    line(centre - half, rule_y + 2.6, centre + half, rule_y + 2.6, 0.5, theme_.rule);

    if (view_.date) {
      label(*view_.date, body(11), kDateLine, Align::kCenter);
      return;
    }
    // An empty date line to write on: 中華民國 ___ 年 __ 月 __ 日.
    const TextStyle style = body(11);
    // Each word is paired with the blank that follows it; 日 has a gap of 0, so no blank is drawn
    // after it.
    constexpr std::array<std::pair<const char*, double>, 4> kParts = {
        {{"中華民國", 40}, {"年", 28}, {"月", 28}, {"日", 0}}};
    // The first pass measures the whole line so that it can be centred in kDateLine; the second
    // pass places each word at its running x.
    double total = 0;
    for (const auto& [word, gap] : kParts) {
      total += set_.text.width(word, style) + gap;
    }
    double x = kDateLine.x + (kDateLine.width - total) / 2;
    for (const auto& [word, gap] : kParts) {
      const double width = set_.text.width(word, style);
      label(word, style, {x, kDateLine.y, width, kDateLine.height});
      x += width;
      if (gap > 0) {
        // Each blank is inset 4 points at both ends and drawn 1 point above the bottom of the box,
        // like a writing line.
        line(x + 4, kDateLine.y + kDateLine.height - 1, x + gap - 4, kDateLine.y + kDateLine.height - 1, 0.5,
             theme_.rule);
        x += gap;
      }
    }
  }

  void number() {
    text("No. " + view_.number, body(12), kNumber, Align::kEnd, Overflow::kEllipsize, "receipt number");
    // The counter appears only on receipts of more than one page; index_ counts from zero, so with
    // index_ 1 of 3 pages it reads 第 2 頁，共 3 頁.
    if (set_.pages.size() > 1) {
      label("第 " + std::to_string(index_ + 1) + " 頁，共 " + std::to_string(set_.pages.size()) + " 頁", muted(8.5),
            kPageOf, Align::kEnd);
    }
  }

  // The name box is the measured name plus 6 points; the value starts 2 points after it and is 4
  // points narrower than what remains, and the underline runs from the end of the name to the end
  // of the field.
  void field(const char* name, const std::string& value, double x, double width, const std::string& what) {
    const TextStyle name_style = heading(10);
    const double name_width = set_.text.width(name, name_style) + 6;
    label(name, name_style, {x, kBuyerTop, name_width, kBuyerHeight});
    text(value, body(11), {x + name_width + 2, kBuyerTop, width - name_width - 4, kBuyerHeight}, Align::kStart,
         Overflow::kEllipsize, what);
    line(x + name_width, kBuyerTop + kBuyerHeight, x + width, kBuyerTop + kBuyerHeight, 0.6, theme_.rule);
  }

  void buyer_line() {
    field("買受人", view_.buyer, kTableLeft, 250, "buyer's name");
    // Starts 262 points in (the 250-point buyer field plus a 12-point gap) and takes the remaining
    // 138 points of the table width.
    field("統一編號", view_.buyer_tax_id, kTableLeft + 262, kTableWidth - 262, "buyer's 統一編號");
  }

  void table() {
    const PagePlan& plan = set_.pages[index_];
    const bool last_page = index_ + 1 == set_.pages.size();
    const double rows_top = kTableTop + kHeaderRow;
    // The rows share the height between the header and the total and words rows, split evenly by
    // plan.slots and not by the number of rows filled: 397.53 - 138 - 22 - 26 = 211.53 points, so
    // 10 slots give rows of about 21.15 points.
    const double rows_height = kBottom - rows_top - kTotalRow - kWordsRow;
    const double row_height = rows_height / static_cast<double>(plan.slots);
    const double total_top = rows_top + rows_height;
    const double words_top = total_top + kTotalRow;

    cairo_set_source_rgb(cr_, theme_.header_fill.r, theme_.header_fill.g, theme_.header_fill.b);
    cairo_rectangle(cr_, kTableLeft, kTableTop, kTableWidth, kHeaderRow);
    cairo_fill(cr_);

    double x = kTableLeft;
    for (const Column& column : kColumns) {
      label(column.heading, heading(10, 8), {x, kTableTop, column.width, kHeaderRow}, Align::kCenter);
      x += column.width;
    }

    // The text is at most 62% of the row height: rows of 21.15 points keep 10.5, and 20 slots
    // (10.58-point rows) give about 6.56.
    const double size = std::min(kBodySize, row_height * 0.62);
    // Starts at slot 1 because the first boundary is the header rule and the last one is the total
    // rule, both drawn below.
    for (std::size_t slot = 1; slot < plan.slots; ++slot) {
      const double y = rows_top + row_height * static_cast<double>(slot);
      line(kTableLeft, y, kTableLeft + kTableWidth, y, 0.3, theme_.rule);
    }
    for (std::size_t i = 0; i < plan.row_count; ++i) {
      // Indexes the whole receipt's rows, so warnings number the items from 1 across all pages.
      const std::size_t row_index = plan.first_row + i;
      const ItemRowView& row = view_.rows[row_index];
      const std::string what = "item " + std::to_string(row_index + 1) + " ";
      const double y = rows_top + row_height * static_cast<double>(i);
      const std::array<std::pair<const std::string*, const char*>, 4> cells = {
          {{&row.name, "name"}, {&row.quantity, "quantity"}, {&row.unit_price, "unit price"}, {&row.amount, "amount"}}};
      double cell_x = kTableLeft;
      for (std::size_t c = 0; c < kColumns.size(); ++c) {
        const Column& column = kColumns[c];
        text(*cells[c].first, body(size), {cell_x + kCellPad, y, column.width - 2 * kCellPad, row_height}, column.align,
             c == 0 ? Overflow::kTwoLines : Overflow::kWrap, what + cells[c].second);
        cell_x += column.width;
      }
    }

    // The x where the amount column starts: 24 + 400 - 96 = 328.
    const double amount_left = kTableLeft + kTableWidth - kColumns.back().width;
    // Totals appear only on the last page; earlier pages print 接下頁 in the total row and leave the
    // words row empty.
    if (last_page) {
      label("合計", heading(10.5, 8), {kTableLeft, total_top, amount_left - kTableLeft - kCellPad, kTotalRow},
            Align::kEnd);
      text(view_.total_digits, heading(11),
           {amount_left + kCellPad, total_top, kColumns.back().width - 2 * kCellPad, kTotalRow}, Align::kEnd,
           Overflow::kWrap, "total");
      label("總計金額", heading(9.5, 2), {kTableLeft, words_top, kWordsLabelWidth, kWordsRow}, Align::kCenter);
      text(view_.total_words, body(12),
           {kTableLeft + kWordsLabelWidth + kCellPad, words_top + 1, kTableWidth - kWordsLabelWidth - 2 * kCellPad,
            kWordsRow - 2},
           Align::kStart, Overflow::kWrap, "total in words");
    } else {
      label("接下頁", muted(9.5), {kTableLeft, total_top, kTableWidth - kCellPad, kTotalRow}, Align::kEnd);
    }

    // Frame and column lines over the cells.
    line(kTableLeft, kTableTop + kHeaderRow, kTableLeft + kTableWidth, kTableTop + kHeaderRow, 0.8, theme_.rule);
    line(kTableLeft, total_top, kTableLeft + kTableWidth, total_top, 0.8, theme_.rule);
    line(kTableLeft, words_top, kTableLeft + kTableWidth, words_top, 0.5, theme_.rule);
    x = kTableLeft;
    for (std::size_t c = 0; c + 1 < kColumns.size(); ++c) {
      x += kColumns[c].width;
      // Only the rule before the amount column (c = 2) goes down to words_top, which splits the
      // total row; the other column rules stop at total_top.
      const double bottom = c + 2 == kColumns.size() ? words_top : total_top;
      line(x, kTableTop, x, bottom, 0.5, theme_.rule);
    }
    line(kTableLeft + kWordsLabelWidth, words_top, kTableLeft + kWordsLabelWidth, kBottom, 0.5, theme_.rule);
    cairo_set_source_rgb(cr_, theme_.rule.r, theme_.rule.g, theme_.rule.b);
    cairo_set_line_width(cr_, 1.2);
    cairo_rectangle(cr_, kTableLeft, kTableTop, kTableWidth, kBottom - kTableTop);
    cairo_stroke(cr_);
  }

  // A loaded stamp image takes the place of the drawn stamp; the drawn exempt stamp reports a cut,
  // while draw_owner_seal's result is not checked.
  void stamps() {
    if (view_.show_exempt_stamp) {
      if (set_.images.exempt) {
        draw_stamp_image(cr_, set_.images.exempt.get(), kExemptStamp);
      } else {
        if (!draw_exempt_stamp(cr_, set_.text, theme_, view_.seller, view_.seller_number_label, kExemptStamp)) {
          note_cut("the shop's details in the 免用統一發票專用章");
        }
      }
    }
    if (view_.show_owner_stamp) {
      if (set_.images.owner) {
        draw_stamp_image(cr_, set_.images.owner.get(), kOwnerSeal);
      } else {
        draw_owner_seal(cr_, set_.text, theme_, view_.seller.owner, kOwnerSeal);
      }
    }
  }

  // Over everything else, so that no one can take the page for a valid receipt.
  void void_mark(const std::string& reason) {
    const TextStyle mark{theme_.heading, kVoidMarkSize, kStampRed, kVoidMarkSpacing};
    cairo_save(cr_);
    // Moves to the page centre, tilts by kVoidMarkTilt, then shifts back by half the mark, so the
    // frame's centre lands on the page centre.
    cairo_translate(cr_, kPageWidth / 2, kPageHeight / 2);
    cairo_rotate(cr_, kVoidMarkTilt);
    cairo_translate(cr_, -kVoidMark.width / 2, -kVoidMark.height / 2);
    const Box frame{0, 0, kVoidMark.width, kVoidMark.height};
    cairo_set_source_rgb(cr_, kStampRed.r, kStampRed.g, kStampRed.b);
    cairo_set_line_width(cr_, kVoidFrameLine);
    cairo_rectangle(cr_, frame.x, frame.y, frame.width, frame.height);
    cairo_stroke(cr_);
    set_.text.draw(cr_, "作廢", mark, frame, Align::kCenter);
    // The reason band is drawn after the restore, so it stays upright in page space; fill_preserve
    // keeps the rectangle so it can be outlined in red.
    cairo_restore(cr_);
    cairo_set_source_rgb(cr_, 1, 1, 1);
    cairo_rectangle(cr_, kVoidReason.x, kVoidReason.y, kVoidReason.width, kVoidReason.height);
    cairo_fill_preserve(cr_);
    cairo_set_source_rgb(cr_, kStampRed.r, kStampRed.g, kStampRed.b);
    cairo_set_line_width(cr_, 1);
    cairo_stroke(cr_);
    if (!set_.text.draw(cr_, "作廢原因：" + reason, {theme_.body, kBodySize, kStampRed}, kVoidReason, Align::kCenter,
                        Overflow::kWrap)) {
      note_cut("the reason of the 作廢 mark");
    }
  }

  cairo_t* cr_;
  const PageSet& set_;
  const ReceiptView& view_;
  const Theme& theme_;
  std::size_t index_;
  Warnings& cut_;
};

}  // namespace

// A new painter is made for each call and lasts only for this page.
void draw_receipt_page(cairo_t* cr, const PageSet& set, std::size_t index, Warnings& cut) {
  PagePainter(cr, set, index, cut).paint();
}

}  // namespace render
