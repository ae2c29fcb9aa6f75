"""Where the folders are: the user's platform folders, or the ones named by environment variables."""

from .app_folders import config_folder, data_folder, log_folder
from .folders import Folders


def folders_from_environment() -> Folders:
    return Folders(data=data_folder(), config=config_folder(), log=log_folder())
