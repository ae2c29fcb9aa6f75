"""The receipt register (收據簿): one SQLite database holding every receipt job, its number and
what became of it, and what the window and the command line do with the receipts in it."""
