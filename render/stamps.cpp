/*
 * Draws the receipt's red stamps with cairo: a framed exempt stamp of the seller's details, a
 * square seal of the owner's name, or the shop's own image scaled into the stamp's box. Each
 * drawing saves the cairo state, tilts about its box's centre and restores the state afterwards,
 * so the rotation and red source do not reach later drawing.
 */
#include "stamps.hpp"

#include <glib.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace render {
namespace {

// A pressed stamp never sits quite straight.
constexpr double kStampTilt = -0.02;  // radians

// The characters of a seal: up to four fill a 2 × 2 grid, so a three-character
// name takes 印 as its fourth.
constexpr std::string_view kSealSuffix = "印";

// Rotates about the box's centre: move it to the origin, rotate, move back, so the stamp turns in
// place instead of swinging across the page.
void with_tilt(cairo_t* cr, const Box& box, double angle) {
  cairo_translate(cr, box.x + box.width / 2, box.y + box.height / 2);
  cairo_rotate(cr, angle);
  cairo_translate(cr, -(box.x + box.width / 2), -(box.y + box.height / 2));
}

void set_red(cairo_t* cr) { cairo_set_source_rgb(cr, kStampRed.r, kStampRed.g, kStampRed.b); }

std::vector<std::string> characters_of(const std::string& text) {
  std::vector<std::string> characters;
  // Invalid UTF-8 yields no characters, so the seal is drawn as an empty frame (count 0 gives one
  // 1×1 cell and no text).
  if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
    return characters;
  }
  const char* end = text.data() + text.size();
  for (const char* p = text.data(); p < end;) {
    const char* next = g_utf8_next_char(p);
    characters.emplace_back(p, next);
    p = next;
  }
  return characters;
}

}  // namespace

bool draw_exempt_stamp(cairo_t* cr, const TextPainter& text, const Theme& theme, const SellerDetails& seller,
                       const std::string& number_label, Box box) {
  cairo_save(cr);
  with_tilt(cr, box, kStampTilt);
  set_red(cr);
  cairo_set_line_width(cr, 1.6);
  cairo_rectangle(cr, box.x, box.y, box.width, box.height);
  cairo_stroke(cr);
  constexpr double kInset = 2.6;
  cairo_set_line_width(cr, 0.6);
  cairo_rectangle(cr, box.x + kInset, box.y + kInset, box.width - 2 * kInset, box.height - 2 * kInset);
  cairo_stroke(cr);

  constexpr double kPad = 6;
  const double x = box.x + kPad;
  const double width = box.width - 2 * kPad;
  double y = box.y + 5;
  text.draw(cr, "免用統一發票專用章", {theme.heading, 9.2, kStampRed, 0.8}, {x, y, width, 15}, Align::kCenter);
  y += 17;
  cairo_set_line_width(cr, 0.6);
  cairo_move_to(cr, box.x + kInset, y);
  cairo_line_to(cr, box.x + box.width - kInset, y);
  cairo_stroke(cr);
  y += 2;
  bool complete = text.draw(cr, seller.name, {theme.heading, 11, kStampRed}, {x, y, width, 18}, Align::kCenter);
  y += 19;
  const TextStyle small = {theme.body, 8, kStampRed};
  complete &= text.draw(cr, number_label + "：" + seller.shop_number, small, {x, y, width, 12}, Align::kCenter);
  y += 12;
  complete &= text.draw(cr, "負責人：" + seller.owner, small, {x, y, width, 12}, Align::kCenter);
  y += 12;
  // The address gets the height that is left: it starts 67 points below the box's top and ends 4
  // above its bottom, so a 100-point-high box leaves it 29 points to wrap into.
  complete &= text.draw(cr, "地址：" + seller.address, {theme.body, 7.5, kStampRed},
                        {x, y, width, box.y + box.height - 4 - y}, Align::kCenter, Overflow::kWrap);
  cairo_restore(cr);
  return complete;
}

void draw_owner_seal(cairo_t* cr, const TextPainter& text, const Theme& theme, const std::string& owner, Box box) {
  const double side = std::min(box.width, box.height);
  // A 60×40 box gives a 40-point square, 10 points in from the left.
  const Box seal = {box.x + (box.width - side) / 2, box.y + (box.height - side) / 2, side, side};
  cairo_save(cr);
  with_tilt(cr, seal, -kStampTilt);
  set_red(cr);
  cairo_set_line_width(cr, side * 0.04);
  const double inset = side * 0.03;
  cairo_rectangle(cr, seal.x + inset, seal.y + inset, side - 2 * inset, side - 2 * inset);
  cairo_stroke(cr);

  std::vector<std::string> characters = characters_of(owner);
  if (characters.size() == 3) {
    characters.emplace_back(kSealSuffix);
  }
  const std::size_t count = characters.size();
  const std::size_t columns = count <= 2 ? 1 : 2;
  // Two or fewer characters stack in one column; more take two columns of ceil(count/2) rows. With
  // 5 there are 3 rows, leaving the left column's last cell empty.
  const std::size_t rows = std::max<std::size_t>(1, (count + columns - 1) / columns);
  const double inner = side * 0.84;
  const double cell_width = inner / static_cast<double>(columns);
  const double cell_height = inner / static_cast<double>(rows);
  const double left = seal.x + (side - inner) / 2;
  const double top = seal.y + (side - inner) / 2;
  // With side 40 and two columns, each cell is 16.8 points square and the characters are set at
  // about 14.4 points.
  const TextStyle style = {theme.heading, std::min(cell_width, cell_height) * 0.86, kStampRed};
  // Each column is filled downwards before the next one to its left: with four characters, i=0,1
  // fill the right column and i=2,3 the left.
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t column = columns - 1 - i / rows;  // the first column is the rightmost
    const std::size_t row = i % rows;
    text.draw(cr, characters[i], style,
              {left + static_cast<double>(column) * cell_width, top + static_cast<double>(row) * cell_height,
               cell_width, cell_height},
              Align::kCenter);
  }
  cairo_restore(cr);
}

void draw_stamp_image(cairo_t* cr, cairo_surface_t* image, Box box) {
  const double width = cairo_image_surface_get_width(image);
  const double height = cairo_image_surface_get_height(image);
  if (width <= 0 || height <= 0) {
    return;
  }
  // A 200×100 image in an 80×80 box scales by 0.4 to 80×40, which is placed 20 points down.
  const double scale = std::min(box.width / width, box.height / height);
  cairo_save(cr);
  cairo_translate(cr, box.x + (box.width - width * scale) / 2, box.y + (box.height - height * scale) / 2);
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, image, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace render
