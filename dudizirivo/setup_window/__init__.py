"""The 店家資料 window: the shop's details, stamp images and what follows each receipt, with a live
sample receipt beside the form. It runs in a process of its own (``dudizirivo setup``)."""
