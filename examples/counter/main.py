"""Counter: two buttons change a number."""

import torvo


def main(page: torvo.Page):
    page.title = "Counter"
    count = torvo.Text("0", size=40, key="test:count")

    def change(by):
        def handler(e):
            count.value = str(int(count.value) + by)
            page.update()

        return handler

    page.add(
        torvo.Column(
            [
                torvo.Text("Press the buttons to count.", size=16),
                torvo.Row(
                    [
                        torvo.FilledButton("-", on_click=change(-1), key="test:minus"),
                        count,
                        torvo.ElevatedButton("+", on_click=change(+1), key="test:plus"),
                    ],
                    alignment="center",
                    spacing=20,
                ),
            ],
            horizontalAlignment="center",
        )
    )


if __name__ == "__main__":
    torvo.app(main)
