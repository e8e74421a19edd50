# Writes what the app was started with to the file named by TORVO_TEST_OUT.
import json
import os
import sys

names = [
    "TORVO_APP_STORAGE_DATA",
    "TORVO_APP_STORAGE_TEMP",
    "TORVO_APP_CONSOLE",
    "TORVO_PLATFORM",
    "TORVO_SERVER_PORT",
    "TORVO_PYTHON_CALLBACK_SOCKET_ADDR",
    "TORVO_TEST_INHERITED",
]
with open(os.environ["TORVO_TEST_OUT"], "w", encoding="utf-8") as f:
    json.dump(
        {
            "argv": sys.argv,
            "env": {n: os.environ.get(n) for n in names},
            "cwd": os.getcwd(),
            "asset": open(os.path.join("assets", "hello.txt")).read(),
            "helper": __import__("helper").VALUE,
        },
        f,
    )
