#!/usr/bin/env python3
"""Automatic pin assignment on a real part, proven with Debian's iCE40 toolchain.

Imports HX8K ct256 from the chip database, gives it 30 signals without pins (a bus of LEDs, a
data bus, an address bus, a pulled-up button, a bidirectional pin, a clock marked CLOCK yes and
a differential input pair) and the bank supplies of a board, places them with `fpga-query
place`, checks the result clean, exports pcf and verilog, synthesises with yosys, places and
routes with nextpnr-ice40 on the pcf, packs with icepack, reads the bitstream back with
icebox_vlog and asserts that it uses exactly the pins `place` chose, with their directions.

    place_toolchain_test.py FPGA_QUERY CHIPDB_FOLDER
"""
import json
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "export", "tests"))
import ice40_toolchain_test as toolchain  # noqa: E402  (its runner and bitstream builder)

DEVICE, SIZE, PACKAGE, FLAG = "HX8K", "8k", "ct256", "--hx8k"

LOGIC = """
  reg [7:0] count = 0;
  always @(posedge clk) count <= count + data[7:0] + data[11:8] + diff_in_0 + sda + rst_n + btn;
  assign led = count;
  assign addr = count[3:0] ^ count[7:4];
  assign sda = count[7] ? count[0] : 1'bz;
"""


def signals():
    def signal(name, direction, standard="SB_LVCMOS", properties=None):
        entry = {"name": name, "ioStandard": standard, "direction": direction}
        if properties:
            entry["properties"] = properties
        return entry
    result = [signal("clk", "in", properties={"CLOCK": "yes"}),
              signal("lvds_p", "in", "SB_LVDS_INPUT"), signal("lvds_n", "in", "SB_LVDS_INPUT")]
    result += [signal(f"led[{i}]", "out") for i in range(8)]
    result += [signal(f"data[{i}]", "in") for i in range(12)]
    result += [signal(f"addr[{i}]", "out") for i in range(4)]
    result += [signal("btn", "in", properties={"PULLUP": "yes"}), signal("sda", "inout"),
               signal("rst_n", "in")]
    return result


def main():
    program, chipdb = os.path.abspath(sys.argv[1]), sys.argv[2]
    if not toolchain.toolchain_installed():
        return 1
    chipdb_file = os.path.join(chipdb, f"chipdb-{SIZE}.txt")
    with tempfile.TemporaryDirectory() as work:
        run = toolchain.run
        run([program, "import", "--chipdb", chipdb_file, "--package", PACKAGE,
             "--vendor", "Lattice", "--tool", "icestorm", "--family", "iCE40",
             "--device", DEVICE, "-o", "part.json"], work)
        with open(os.path.join(work, "part.json")) as f:
            part = json.load(f)
        part["design"]["signals"] = signals()
        part["design"]["bankSupplies"] = {"0": "3.3", "1": "3.3", "2": "3.3", "3": "2.5"}
        with open(os.path.join(work, "plan.json"), "w") as f:
            json.dump(part, f)
        placed = run([program, "--design", "plan.json", "place", "-o", "placed.json",
                      "--format", "json"], work)
        report = json.loads(placed.stdout)
        assert report["placed"] and report["check"]["summary"]["errors"] == 0, placed.stdout
        assert len(report["placements"]) == 30, report["placements"]
        pin_of = {p["signal"]: p["pin"] for p in report["placements"]}
        function_of = {p["id"]: p["function"] for p in part["library"]["pins"]}
        assert "GBIN" in function_of[pin_of["clk"]], (pin_of["clk"], function_of[pin_of["clk"]])
        check = run([program, "--design", "placed.json", "check"], work)
        assert check.stdout.startswith("check: 0 errors"), check.stdout
        used, _ = toolchain.routed_pins(program, "placed.json", LOGIC, FLAG, PACKAGE, chipdb_file,
                                        work)
        # The N leg of the pair belongs to the P leg's port: the bitstream has no port of its own.
        direction = {s["name"]: s["direction"] for s in signals()}
        planned = {p["pin"]: direction[p["signal"]] for p in report["placements"]
                   if p["signal"] != "lvds_n"}
        assert used == planned, f"the bitstream uses {sorted(used.items())}, " \
                                f"place chose {sorted(planned.items())}"
        print(f"{DEVICE} {PACKAGE}: {len(report['placements'])} signals placed, checked, "
              f"routed and read back")
    return 0


if __name__ == "__main__":
    sys.exit(main())
