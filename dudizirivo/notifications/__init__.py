"""Desktop notifications about each receipt job, through the desktop's own notification service."""
