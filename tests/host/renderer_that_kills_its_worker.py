"""A "renderer" whose import ends the process, like a native library that crashes as it loads.

Only ever named in DUDIZIRIVO_RENDERER for a spawned worker; never import it in a test process.
"""

import os

os._exit(3)
