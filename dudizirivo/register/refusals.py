"""The one error the register's actions raise when they refuse."""


class ActionRefused(Exception):
    """The action was not done; str() is the message for the shop, in Traditional Chinese."""
