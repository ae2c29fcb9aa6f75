"""The receipt window: the extension module ``model.GUI`` and its template images."""
