"""The Python side of the receipt contract names what the C++ side names, value for value."""

import dudizirivo.receipts.receipt_contract as contract
from dudizirivo import _renderer

# What follows a written receipt is the host's choice alone; no C++ code reads it.
HOST_ONLY = {
    "AFTER_WRITING",
    "AFTER_WRITING_NONE",
    "AFTER_WRITING_OPEN",
    "AFTER_WRITING_PRINT",
    "AFTER_WRITING_CHOICES",
}


def _named(python, prefix, cpp_values, whole):
    """The constants named `prefix`…, each one of `cpp_values`, in their order; `whole` is the tuple of all."""
    singles = {name: value for name, value in python.items() if name.startswith(prefix) and name != whole}
    assert tuple(singles.values()) == cpp_values, f"one {prefix} constant per C++ value, in its order"
    return {whole: cpp_values, **singles}


def test_every_python_name_of_the_contract_equals_its_cpp_declaration():
    cpp = _renderer.contract_names()
    python = {name: value for name, value in vars(contract).items() if name.isupper() and name not in HOST_ONLY}
    seller_fields = cpp["seller_text_fields"] + cpp["seller_stamp_image_fields"]
    expected = {
        **_named(python, "JOB_", cpp["job_keys"], "JOB_KEYS"),
        **_named(python, "WARNING_", cpp["warning_codes"], "WARNING_CODES"),
        "TEMPLATE_PLAIN": cpp["template_names"][0],
        "TEMPLATE_CAT": cpp["template_names"][1],
        "CHANNEL_RECEIPT": cpp["channels"][0],
        "CHANNEL_END": cpp["channels"][1],
        "SELLER_TEXT_FIELDS": cpp["seller_text_fields"],
        "SELLER_STAMP_IMAGE_FIELDS": cpp["seller_stamp_image_fields"],
        "SELLER_FIELDS": seller_fields,
        "SELLER_NAME": seller_fields[0],
        "SELLER_TAX_ID": seller_fields[3],
        "ROC_YEAR_OFFSET": cpp["roc_year_offset"],
    }
    assert python == expected
