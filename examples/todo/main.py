"""To-do list: add tasks, tick them off, delete them."""

import torvo


class Task(torvo.Row):
    """One line of the list: a checkbox with the task's text and a delete button."""

    def __init__(self, text, on_changed, on_delete):
        # Names starting with "_" are plain Python attributes; any other
        # control assigned to an attribute would become a named child.
        self._checkbox = torvo.Checkbox(text, on_change=lambda e: on_changed())
        super().__init__(
            [
                torvo.Container(self._checkbox, expand=1),
                torvo.TextButton("Delete", on_click=lambda e: on_delete(self)),
            ]
        )

    @property
    def done(self):
        return bool(self._checkbox.value)


def main(page: torvo.Page):
    page.title = "To-do"
    new_task = torvo.TextField(hintText="What needs to be done?", expand=1, key="test:new")
    tasks = torvo.Column([], spacing=0, key="test:tasks")
    status = torvo.Text("0 items left", key="test:status")

    def refresh():
        left = sum(1 for task in tasks.controls if not task.done)
        status.value = f"{left} item{'s' if left != 1 else ''} left"
        page.update()

    def delete(task):
        tasks.controls.remove(task)
        refresh()

    def add(e):
        text = (new_task.value or "").strip()
        if text:
            tasks.controls.append(Task(text, refresh, delete))
            new_task.value = ""
        new_task.focus = str(len(tasks.controls))  # a new value asks for the focus again
        refresh()

    def clear_done(e):
        tasks.controls[:] = [task for task in tasks.controls if not task.done]
        refresh()

    new_task.on_submit = add
    page.add(
        torvo.Row([new_task, torvo.FilledButton("Add", on_click=add, key="test:add")]),
        tasks,
        torvo.Row(
            [status, torvo.OutlinedButton("Clear completed", on_click=clear_done)],
            alignment="spaceBetween",
        ),
    )


if __name__ == "__main__":
    torvo.app(main)
