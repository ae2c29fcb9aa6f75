#pragma once
// Texts and keys of the receipt window, written once and used everywhere.

#include <array>

namespace receipt {

inline constexpr const char* kWindowTitle = "dudizirivo";

// Main window.
inline constexpr const char* kTotalAtStart = "總額0元";
inline constexpr const char* kOutputButton = "輸出單據";
inline constexpr const char* kDateSwitch = "日期";
inline constexpr const char* kExemptStampBox = "免用統一發票章";
// Padded with three ideographic spaces to the width of the box above it.
inline constexpr const char* kOwnerStampBox = "負責人章\u3000\u3000\u3000";

// Buyer fields.
inline constexpr const char* kFieldBuyer = "買受人";
inline constexpr const char* kFieldTaxNumber = "統一編號";

// Date picker window.
inline constexpr const char* kDatePickerTitle = "日期";
inline constexpr const char* kDatePickerGeometry = "250x250";
// Colour of the receipt date's day button.
inline constexpr const char* kPickedDayColour = "#3B8ED0";

// Missing-font notice.
inline constexpr const char* kFontNoticeTitle = "軟體提示";
inline constexpr const char* kFontNoticeMessage = "此模板的收據需要安裝simhei.ttf的字型才能正常使用。";
inline constexpr const char* kFontNoticeFile = "simhei.ttf";
inline constexpr const char* kFontCheckFailed = "檢查字型失敗 --> ";

// Keys of the receipt options record.
inline constexpr const char* kOptionExemptStamp = "顯示免用統一發票章";
inline constexpr const char* kOptionOwnerStamp = "顯示負責人章";
inline constexpr const char* kOptionShowDate = "顯示日期";
inline constexpr const char* kOptionTemplates = "格式列表";
inline constexpr const char* kOptionFontWarned = "check_simhei.ttf";
inline constexpr const char* kOptionYear = "年";
inline constexpr const char* kOptionMonth = "月";
inline constexpr const char* kOptionDay = "日";

inline constexpr const char* kTemplatePlain = "一般格式";
inline constexpr const char* kTemplateCat = "貓咪格式";
inline constexpr std::array<const char*, 2> kTemplateNames = {kTemplatePlain, kTemplateCat};

// Column labels of the item table, in column order.
inline constexpr const char* kColumnName = "商品名稱";
inline constexpr const char* kColumnQuantity = "商品數量";
inline constexpr const char* kColumnUnitPrice = "商品單價";
inline constexpr const char* kColumnTotal = "商品總額";

// Keys of a receipt job, in the order a job is filled.
inline constexpr const char* kJobTemplate = "版本";
inline constexpr const char* kJobBuyer = "買受人";
inline constexpr const char* kJobTaxNumber = "買受人統一編號";
inline constexpr const char* kJobNames = "品名";
inline constexpr const char* kJobQuantities = "數量";
inline constexpr const char* kJobUnitPrices = "單件價格";
inline constexpr const char* kJobFolder = "存檔路徑";

// Keys of the host's queue and event mappings.
inline constexpr const char* kChannelReceipt = "get_receipt";
inline constexpr const char* kChannelEnd = "end";

}  // namespace receipt
