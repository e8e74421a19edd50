#!/usr/bin/env python3
"""Packs a Python app folder into a torvo bundle.

    pack.py [--exe TORVO] [--lib PACKAGE_DIR ...] --out BUNDLE_DIR APP_DIR

Writes BUNDLE_DIR/assets/app/app.zip: the app folder with its entry module main.py
compiled to main.pyc (by the interpreter running this script, which must be the one the
client runs apps with) and every other file, the "assets" folder included, as it is.
Each --lib names a Python package folder (such as python/torvo) packed beside the app's
files, unless the app has its own. With --exe, also copies the torvo program to
BUNDLE_DIR/torvo.
"""

import argparse
import io
import os
import py_compile
import shutil
import sys
import tempfile
import zipfile

# A fixed time stamp makes the archive, and so its content hash, depend on the app alone.
EPOCH = (1980, 1, 1, 0, 0, 0)


def app_files(app_dir):
    """Relative paths of the files to pack, sorted; skips caches and hidden entries."""
    found = []
    for root, dirs, files in os.walk(app_dir):
        dirs[:] = sorted(d for d in dirs if not d.startswith(".") and d != "__pycache__")
        for name in files:
            if name.startswith(".") or name.endswith(".pyc"):
                continue
            path = os.path.join(root, name)
            found.append(os.path.relpath(path, app_dir).replace(os.sep, "/"))
    return sorted(found)


def compile_entry(source):
    with tempfile.TemporaryDirectory() as tmp:
        target = os.path.join(tmp, "main.pyc")
        py_compile.compile(
            source,
            cfile=target,
            dfile="main.py",
            doraise=True,
            invalidation_mode=py_compile.PycInvalidationMode.UNCHECKED_HASH,
        )
        with open(target, "rb") as f:
            return f.read()


def add(archive, name, data):
    info = zipfile.ZipInfo(name, EPOCH)
    info.compress_type = zipfile.ZIP_DEFLATED
    info.external_attr = 0o644 << 16
    archive.writestr(info, data)


def pack(app_dir, archive_path, libs=()):
    entry = os.path.join(app_dir, "main.py")
    if not os.path.isfile(entry):
        raise SystemExit(f"pack.py: {app_dir} has no main.py")
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as archive:
        add(archive, "main.pyc", compile_entry(entry))
        for name in app_files(app_dir):
            if name == "main.py":
                continue
            with open(os.path.join(app_dir, name), "rb") as f:
                add(archive, name, f.read())
        for lib in libs:
            package = os.path.basename(os.path.normpath(lib))
            if os.path.exists(os.path.join(app_dir, package)):
                continue
            for name in app_files(lib):
                with open(os.path.join(lib, name), "rb") as f:
                    add(archive, package + "/" + name, f.read())
    os.makedirs(os.path.dirname(archive_path), exist_ok=True)
    partial = archive_path + ".partial"
    with open(partial, "wb") as f:
        f.write(buffer.getvalue())
    os.replace(partial, archive_path)


def main():
    parser = argparse.ArgumentParser(description="Pack a Python app folder into a torvo bundle.")
    parser.add_argument("app_dir")
    parser.add_argument("--out", required=True, help="the bundle folder")
    parser.add_argument("--exe", help="the torvo program to copy into the bundle")
    parser.add_argument("--lib", action="append", default=[], help="a Python package folder")
    args = parser.parse_args()
    pack(
        os.path.abspath(args.app_dir),
        os.path.join(args.out, "assets", "app", "app.zip"),
        [os.path.abspath(lib) for lib in args.lib],
    )
    if args.exe:
        target = os.path.join(args.out, "torvo")
        partial = target + ".partial"
        shutil.copy2(args.exe, partial)
        os.replace(partial, target)
    return 0


if __name__ == "__main__":
    sys.exit(main())
