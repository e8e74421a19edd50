"""Lazily built lists in torvo-view: a 10,000-item "listview" opens with only the
items in view (and its cache extent) built, and "scroll_to" sent from Python
brings its end into view."""

import json
import os
import unittest
from unittest import mock

import torvo_e2e as e2e

COUNT = 10_000


def main(page):
    import torvo

    items = [torvo.Text(f"item {i}", key=f"test:item{i}") for i in range(COUNT)]
    hidden = [torvo.Text(f"small {i}", visible=i % 2 == 0) for i in range(5)]
    page.add(
        torvo.ListView(items, height=400, key="test:list"),
        torvo.ListView(hidden, height=200, key="test:small"),
    )


def scroll_to(**params) -> str:
    return json.dumps({"n": "scroll_to", "p": params})


class ListTest(unittest.TestCase):
    def setUp(self):
        patch = mock.patch.dict(os.environ, {"QT_QPA_PLATFORM": "offscreen"})
        patch.start()
        self.addCleanup(patch.stop)

    def test_a_long_list_is_built_lazily_and_scrolls_to_its_end(self):
        with e2e.Run(main) as run:
            run.wait_rendered()
            run.control(key="test:small")  # main has sent its lists
            big = run.page.controls[0]
            first, last = big.controls[0].id, big.controls[-1].id
            box = run.element(big.id)
            self.assertEqual(box["height"], 400)

            def shown(control_id):
                try:
                    return run.driver.find(control_id)["visible"]
                except AssertionError:  # no element
                    return False

            def built(control_id=big.id):
                run.driver.idle()
                return run.driver.request("built", id=control_id)

            opened = built()
            # The items in view and the cache extent around them, never all of them.
            self.assertIn(first, opened["ids"])
            self.assertNotIn(last, opened["ids"])
            self.assertGreater(opened["count"], 400 / 40)
            self.assertLess(opened["count"], 200)
            self.assertTrue(shown(first))

            # Only the visible children of a list are its items.
            small = run.page.controls[1]
            self.assertEqual(built(small.id)["ids"],
                             [c.id for c in small.controls if c.get("visible") != "false"])

            big["method"] = scroll_to(offset=-1)
            run.page.update()
            e2e.wait_until(lambda: last in built()["ids"], what="the last item built")
            self.assertTrue(shown(last))
            self.assertLess(built()["count"], 200)
            # The request is written back as "", so that the same one can be sent again.
            e2e.wait_until(lambda: big.get("method") is None, what="method reset to \"\"")

            big["method"] = scroll_to(offset=0, duration=300)
            run.page.update()
            e2e.wait_until(lambda: shown(first), what="the top again")
            big["method"] = scroll_to(offset=-1)
            run.page.update()
            e2e.wait_until(lambda: shown(last), what="the end again")


if __name__ == "__main__":
    unittest.main()
