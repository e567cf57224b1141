#!/usr/bin/env python3
"""Fails when a shipped file carries code of the test library fq_testing.

    not_shipped_test.py ARCHIVE install CMAKE BUILD_DIR
        installs the build tree into a temporary prefix (cmake --install) and checks every
        file installed
    not_shipped_test.py ARCHIVE files FILE...
        checks the named files (to show that the check fails for a program that links it)

A file carries fq_testing's code when it defines one of the archive's own global symbols:
the strong ones (nm types T, D, B, R), which no other library defines. Weak symbols (template
and inline functions from shared headers) are left aside, since any program may hold them.
"""
import os
import subprocess
import sys
import tempfile

STRONG = set("TDBR")


def defined_symbols(path, dynamic=False):
    """The global symbols `path` defines, mangled; empty for a file nm cannot read."""
    command = ["nm", "--defined-only", "--no-sort"] + (["-D"] if dynamic else []) + [path]
    result = subprocess.run(command, capture_output=True, text=True)
    symbols = set()
    for line in result.stdout.splitlines():
        parts = line.split()
        if len(parts) >= 3 and parts[-2] in STRONG:
            symbols.add(parts[-1])
    return symbols


def is_elf(path):
    with open(path, "rb") as f:
        return f.read(4) == b"\x7fELF"


def check(archive, files):
    testing = defined_symbols(archive)
    if not testing:
        sys.exit(f"{archive}: no symbols defined; the check would prove nothing")
    binaries = [f for f in files if os.path.isfile(f) and not os.path.islink(f) and is_elf(f)]
    if not binaries:
        sys.exit("no program or library among the files checked: " + ", ".join(files))
    faults = []
    for path in binaries:
        found = (defined_symbols(path) | defined_symbols(path, dynamic=True)) & testing
        if found:
            faults.append(f"{path}: defines {len(found)} symbols of fq_testing, "
                          f"e.g. {sorted(found)[0]}")
    if faults:
        sys.exit("shipped files that carry the test library:\n  " + "\n  ".join(faults))
    print(f"{len(binaries)} files checked: none carries fq_testing's {len(testing)} symbols")


def installed_files(cmake, build):
    prefix = tempfile.mkdtemp(prefix="fq-install-")
    result = subprocess.run([cmake, "--install", build, "--prefix", prefix],
                            capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"cmake --install failed:\n{result.stdout}{result.stderr}")
    files = []
    for folder, _, names in os.walk(prefix):
        files += [os.path.join(folder, name) for name in names]
    return prefix, files


def main(argv):
    if len(argv) >= 5 and argv[2] == "install":
        prefix, files = installed_files(argv[3], argv[4])
        try:
            check(argv[1], files)
        finally:
            subprocess.run(["rm", "-rf", "--", prefix])
    elif len(argv) >= 4 and argv[2] == "files":
        check(argv[1], argv[3:])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
