"""What importing the module leaves behind."""

import datetime
import os
import subprocess
import tkinter
import webbrowser
from tkinter import messagebox

import customtkinter
from PIL import Image

import pelicanworks_model
from model import GUI as gui_module

EXPECTED_NAMESPACE = [
    "os", "tkinter", "customtkinter", "webbrowser", "datetime", "Image", "subprocess", "messagebox",
    "pelicanworks", "customtkinter_model", "Set_Table", "Set_Button", "CTkCalendar",
    "try_except", "try_except_log", "Entry_Table", "Parameters", "GUI",
]  # fmt: skip


def test_namespace_holds_the_start_up_names_in_order():
    names = [name for name in vars(gui_module) if not name.startswith("__")]
    assert names == EXPECTED_NAMESPACE


def test_globals_are_the_modules_and_companion_objects():
    g = gui_module
    assert (g.os, g.tkinter, g.customtkinter, g.webbrowser) == (os, tkinter, customtkinter, webbrowser)
    assert g.datetime is datetime, "the global is the module, not its class"
    assert (g.Image, g.subprocess, g.messagebox) == (Image, subprocess, messagebox)
    assert g.pelicanworks is pelicanworks_model
    assert isinstance(g.customtkinter_model, pelicanworks_model.Customtkinter_Model)
    for name in ("Set_Table", "Set_Button", "CTkCalendar"):
        assert getattr(g, name) is getattr(g.customtkinter_model, name)
    assert isinstance(g.try_except, pelicanworks_model.Try_Except_Model)
    assert g.try_except_log.__self__ is g.try_except
    assert g.try_except_log.__func__ is pelicanworks_model.Try_Except_Model.try_except_log


def test_classes_are_real_python_classes():
    g = gui_module
    assert g.Entry_Table.__bases__ == (g.customtkinter_model.Entry_Table,)
    assert callable(g.Entry_Table.update)
    assert g.Parameters.__bases__ == (object,)
    assert g.Parameters.__module__ == g.Entry_Table.__module__ == g.__name__
