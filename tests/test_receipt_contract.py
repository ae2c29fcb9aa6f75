"""The Python side of the receipt contract names what the C++ side names, value for value."""

import dudizirivo.receipt_contract as contract
from dudizirivo import _renderer
from pelicanworks_model import calendar_widget


def test_every_python_name_of_the_contract_equals_its_cpp_declaration():
    cpp = _renderer.contract_names()
    python = {name: value for name, value in vars(contract).items() if name.isupper()}
    job_names = {name: value for name, value in python.items() if name.startswith("JOB_") and name != "JOB_KEYS"}
    expected = {
        "JOB_KEYS": cpp["job_keys"],
        **{name: value for name, value in job_names.items() if value in cpp["job_keys"]},
        "TEMPLATE_PLAIN": cpp["template_names"][0],
        "TEMPLATE_CAT": cpp["template_names"][1],
        "CHANNEL_RECEIPT": cpp["channels"][0],
        "CHANNEL_END": cpp["channels"][1],
        "SELLER_TEXT_FIELDS": cpp["seller_text_fields"],
        "SELLER_STAMP_IMAGE_FIELDS": cpp["seller_stamp_image_fields"],
        "SELLER_FIELDS": cpp["seller_text_fields"] + cpp["seller_stamp_image_fields"],
        "ROC_YEAR_OFFSET": cpp["roc_year_offset"],
    }
    assert python == expected
    assert tuple(job_names.values()) == cpp["job_keys"], "one JOB_ constant per key, in the job's order"
    assert (calendar_widget.DAY_BUTTONS, calendar_widget.SELECTED_COLOUR) == (
        cpp["calendar_day_buttons"],
        cpp["picked_day_colour"],
    )
