"""Dies without reporting an exit code."""

import os
import signal

print("going down")
os.kill(os.getpid(), signal.SIGKILL)
