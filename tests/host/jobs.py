"""Receipt jobs as the window sends them."""


def make_job(buyer: str, folder, *, year: int = 2026, quantities=(2,), unit_prices=(650,)) -> dict:
    return {
        "版本": "一般格式",
        "買受人": buyer,
        "買受人統一編號": "04595257",
        "品名": [f"品項{index}" for index in range(len(quantities))],
        "數量": list(quantities),
        "單件價格": list(unit_prices),
        "存檔路徑": f"{folder}/",
        "顯示免用統一發票章": True,
        "顯示負責人章": False,
        "顯示日期": True,
        "年": year,
        "月": 3,
        "日": 14,
    }
