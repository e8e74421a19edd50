# Writes its process id to TORVO_TEST_OUT, then runs until it is ended.
import os
import time

with open(os.environ["TORVO_TEST_OUT"], "w") as f:
    f.write(str(os.getpid()))
while True:
    time.sleep(1)
