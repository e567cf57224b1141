"""The libraries of the program and its JSON parser plug-in: the program starts with the C
library alone (it carries the rest, and loads the plug-in only for a large design), and neither
names a folder relative to the working folder in its library search paths (RPATH, RUNPATH), in
the build tree or installed: an empty entry is the working folder to the dynamic loader, so
that a library placed there would be loaded.

    python3 library_search_test.py CMAKE BUILD_DIR PROGRAM PLUGIN
"""
import os
import subprocess
import sys
import tempfile
import unittest

CMAKE, BUILD, PROGRAM, PLUGIN = sys.argv[1:5]
del sys.argv[1:5]


def dynamic_entries(path, *kinds):
    """The values of the dynamic section entries of the ELF file `path` of the given kinds
    ("NEEDED", "RPATH"...), a search path's entries one by one."""
    dynamic = subprocess.run(["readelf", "-d", "-W", path], capture_output=True, text=True,
                             check=True).stdout
    entries = []
    for line in dynamic.splitlines():
        if any(f"({kind})" in line for kind in kinds):
            entries += line.split("[", 1)[1].rsplit("]", 1)[0].split(":")
    return entries


def search_paths(path):
    """The entries of the RPATH and RUNPATH of the ELF file `path`."""
    return dynamic_entries(path, "RPATH", "RUNPATH")


class LibrarySearch(unittest.TestCase):
    def assert_no_relative_entry(self, path):
        for entry in search_paths(path):
            self.assertTrue(entry.startswith("/") or entry.startswith("$ORIGIN"),
                            f"{path}: library search entry {entry!r} is relative to the "
                            "working folder")

    def test_the_program_needs_the_c_library_alone(self):
        needed = dynamic_entries(PROGRAM, "NEEDED")
        self.assertTrue(needed, "no libraries read: the check would prove nothing")
        self.assertEqual([name for name in needed if not name.startswith(("libc.so", "ld-linux"))],
                         [], f"{PROGRAM} needs {needed}")

    def test_the_build_tree_searches_no_relative_folder(self):
        for path in (PROGRAM, PLUGIN):
            self.assert_no_relative_entry(path)

    def test_the_installed_files_search_no_relative_folder(self):
        with tempfile.TemporaryDirectory(prefix="fq-install-") as prefix:
            subprocess.run([CMAKE, "--install", BUILD, "--prefix", prefix], check=True,
                           capture_output=True)
            program = os.path.join(prefix, "bin", os.path.basename(PROGRAM))
            plugins = [os.path.join(folder, name) for folder, _, names in os.walk(prefix)
                       for name in names if name == os.path.basename(PLUGIN)]
            self.assertEqual(len(plugins), 1)
            for path in [program] + plugins:
                self.assert_no_relative_entry(path)


if __name__ == "__main__":
    unittest.main()
