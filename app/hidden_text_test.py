"""Names that hold characters XML cannot carry or that would make a name display as another:
every document the program writes still parses (xml.etree, html.parser), and none holds them
raw.

usage: hidden_text_test.py FPGA_QUERY SAMPLE_DESIGN
"""
import html.parser
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

PROGRAM, SAMPLE = sys.argv[1:3]

# C0 controls but line feed, the first plane's non-characters, the bidirectional controls.
HIDDEN = ([chr(c) for c in range(1, 0x20) if c != 0x0A] + ["\ufffe", "\uffff", "\ufdd0", "\ufdef"]
          + [chr(c) for c in range(0x202A, 0x202F)] + [chr(c) for c in range(0x2066, 0x206A)])
RAW = re.compile("[%s]" % "".join(re.escape(c) for c in HIDDEN if c != "\t"))


class HiddenCharactersInNames(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        with open(SAMPLE, encoding="utf-8") as sample:
            design = json.load(sample)
        # Each such character in a signal's name, and the I/O standard of one of them wrong so
        # that the names reach the violation list too.
        for index, character in enumerate(HIDDEN):
            signal = design["design"]["signals"][index]
            signal["name"] = "s%d%sx" % (index, character)
            signal["ioStandard"] = "LVCMOS33" + character
        cls.design = os.path.join(cls.folder.name, "hidden.json")
        with open(cls.design, "w", encoding="utf-8") as out:
            json.dump(design, out)

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def run_program(self, *arguments):
        return subprocess.run([PROGRAM, "--design", self.design, *arguments],
                              capture_output=True, check=False)

    def assert_no_raw(self, text):
        found = RAW.search(text)
        self.assertIsNone(found, "raw U+%04X" % ord(found.group()) if found else "")

    def test_the_picture_parses_and_names_are_escaped(self):
        path = os.path.join(self.folder.name, "map.svg")
        self.assertEqual(self.run_program("map", "-o", path).returncode, 0)
        with open(path, encoding="utf-8") as picture:
            text = picture.read()
        ElementTree.fromstring(text)
        self.assert_no_raw(text)
        self.assertIn("s%d\\u202ex" % HIDDEN.index("\u202e"), text)
        self.assertIn("s%d\\ufffex" % HIDDEN.index("\ufffe"), text)

    def test_the_page_parses_and_its_drawing_is_xml(self):
        path = os.path.join(self.folder.name, "map.html")
        self.assertEqual(self.run_program("map", "-o", path).returncode, 0)
        with open(path, encoding="utf-8") as page:
            text = page.read()
        html.parser.HTMLParser().feed(text)
        self.assert_no_raw(text)
        drawing = text[text.index("<svg"):text.index("</svg>") + len("</svg>")]
        ElementTree.fromstring(drawing)

    def test_the_check_report_forms(self):
        junit = self.run_program("check", "--format", "junit")
        self.assertEqual(junit.returncode, 1)
        ElementTree.fromstring(junit.stdout)
        self.assert_no_raw(junit.stdout.decode("utf-8"))
        lines = self.run_program("check")
        self.assert_no_raw(lines.stdout.decode("utf-8"))
        self.assertIn(b"\\u2066", lines.stdout)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
