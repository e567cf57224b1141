"""fpga-query place end to end: a 40-signal plan on a 256-pin ball grid placed in one command
and checked clean, its buses in one bank on neighbouring pins, kept placements kept, and the
impossible plans explained with nothing written.

    python3 place_command_test.py FPGA_QUERY
"""
import json
import os
import subprocess
import sys
import tempfile
import unittest

PROGRAM = sys.argv.pop(1)
ROWS = "ABCDEFGHJKLMNPRT"


def board(banks=4, pairs_per_bank=4, extra_signals=None, standards=None):
    """A 256-ball part: four banks by quadrant (or `banks` of them by rows), every eighth ball
    ground, the first two balls of each bank a pair row, ball 3 of each bank a VREF pin."""
    library_pins, pins = [], []
    pair_count = {}
    vref_done = set()
    for r, row in enumerate(ROWS):
        for column in range(1, 17):
            number = f"{row}{column}"
            if banks == 4:
                bank = str(1 + (r // 8) * 2 + (column - 1) // 8)
            else:
                bank = str(1 + r * banks // len(ROWS))
            pin = {"id": number, "function": f"IO_{number}", "bank": bank}
            if (r * 16 + column) % 8 == 0:
                pin = {"id": number, "function": "GND", "kind": "ground"}
            elif column % 2 == 1 and column < 16 and pair_count.get(bank, 0) < pairs_per_bank \
                    and (r * 16 + column + 1) % 8 != 0:
                pair_count[bank] = pair_count.get(bank, 0) + 1
                partner = f"{row}{column + 1}"
                pin.update({"diffName": partner, "polarity": "P", "function": f"IO_L{column}P"})
                library_pins.append(pin)
                pins.append({"number": number, "name": pin["function"], "libraryPin": number})
                partner_pin = {"id": partner, "function": f"IO_L{column}N", "bank": bank,
                               "diffName": number, "polarity": "N"}
                library_pins.append(partner_pin)
                pins.append({"number": partner, "name": partner_pin["function"],
                             "libraryPin": partner})
                continue
            elif bank not in vref_done and column > 4:
                vref_done.add(bank)
                pin.update({"vref": "yes", "function": f"IO_VREF_{number}"})
            library_pins.append(pin)
            pins.append({"number": number, "name": pin["function"], "libraryPin": number})
    # Pairs were added while walking: keep the walk's pins once each.
    seen, unique_library, unique_pins = set(), [], []
    for lib, pin in zip(library_pins, pins):
        if pin["number"] in seen:
            continue
        seen.add(pin["number"])
        unique_library.append(lib)
        unique_pins.append(pin)
    standards = standards or [
        {"name": "LVCMOS33", "bankVoltage": "3.3"},
        {"name": "LVCMOS25", "bankVoltage": "2.5"},
        {"name": "LVCMOS18", "bankVoltage": "1.8"},
        {"name": "SSTL15", "bankVoltage": "1.5", "needsVref": "yes"},
        {"name": "LVDS_25", "bankVoltage": "2.5", "differential": "yes", "directions": ["in"]},
    ]
    signals = extra_signals if extra_signals is not None else plan_of_forty()
    return {
        "version": 2,
        "library": {
            "vendors": [{"name": "V", "tools": [{"name": "T", "families": [{"name": "F",
                         "devices": [{"name": "D", "packages": ["BGA256"]}]}]}]}],
            "pins": unique_library,
            "properties": {"ioStandards": standards},
        },
        "design": {
            "part": {"vendor": "V", "tool": "T", "family": "F", "device": "D",
                     "package": "BGA256"},
            "pins": unique_pins,
            "signals": signals,
            "ioStandards": [s["name"] for s in standards],
        },
    }


def signal(name, standard, direction, pin=None):
    entry = {"name": name, "ioStandard": standard, "direction": direction}
    if pin:
        entry["pin"] = pin
    return entry


def plan_of_forty():
    signals = [signal(f"data[{i}]", "LVCMOS33", "inout") for i in range(16)]
    signals += [signal(f"addr[{i}]", "LVCMOS25", "out") for i in range(8)]
    signals += [signal(f"ddr_dq[{i}]", "SSTL15", "inout") for i in range(8)]
    signals += [signal("clk_p", "LVDS_25", "in"), signal("clk_n", "LVDS_25", "in")]
    signals += [signal(name, "LVCMOS18", "out") for name in
                ("led_r", "led_g", "led_b", "spi_cs_n", "spi_sclk")]
    signals += [signal("rst_n", "LVCMOS33", "in", pin="A1")]
    return signals


class Place(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.folder.cleanup()

    def path(self, name):
        return os.path.join(self.folder.name, name)

    def write(self, design):
        with open(self.path("board.json"), "w") as out:
            json.dump(design, out)
        return self.path("board.json")

    def run_program(self, *arguments):
        return subprocess.run([PROGRAM, *arguments], capture_output=True, text=True)

    def test_forty_signals_placed_in_one_command_and_checked_clean(self):
        design = self.write(board())
        run = self.run_program("--design", design, "place", "-o", self.path("placed.json"),
                               "--format", "json")
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        report = json.loads(run.stdout)
        self.assertTrue(report["placed"])
        self.assertEqual(len(report["placements"]), 39)
        self.assertEqual(report["check"]["summary"]["errors"], 0)
        check = self.run_program("--design", self.path("placed.json"), "check")
        self.assertEqual(check.returncode, 0, check.stdout)
        with open(self.path("placed.json")) as placed_file:
            placed = {s["name"]: s["pin"] for s in json.load(placed_file)["design"]["signals"]}
        self.assertEqual(placed["rst_n"], "A1")  # kept
        bank_of = {p["id"]: p.get("bank") for p in board()["library"]["pins"]}
        for bus, width in (("data", 16), ("addr", 8), ("ddr_dq", 8)):
            pins = [placed[f"{bus}[{i}]"] for i in range(width)]
            self.assertEqual(len({bank_of[p] for p in pins}), 1, (bus, pins))
            order = [(ROWS.index(p[0]), int(p[1:])) for p in pins]
            self.assertEqual(order, sorted(order), (bus, pins))
        # The differential clock: P leg on a P pin, N leg on its partner.
        self.assertEqual(int(placed["clk_n"][1:]), int(placed["clk_p"][1:]) + 1)

    def test_without_output_the_design_goes_to_standard_output_and_the_report_to_errors(self):
        design = self.write(board())
        run = self.run_program("--design", design, "place")
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(json.loads(run.stdout)["version"], 2)
        self.assertIn("placed data[0] on ", run.stderr)
        self.assertIn("check: 0 errors", run.stderr)

    def test_replace_all_moves_kept_signals(self):
        design = self.write(board(extra_signals=[signal("a", "LVCMOS33", "in", pin="A1"),
                                                 signal("b", "LVCMOS25", "in", pin="A2")]))
        kept = self.run_program("--design", design, "place", "-o", self.path("kept.json"))
        self.assertEqual(kept.returncode, 1, kept.stdout)  # the kept plan's conflict stays
        self.assertIn("bank.voltage-conflict", kept.stdout)
        moved = self.run_program("--design", design, "place", "--replace-all",
                                 "-o", self.path("moved.json"))
        self.assertEqual(moved.returncode, 0, moved.stdout)

    def test_impossible_plans_say_why_and_write_nothing(self):
        voltages = [signal(f"s{i}", standard, "out") for i, standard in
                    enumerate(("LVCMOS33", "LVCMOS25", "LVCMOS18"))]
        pairs = [signal(f"rx{i}_{leg}", "LVDS_25", "in") for i in range(3) for leg in "pn"]
        cases = [
            (board(banks=2, extra_signals=voltages),
             "bank supplies: 3 voltages (3.3, 2.5, 1.8) need 3 banks; "
             "the part has 2 banks with free pins"),
            (board(banks=2, pairs_per_bank=1, extra_signals=pairs),
             "the differential standard LVDS_25 has 2 free pairs for 3 differential signals"),
        ]
        for design, reason in cases:
            with self.subTest(reason=reason):
                path = self.write(design)
                output = self.path("never.json")
                run = self.run_program("--design", path, "place", "-o", output)
                self.assertEqual(run.returncode, 1, run.stdout)
                self.assertIn("cannot place: " + reason, run.stdout)
                self.assertIn("unplaced ", run.stdout)
                self.assertFalse(os.path.exists(output))

    def test_a_bus_no_bank_takes_whole_is_named_unless_buses_may_split(self):
        wide = [signal(f"wide[{i}]", "LVCMOS33", "out") for i in range(120)]
        design = self.write(board(banks=2, extra_signals=wide))
        output = self.path("placed.json")
        held = self.run_program("--design", design, "place", "-o", output)
        self.assertEqual(held.returncode, 1, held.stdout)
        self.assertRegex(held.stdout, r"cannot place: bank \d has \d+ free pins for the 120 bits "
                         r"of bus wide\[119:0\] \(allowed to split\? --split-buses\)")
        self.assertFalse(os.path.exists(output))
        split = self.run_program("--design", design, "place", "--split-buses", "-o", output)
        self.assertEqual(split.returncode, 0, split.stdout)

    def test_rules_files_are_read_within_max_size(self):
        design = self.write(board())
        limit = os.path.getsize(design)
        rules = self.rules({"id": "board.any", "signals": "*", "attribute": "pin",
                            "equals": "A6", "message": " " * limit})
        run = self.run_program("--design", design, "--max-size", str(limit), "place",
                               "--rules", rules, "-o", self.path("never.json"))
        self.assertEqual(run.returncode, 2, run.stderr)
        self.assertIn(rules + ": the file is larger than", run.stderr)
        self.assertFalse(os.path.exists(self.path("never.json")))

    def rules(self, *rules):
        with open(self.path("rules.json"), "w") as out:
            json.dump({"rules": list(rules)}, out)
        return self.path("rules.json")

    def test_rules_files_steer_the_search(self):
        leds = [signal("led0", "LVCMOS33", "out"), signal("led1", "LVCMOS33", "out"),
                signal("other", "LVCMOS33", "out")]
        design = self.write(board(extra_signals=leds))
        plain = self.run_program("--design", design, "place", "--format", "json")
        placed = {p["signal"]: p["pin"] for p in json.loads(plain.stderr)["placements"]}
        self.assertNotEqual(placed["led0"], "A6")  # the plain solution breaks the rule
        rules = self.rules(
            {"id": "board.led0", "signals": "led0", "attribute": "pin", "equals": "A6"},
            {"id": "board.led1", "signals": "led1", "attribute": "pin", "equals": "A4"})
        run = self.run_program("--design", design, "place", "--rules", rules,
                               "-o", self.path("placed.json"), "--format", "json")
        self.assertEqual(run.returncode, 0, run.stdout)
        report = json.loads(run.stdout)
        placed = {p["signal"]: p["pin"] for p in report["placements"]}
        self.assertEqual((placed["led0"], placed["led1"]), ("A6", "A4"))
        self.assertEqual(report["check"]["summary"]["errors"], 0)
        check = self.run_program("--design", self.path("placed.json"), "check", "--rules", rules)
        self.assertEqual(check.returncode, 0, check.stdout)

    def test_a_rule_no_pin_meets_is_named_and_nothing_is_written(self):
        leds = [signal("led0", "LVCMOS33", "out"), signal("other", "LVCMOS33", "out")]
        cases = [
            # Pin numbers are never pin names: no pin passes.
            ({"id": "board.leds", "signals": "led*", "attribute": "pin",
              "oneOf": {"source": "get_pins_names"}}, "the rule board.leds "),
            # A pin the design has no I/O pin of: the search runs out of pins or rounds.
            ({"id": "board.led-on-ground", "signals": "led0", "attribute": "pin",
              "equals": "A8"}, "the rule board.led-on-ground "),
            # Placing cannot change a signal's standard.
            ({"id": "board.led-standard", "signals": "led*", "attribute": "ioStandard",
              "equals": "LVCMOS18"}, "the rule board.led-standard "),
        ]
        design = self.write(board(extra_signals=leds))
        for rule, reason in cases:
            with self.subTest(rule=rule["id"]):
                output = self.path("never.json")
                run = self.run_program("--design", design, "place", "--rules",
                                       self.rules(rule), "-o", output)
                self.assertEqual(run.returncode, 1, run.stdout)
                self.assertIn("cannot place: " + reason, run.stdout)
                self.assertIn("unplaced led0", run.stdout)
                self.assertNotIn("unplaced other", run.stdout)
                self.assertFalse(os.path.exists(output))

    def test_wrong_options_are_usage_errors(self):
        design = self.write(board())
        run = self.run_program("--design", design, "place", "--keep", "--replace-all")
        self.assertEqual(run.returncode, 2)
        self.assertIn("--keep and --replace-all", run.stderr)


if __name__ == "__main__":
    unittest.main()
