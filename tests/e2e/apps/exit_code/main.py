"""Shows a text, then ends with the exit code in E2E_EXIT_CODE (default 0)."""

import os
import threading

import torvo


def main(page: torvo.Page):
    page.add(torvo.Text("Leaving soon", key="test:bye"))
    code = int(os.environ.get("E2E_EXIT_CODE", "0"))
    threading.Timer(1.0, page.exit, args=(code,)).start()


if __name__ == "__main__":
    torvo.app(main)
