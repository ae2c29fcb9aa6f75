"""The receipt contract as the Python side names it: the keys of a receipt job, the host's channel
names, the seller profile's fields and the calendar offset. The C++ side declares the same names in
the receipt core and the contract's binding; a test holds the two in step."""

# Keys of a receipt job, in the order the window fills them.
JOB_TEMPLATE = "版本"
JOB_BUYER = "買受人"
JOB_BUYER_TAX_ID = "買受人統一編號"
JOB_NAMES = "品名"
JOB_QUANTITIES = "數量"
JOB_UNIT_PRICES = "單件價格"
JOB_FOLDER = "存檔路徑"
JOB_EXEMPT_STAMP = "顯示免用統一發票章"
JOB_OWNER_STAMP = "顯示負責人章"
JOB_SHOW_DATE = "顯示日期"
JOB_YEAR = "年"
JOB_MONTH = "月"
JOB_DAY = "日"
JOB_KEYS = (
    JOB_TEMPLATE,
    JOB_BUYER,
    JOB_BUYER_TAX_ID,
    JOB_NAMES,
    JOB_QUANTITIES,
    JOB_UNIT_PRICES,
    JOB_FOLDER,
    JOB_EXEMPT_STAMP,
    JOB_OWNER_STAMP,
    JOB_SHOW_DATE,
    JOB_YEAR,
    JOB_MONTH,
    JOB_DAY,
)

TEMPLATE_PLAIN = "一般格式"
TEMPLATE_CAT = "貓咪格式"

# Keys of the host's queue and event mappings.
CHANNEL_RECEIPT = "get_receipt"
CHANNEL_END = "end"

# The seller profile: texts printed on every receipt, then the shop's own stamp images.
SELLER_TEXT_FIELDS = ("name", "address", "phone", "tax_id", "owner")
SELLER_STAMP_IMAGE_FIELDS = ("exempt_stamp_image", "owner_stamp_image")
SELLER_FIELDS = SELLER_TEXT_FIELDS + SELLER_STAMP_IMAGE_FIELDS
SELLER_NAME = "name"
SELLER_TAX_ID = "tax_id"

# The profile's choice of what follows each written receipt.
AFTER_WRITING = "after_writing"
AFTER_WRITING_NONE = "none"
AFTER_WRITING_OPEN = "open"
AFTER_WRITING_PRINT = "print"
AFTER_WRITING_CHOICES = (AFTER_WRITING_NONE, AFTER_WRITING_OPEN, AFTER_WRITING_PRINT)

# Codes of the renderer's warnings, each given as a (code, English message) pair.
WARNING_BUYER_TAX_ID_CHECK = "buyer_tax_id_check"
WARNING_SELLER_DETAILS_MISSING = "seller_details_missing"
WARNING_TEXT_CUT = "text_cut"
WARNING_SIMHEI_MISSING = "simhei_missing"
WARNING_STAMP_IMAGE_UNUSABLE = "stamp_image_unusable"
WARNING_DATE_INVALID = "date_invalid"
WARNING_CODES = (
    WARNING_BUYER_TAX_ID_CHECK,
    WARNING_SELLER_DETAILS_MISSING,
    WARNING_TEXT_CUT,
    WARNING_SIMHEI_MISSING,
    WARNING_STAMP_IMAGE_UNUSABLE,
    WARNING_DATE_INVALID,
)

# ROC year 1 is 1912.
ROC_YEAR_OFFSET = 1911
