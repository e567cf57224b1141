"""The JUnit XML form of `fpga-query check`, read as a CI server reads it (xml.etree).

usage: check_junit_test.py FPGA_QUERY SAMPLE_DESIGN CLEAN_DESIGN
"""
import subprocess
import sys
import unittest
import xml.etree.ElementTree as ElementTree

PROGRAM, SAMPLE, CLEAN = sys.argv[1:4]
# The rules that the sample breaks with errors.
ERRORS = ["bank.voltage-conflict", "bank.vref-pin-taken", "placement.shared-pin",
          "placement.unknown-pin", "placement.unplaced", "property.part-value",
          "property.standard-value"]


def junit(design, *options):
    arguments = ["--design", design, "check", "--format", "junit"]
    run = subprocess.run([PROGRAM] + arguments + list(options), capture_output=True, check=False)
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
        # Seven errors fail; the warning passes with its text as the case's output.
        self.assertEqual(len(failing), 7)
        self.assertEqual(len(passing), 19 - 7)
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
        warned = next(case for case in passing if case.get("name") == "property.unknown signal led[0]")
        self.assertIn("warning: Signal led[0] has the property SLEW_RAET", warned.find("system-out").text)
        self.assertIn("pin: F3", warned.find("system-out").text)
        self.assertIn("bank.voltage-conflict bank 13", by_name)
        for case in passing:
            if case.find("system-out") is None:
                self.assertEqual(case.get("name"), case.get("classname"))
        # Cases come by rule id.
        classes = [case.get("classname") for case in cases]
        self.assertEqual(classes, sorted(classes))

    def test_warnings_fail_only_when_asked_and_the_form_is_chosen_before_or_after(self):
        # Only warnings: exit status 0 and no failing case.
        status, root = junit(SAMPLE, "--severity", "property.unknown=warning",
                             *sum((["--severity", rule + "=off"] for rule in ERRORS), []))
        self.assertEqual(status, 0)
        self.assertEqual(root.get("failures"), "0")
        status, root = junit(SAMPLE, "--junit-warnings", "failure",
                             *sum((["--severity", rule + "=off"] for rule in ERRORS), []))
        self.assertEqual(status, 0)
        self.assertEqual(root.get("failures"), "1")
        failure = root.find("testsuite").find("testcase/failure")
        self.assertEqual(failure.get("type"), "warning")
        before = subprocess.run([PROGRAM, "--format", "junit", "--design", SAMPLE, "check"],
                                capture_output=True, check=False)
        after = subprocess.run([PROGRAM, "--design", SAMPLE, "check", "--format", "junit"],
                               capture_output=True, check=False)
        self.assertEqual((before.returncode, before.stdout), (after.returncode, after.stdout))

    def test_a_clean_plan_passes_every_rule(self):
        status, root = junit(CLEAN)
        self.assertEqual(status, 0)
        cases = root.find("testsuite").findall("testcase")
        self.assertEqual(len(cases), 19)
        self.assertTrue(all(case.find("failure") is None for case in cases))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
