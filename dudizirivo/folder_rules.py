"""Where the folders are: the user's platform folders, or the ones named by environment variables."""

import os
from pathlib import Path

import platformdirs

from pelicanworks_model.error_log import APP_NAME, log_folder

from .folders import Folders

DATA_DIR_VARIABLE = "DUDIZIRIVO_DATA_DIR"
CONFIG_DIR_VARIABLE = "DUDIZIRIVO_CONFIG_DIR"


def folders_from_environment() -> Folders:
    return Folders(
        data=Path(os.environ.get(DATA_DIR_VARIABLE) or platformdirs.user_data_dir(APP_NAME, appauthor=False)),
        config=Path(os.environ.get(CONFIG_DIR_VARIABLE) or platformdirs.user_config_dir(APP_NAME, appauthor=False)),
        # One log folder for the whole program, the same as the window's error log.
        log=Path(log_folder()),
    )
