#pragma once
// Texts and keys of the receipt window, written once and used everywhere.

#include "receipt/receipt_job.hpp"

namespace gui {

inline constexpr const char* kWindowTitle = "dudizirivo";

// Main window.
inline constexpr const char* kTotalAtStart = "總額0元";
inline constexpr const char* kOutputButton = "輸出單據";
inline constexpr const char* kDateSwitch = "日期";
inline constexpr const char* kExemptStampBox = "免用統一發票章";
// Padded with three ideographic spaces to the width of the box above it.
inline constexpr const char* kOwnerStampBox = "負責人章\u3000\u3000\u3000";

// Labels of the buyer fields.
inline constexpr const char* kFieldBuyer = "買受人";
inline constexpr const char* kFieldBuyerTaxId = "統一編號";

inline constexpr const char* kDatePickerTitle = "日期";

// Title of the window's message boxes.
inline constexpr const char* kNoticeTitle = "軟體提示";

// Missing-font notice.
inline constexpr const char* kFontNoticeMessage = "此模板的收據需要安裝simhei.ttf的字型才能正常使用。";
inline constexpr const char* kFontNoticeFile = "simhei.ttf";
inline constexpr const char* kFontCheckFailed = "檢查字型失敗 --> ";

// Keys of the receipt options record; the flags and the date go into every
// job under the same keys.
inline constexpr const char* kOptionExemptStamp = receipt::kJobExemptStamp;
inline constexpr const char* kOptionOwnerStamp = receipt::kJobOwnerStamp;
inline constexpr const char* kOptionShowDate = receipt::kJobShowDate;
inline constexpr const char* kOptionTemplates = "格式列表";
inline constexpr const char* kOptionFontWarned = "check_simhei.ttf";
inline constexpr const char* kOptionYear = receipt::kJobYear;
inline constexpr const char* kOptionMonth = receipt::kJobMonth;
inline constexpr const char* kOptionDay = receipt::kJobDay;

// Column labels of the item table, in column order.
inline constexpr const char* kColumnName = "商品名稱";
inline constexpr const char* kColumnQuantity = "商品數量";
inline constexpr const char* kColumnUnitPrice = "商品單價";
inline constexpr const char* kColumnTotal = "商品總額";

}  // namespace gui
