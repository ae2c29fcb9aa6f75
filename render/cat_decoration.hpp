#pragma once
// The drawings of the 貓咪格式 template: a sitting cat and a trail of paw prints.

#include <cairo.h>

#include "text_painter.hpp"

namespace render {

// A sitting orange tabby, as high as `box` and centred across it.
void draw_sitting_cat(cairo_t* cr, Box box);

// Paw prints walking from left to right along `box`.
void draw_paw_trail(cairo_t* cr, Box box);

}  // namespace render
