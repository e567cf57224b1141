"""Every example of the README and the docs runs as written: each `$ build/default/app/fpga-query`
line of an indented block (with its `\\` continuation lines) is run by bash in a scratch folder
that sees the source tree's app/ and docs/, and the lines shown after it, if any, must be what
it writes (standard output and error together). A last shown line ending in `(exit status N)`
gives the status; otherwise the status is 0, or 1 where output is shown (a check with errors).

usage: doc_examples_test.py FPGA_QUERY SOURCE_DIR
"""
import glob
import os
import re
import subprocess
import sys
import tempfile
import unittest

PROGRAM, SOURCE = sys.argv[1:3]
PREFIX = "$ build/default/app/fpga-query"
STATUS = re.compile(r"\s+\(exit status (\d+)\)$")


def examples(path):
    """The examples of one markdown file: (line number, command, shown lines)."""
    found = []
    lines = open(path, encoding="utf-8").read().split("\n")
    i = 0
    while i < len(lines):
        line = lines[i]
        if not line.startswith("    " + PREFIX):
            i += 1
            continue
        start = i + 1
        command = line[4:].lstrip("$ ")
        while command.endswith("\\") and i + 1 < len(lines):
            i += 1
            command = command[:-1] + " " + lines[i].strip()
        shown = []
        i += 1
        while i < len(lines) and lines[i].startswith("    ") and not lines[i].startswith("    $"):
            shown.append(lines[i][4:])
            i += 1
        found.append((start, command, shown))
    return found


def documents():
    return [os.path.join(SOURCE, "README.md")] + sorted(glob.glob(os.path.join(SOURCE, "docs", "*.md")))


class DocumentExamples(unittest.TestCase):
    def test_every_example_runs_as_written(self):
        count = 0
        with tempfile.TemporaryDirectory() as scratch:
            for folder in ("app", "docs"):
                os.symlink(os.path.join(SOURCE, folder), os.path.join(scratch, folder))
            for document in documents():
                for line, command, shown in examples(document):
                    count += 1
                    name = "%s:%d" % (os.path.relpath(document, SOURCE), line)
                    with self.subTest(example=name):
                        status = None
                        if shown and STATUS.search(shown[-1]):
                            status = int(STATUS.search(shown[-1]).group(1))
                            shown[-1] = STATUS.sub("", shown[-1])
                        script = PROGRAM + command[len("build/default/app/fpga-query"):]
                        run = subprocess.run(["bash", "-c", script], cwd=scratch,
                                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                             check=False)
                        output = run.stdout.decode("utf-8", "replace").rstrip("\n")
                        allowed = [status] if status is not None else ([0, 1] if shown else [0])
                        self.assertIn(run.returncode, allowed, name + ": " + output)
                        if shown:
                            self.assertEqual(output.split("\n"), shown, name)
        self.assertGreaterEqual(count, 10, "the examples were found")

    def test_the_rules_file_doc_shows_its_shipped_example(self):
        doc = open(os.path.join(SOURCE, "docs", "rules-file.md"), encoding="utf-8").read()
        shown = doc.split("```json\n", 1)[1].split("```", 1)[0]
        shipped = open(os.path.join(SOURCE, "docs", "examples", "board-rules.json"),
                       encoding="utf-8").read()
        self.assertEqual(shown, shipped)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
