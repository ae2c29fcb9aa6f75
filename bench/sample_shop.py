"""The seller profile the benchmarks print on their receipts."""

SELLER_PROFILE = """\
name = "小貓咖啡館"
address = "臺北市大安區復興南路一段100號1樓"
phone = "02-2700-1234"
tax_id = "12345678"
owner = "王大明"
"""
