/*
 * Draws the cat template's decorations as cairo paths in a fixed 96 × 100 unit space.
 * draw_sitting_cat scales that space to the box height and centres it across the box, then paints
 * the tail, body, stripes and paws before the head, so that later shapes cover earlier ones.
 * draw_paw_trail places rotated paw prints along a box, alternating high and low. Each helper ends
 * with its path consumed by a fill or stroke, and save/restore pairs keep local transforms and
 * line widths from leaking into the caller's cairo state.
 */
#include "cat_decoration.hpp"

#include <cmath>
#include <numbers>

namespace render {
namespace {

// The cat is drawn in a box of kCatWidth × kCatHeight units, then scaled.
constexpr double kCatWidth = 96;
constexpr double kCatHeight = 100;

// Warm colours, kept well away from the stamps' red.
constexpr Rgb kFur = {0.95, 0.68, 0.36};
constexpr Rgb kStripe = {0.80, 0.48, 0.20};
constexpr Rgb kOutline = {0.36, 0.23, 0.15};
constexpr Rgb kInnerEar = {0.98, 0.80, 0.72};
constexpr Rgb kNose = {0.93, 0.62, 0.60};
constexpr Rgb kPawPrint = {0.78, 0.60, 0.42};

constexpr double kPi = std::numbers::pi;

void set(cairo_t* cr, const Rgb& colour) { cairo_set_source_rgb(cr, colour.r, colour.g, colour.b); }

// Fills while keeping the path, then strokes that same path in the outline colour, which consumes
// it.
void fill_and_outline(cairo_t* cr, const Rgb& fill) {
  set(cr, fill);
  cairo_fill_preserve(cr);
  set(cr, kOutline);
  cairo_stroke(cr);
}

// An ear from its outer base corner over its tip to its inner base corner.
void ear(cairo_t* cr, double outer_x, double tip_x, double inner_x, double base_y) {
  // +1 when the inner corner lies right of the outer one and −1 for the mirrored ear, so the inner
  // ear's insets always point towards the ear's middle.
  const double inward = inner_x > outer_x ? 1 : -1;
  cairo_move_to(cr, outer_x, base_y);
  // Every outer tip sits at y 3 and every inner-ear tip at y 10, whatever base_y is.
  cairo_line_to(cr, tip_x, 3);
  cairo_line_to(cr, inner_x, base_y - 6);
  cairo_close_path(cr);
  fill_and_outline(cr, kFur);
  // The pink inner ear is inset 4 units at both base corners and ends 7 units below the outer tip.
  cairo_move_to(cr, outer_x + 4 * inward, base_y - 3);
  cairo_line_to(cr, tip_x + inward, 10);
  cairo_line_to(cr, inner_x - 4 * inward, base_y - 7);
  cairo_close_path(cr);
  set(cr, kInnerEar);
  cairo_fill(cr);
}

void body_path(cairo_t* cr) {
  // Reused for the fill, for the clip of the stripes and for the outline, so all three follow
  // exactly the same shape.
  cairo_move_to(cr, 26, 44);
  cairo_curve_to(cr, 10, 58, 6, 96, 24, 97);
  cairo_line_to(cr, 56, 97);
  cairo_curve_to(cr, 74, 96, 70, 58, 54, 44);
  cairo_close_path(cr);
}

void body_and_tail(cairo_t* cr) {
  // Tail first, so that the body covers where it starts.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 58, 92);
  cairo_curve_to(cr, 92, 96, 96, 66, 82, 56);
  set(cr, kOutline);
  // The tail is one curve stroked twice: 10 units wide in the outline colour, then 7 units of fur
  // over it, which leaves a 1.5-unit outline on each side.
  cairo_set_line_width(cr, 10);
  cairo_stroke_preserve(cr);
  set(cr, kFur);
  cairo_set_line_width(cr, 7);
  cairo_stroke(cr);
  // Back to the width that every other outline uses.
  cairo_set_line_width(cr, 1.6);

  body_path(cr);
  set(cr, kFur);
  cairo_fill(cr);
  // Stripes on the flanks, kept inside the body.
  cairo_save(cr);
  body_path(cr);
  // The clip trims stripe ends that reach past the flanks.
  cairo_clip(cr);
  set(cr, kStripe);
  for (const double y : {60.0, 70.0, 80.0}) {
    cairo_move_to(cr, 6, y);
    cairo_curve_to(cr, 12, y - 2, 16, y + 2, 22, y);
    cairo_move_to(cr, 58, y);
    cairo_curve_to(cr, 64, y - 2, 68, y + 2, 74, y);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  body_path(cr);
  set(cr, kOutline);
  cairo_stroke(cr);
  // Front paws.
  for (const double x : {32.0, 48.0}) {
    cairo_save(cr);
    cairo_translate(cr, x, 94);
    cairo_scale(cr, 1, 0.6);
    cairo_arc(cr, 0, 0, 6, 0, 2 * kPi);
    // The circle is built in the squashed space, but the restore comes before the stroke, so the
    // paw stays elliptical while its outline keeps a uniform width.
    cairo_restore(cr);
    fill_and_outline(cr, kFur);
  }
}

void head(cairo_t* cr) {
  // The ears mirror each other about x 40: outer corners 19 and 61, tips 22 and 58, inner corners
  // 35 and 45.
  ear(cr, 19, 22, 35, 24);
  ear(cr, 61, 58, 45, 24);
  cairo_save(cr);
  cairo_translate(cr, 40, 31);
  // An ellipse 1.18 times wider than tall, radius 19, centred at (40, 31), drawn after the ears so
  // that it covers their bases.
  cairo_scale(cr, 1.18, 1);
  cairo_arc(cr, 0, 0, 19, 0, 2 * kPi);
  cairo_restore(cr);
  fill_and_outline(cr, kFur);
  // Forehead stripes.
  set(cr, kStripe);
  for (const double x : {35.0, 40.0, 45.0}) {
    cairo_move_to(cr, x, 13);
    // The outer stripes lean away from the middle by a fifth of their offset: 35 ends at 34, 45 at
    // 46, and 40 stays vertical.
    cairo_line_to(cr, x + (x - 40) * 0.2, 20);
  }
  cairo_stroke(cr);
  // Content eyes, closed.
  set(cr, kOutline);
  for (const double x : {31.0, 49.0}) {
    // Starting a new sub-path keeps each arc from being joined to the previous point by a straight
    // line.
    cairo_new_sub_path(cr);
    // Cairo's y axis points down, so 1.1π to 1.9π is the upper part of the circle, a ∩ curve for
    // each closed eye.
    cairo_arc(cr, x, 31, 4, kPi * 1.1, kPi * 1.9);
  }
  cairo_stroke(cr);
  cairo_move_to(cr, 37.5, 36);
  cairo_line_to(cr, 42.5, 36);
  cairo_line_to(cr, 40, 39);
  cairo_close_path(cr);
  set(cr, kNose);
  cairo_fill(cr);
  set(cr, kOutline);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 37.5, 40, 2.5, 0, kPi * 0.9);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 42.5, 40, 2.5, kPi * 0.1, kPi);
  cairo_stroke(cr);
  // Whiskers.
  cairo_set_line_width(cr, 0.9);
  for (const double side : {-1.0, 1.0}) {
    for (const double dy : {-2.0, 1.5, 5.0}) {
      // Each whisker starts 9 units from the centre line and ends 27 units out; the vertical
      // offsets are scaled by 0.4 at the root and 1.2 at the tip, so the three whiskers fan apart.
      cairo_move_to(cr, 40 + side * 9, 38 + dy * 0.4);
      cairo_line_to(cr, 40 + side * 27, 36 + dy * 1.2);
    }
  }
  cairo_stroke(cr);
}

// Draws in a unit space scaled by `size`: the pad is an ellipse around (0, 0.18), and the four
// toes sit above it at negative y, so after the π/2 rotation the toes point right.
void paw_print(cairo_t* cr, double x, double y, double size, double angle) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_scale(cr, size, size);
  cairo_save(cr);
  cairo_scale(cr, 1.15, 1);
  cairo_arc(cr, 0, 0.18, 0.3, 0, 2 * kPi);
  cairo_restore(cr);
  cairo_fill(cr);
  for (const auto& [tx, ty] : {std::pair{-0.42, -0.2}, {-0.16, -0.42}, {0.16, -0.42}, {0.42, -0.2}}) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, tx, ty, 0.13, 0, 2 * kPi);
  }
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace

