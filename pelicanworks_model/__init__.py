"""Companion package of dudizirivo: widget helpers, the date calendar and the error log."""

from .customtkinter_model import Customtkinter_Model
from .try_except_model import Try_Except_Model

__all__ = ["Customtkinter_Model", "Try_Except_Model"]
