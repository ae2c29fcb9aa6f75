"""dudizirivo's host: the program that opens the receipt window and makes the receipt files.

The host process runs the window (``model.GUI``) on its main thread and supervises one receipt
worker process, which renders every job the window queues into a PDF and a PNG preview.
"""
