#include "theme.hpp"

namespace render {
namespace {

// 一般格式: a Taiwanese business form, Ming for what is filled in and a bold
// Hei for the printed form. The cwTeX faces come first because they have
// TrueType outlines, Taiwanese glyph forms and a real bold: TrueType subsets
// into a PDF several times faster than the CFF outlines of Noto CJK. On Windows
// PMingLiU and Microsoft JhengHei play the same parts; Noto CJK TC covers
// anything the others lack. The heading weight is semibold so that a medium
// face like cwTeXHeiBold is used as it is instead of being emboldened, while
// families with Regular and Bold still pick Bold.
constexpr Theme kPlain = {
    .body = {"cwTeXMing, PMingLiU, Noto Serif CJK TC, Noto Sans CJK TC", PANGO_WEIGHT_NORMAL},
    .heading = {"cwTeXHeiBold, Microsoft JhengHei, Noto Sans CJK TC", PANGO_WEIGHT_SEMIBOLD},
    .ink = {0.10, 0.10, 0.10},
    .muted = {0.38, 0.38, 0.38},
    .rule = {0.25, 0.25, 0.25},
    .header_fill = {0.92, 0.92, 0.92},
    .cat_decoration = false,
};

// 貓咪格式: SimHei throughout, in warm browns on cream.
constexpr Theme kCat = {
    .body = {"SimHei, Noto Sans CJK TC", PANGO_WEIGHT_NORMAL},
    .heading = {"SimHei, Noto Sans CJK TC", PANGO_WEIGHT_BOLD},
    .ink = {0.23, 0.16, 0.12},
    .muted = {0.47, 0.36, 0.27},
    .rule = {0.60, 0.42, 0.24},
    .header_fill = {0.99, 0.94, 0.87},
    .cat_decoration = true,
};

}  // namespace

const Theme& theme_for(ReceiptTemplate template_kind) { return template_kind == ReceiptTemplate::kCat ? kCat : kPlain; }

}  // namespace render
