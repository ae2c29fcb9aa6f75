"""A receipt job's way from the window to the files: the job's contract, the shop's details, rendering,
and what follows each receipt."""
