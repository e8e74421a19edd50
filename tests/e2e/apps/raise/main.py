"""Raises an exception from the app module."""

print("about to fail")
raise RuntimeError("the app gave up")