void draw_sitting_cat(cairo_t* cr, Box box) {
  // The scale comes from the height alone, so the width follows the 96:100 ratio; a cat wider or
  // narrower than the box is centred either way.
  const double scale = box.height / kCatHeight;
  cairo_save(cr);
  cairo_translate(cr, box.x + (box.width - kCatWidth * scale) / 2, box.y);
  cairo_scale(cr, scale, scale);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 1.6);
  body_and_tail(cr);
  cairo_set_line_width(cr, 1.6);
  head(cr);
  cairo_restore(cr);
}

void draw_paw_trail(cairo_t* cr, Box box) {
  const double size = box.height * 0.55;
  const double step = size * 2.2;
  set(cr, kPawPrint);
  int i = 0;
  // A print is placed only while it fits: with a box 20 high and 100 wide, size is 11 and step
  // 24.2, giving prints at 11, 35.2, 59.4 and 83.6, since 107.8 would overrun.
  for (double x = box.x + size; x + size <= box.x + box.width; x += step, ++i) {
    // Even-numbered prints sit at 35% of the height and odd-numbered ones at 68%, giving
    // alternating steps.
    const double y = box.y + box.height * (i % 2 == 0 ? 0.35 : 0.68);
    paw_print(cr, x, y, size, kPi / 2);
  }
}

}  // namespace render
