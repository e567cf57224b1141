"""The JUnit XML form of `fpga-query check`, read as a CI server reads it (xml.etree).

usage: check_junit_test.py FPGA_QUERY SAMPLE_DESIGN CLEAN_DESIGN
"""
import subprocess
import sys
import unittest
import xml.etree.ElementTree as ElementTree

PROGRAM, SAMPLE, CLEAN = sys.argv[1:4]


def junit(design):
    run = subprocess.run([PROGRAM, "--design", design, "check", "--format", "junit"],
                         capture_output=True, check=False)
    return run.returncode, ElementTree.fromstring(run.stdout)


class CheckJunitReport(unittest.TestCase):
    def test_one_case_per_violation_and_one_passing_case_per_clean_rule(self):
        status, root = junit(SAMPLE)
        self.assertEqual(status, 1)
        self.assertEqual(root.tag, "testsuites")
        suite = root.find("testsuite")
        cases = suite.findall("testcase")
        failing = [case for case in cases if case.find("failure") is not None]
        passing = [case for case in cases if case.find("failure") is None]
        self.assertEqual(len(failing), 8)
        self.assertEqual(len(passing), 18 - 8)
        self.assertEqual(suite.get("tests"), str(len(cases)))
        self.assertEqual(suite.get("failures"), str(len(failing)))
        self.assertEqual(root.get("failures"), str(len(failing)))
        names = [case.get("name") for case in cases]
        self.assertEqual(len(names), len(set(names)), "test case names are unique")
        by_name = {case.get("name"): case for case in failing}
        shared = by_name["placement.shared-pin signal led[5], led[6]"]
        self.assertEqual(shared.get("classname"), "placement.shared-pin")
        failure = shared.find("failure")
        self.assertEqual(failure.get("type"), "error")
        self.assertIn("Pin F9 (bank 14) carries 2 signals", failure.get("message"))
        self.assertIn("pin: F9", failure.text)
        self.assertEqual(by_name["property.unknown signal led[0]"].find("failure").get("type"),
                         "warning")
        self.assertIn("bank.voltage-conflict bank 13", by_name)
        for case in passing:
            self.assertEqual(case.get("name"), case.get("classname"))
        # Cases come by rule id.
        classes = [case.get("classname") for case in cases]
        self.assertEqual(classes, sorted(classes))

    def test_a_clean_plan_passes_every_rule(self):
        status, root = junit(CLEAN)
        self.assertEqual(status, 0)
        cases = root.find("testsuite").findall("testcase")
        self.assertEqual(len(cases), 18)
        self.assertTrue(all(case.find("failure") is None for case in cases))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
