"""Window demo: title, size and position, window state and window events."""

import json

import torvo


def main(page: torvo.Page):
    page.title = "Window demo"
    page.window.minWidth = 400
    page.window.minHeight = 300
    geometry = torvo.Text("", key="test:geometry")
    events = torvo.Column([], spacing=2, key="test:events")

    def show_geometry():
        w = page.window
        geometry.value = (
            f"window {w.width or 0:.0f} x {w.height or 0:.0f} at {w.left or 0:.0f}, {w.top or 0:.0f}"
            f" · page {page.width or 0:.0f} x {page.height or 0:.0f}"
        )

    def log(text):
        events.controls.insert(0, torvo.Text(text, size=12))
        del events.controls[8:]

    def on_window_event(e):
        log(f"window_event: {e.data}")
        show_geometry()
        page.update()

    def on_resized(e):
        size = e.json()
        log(f"resized: {size['width']:.0f} x {size['height']:.0f}")
        show_geometry()
        page.update()

    def resize(width, height):
        def handler(e):
            page.window.width = width
            page.window.height = height
            page.update()

        return handler

    def center(e):
        page.window.center()
        page.update()

    def toggle_maximized(e):
        page.window.maximized = not page.window.maximized
        page.update()

    def always_on_top(e):
        page.window.alwaysOnTop = e.control.value
        page.update()

    def rename(e):
        page.title = e.control.value or "Window demo"
        page.update()

    page.on_window_event = on_window_event
    page.on_resized = on_resized
    show_geometry()
    page.add(
        torvo.TextField("Window demo", label="Title", on_change=rename, key="test:title"),
        torvo.Row(
            [
                torvo.ElevatedButton("640 x 480", on_click=resize(640, 480), key="test:small"),
                torvo.ElevatedButton("1024 x 768", on_click=resize(1024, 768), key="test:large"),
                torvo.OutlinedButton("Center", on_click=center),
                torvo.OutlinedButton("Maximize / restore", on_click=toggle_maximized),
            ],
            wrap=True,
        ),
        torvo.Checkbox("Always on top", on_change=always_on_top),
        geometry,
        torvo.Text("Window events", size=16, weight="bold"),
        events,
    )


if __name__ == "__main__":
    torvo.app(main)
