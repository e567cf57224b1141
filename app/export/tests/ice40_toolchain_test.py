#!/usr/bin/env python3
"""The plan from part to bitstream with Debian's iCE40 toolchain.

For each part (HX1K tq144, HX8K ct256): imports the package from the chip database, applies a
plan of 20 signals (a bus, a pulled-up input, a bidirectional pin, a differential input pair
on bank 3, a clock on a global buffer pin), checks it clean, exports pcf and verilog,
synthesises with yosys, places and routes with nextpnr-ice40, packs with icepack, reads the
bitstream back with icebox_vlog and asserts that the bitstream uses exactly the planned pins
with the planned directions. Then a plan that check refuses: the differential input outside
bank 3, and on the N pin of a pair.

    ice40_toolchain_test.py FPGA_QUERY CHIPDB_FOLDER
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

PARTS = [("HX1K", "1k", "tq144", "--hx1k"), ("HX8K", "8k", "ct256", "--hx8k")]

LOGIC = """
  reg [7:0] count = 0;
  always @(posedge clk) count <= count + {2'b0, data} + diff_in_0 + sda + rst_n;
  assign led = count ^ {8{btn}};
  assign sda = count[7] ? count[0] : 1'bz;
"""


def toolchain_installed():
    """Whether yosys, nextpnr-ice40 and the icestorm tools are on the PATH; names a missing one."""
    for tool in ("yosys", "nextpnr-ice40", "icepack", "icebox_vlog"):
        if shutil.which(tool) is None:
            print(f"{tool} is not installed (scripts/setup installs it)")
            return False
    return True


def run(arguments, cwd, expect=0):
    done = subprocess.run(arguments, cwd=cwd, capture_output=True, text=True)
    if expect is not None and done.returncode != expect:
        raise AssertionError(f"{' '.join(arguments)}: exit {done.returncode}, expected {expect}\n"
                             f"{done.stdout[-3000:]}\n{done.stderr[-3000:]}")
    return done


def plan(part):
    """Adds the plan's signals and bank supplies to an imported part; returns pin => direction."""
    pins = part["library"]["pins"]
    bank3_p = [p for p in pins if p.get("bank") == "3" and p.get("polarity") == "P"
               and "GBIN" not in p["function"]]
    lvds_p = bank3_p[0]
    lvds_n = next(p for p in pins if p["id"] == lvds_p["diffName"])
    clock = next(p for p in pins if "GBIN" in p["function"] and p.get("bank") != "3")
    others = [p for p in pins if p.get("bank") in ("0", "1", "2") and "GBIN" not in p["function"]]
    signals = [
        {"name": "clk", "ioStandard": "SB_LVCMOS", "direction": "in", "pin": clock["id"],
         "properties": {"CLOCK": "yes"}},
        {"name": "lvds_p", "ioStandard": "SB_LVDS_INPUT", "direction": "in", "pin": lvds_p["id"]},
        {"name": "lvds_n", "ioStandard": "SB_LVDS_INPUT", "direction": "in", "pin": lvds_n["id"]},
    ]
    rest = ([(f"led[{i}]", "out", {}) for i in range(8)] +
            [(f"data[{i}]", "in", {}) for i in range(6)] +
            [("btn", "in", {"PULLUP": "yes"}), ("sda", "inout", {}), ("rst_n", "in", {})])
    for (name, direction, properties), pin in zip(rest, others):
        signal = {"name": name, "ioStandard": "SB_LVCMOS", "direction": direction,
                  "pin": pin["id"]}
        if properties:
            signal["properties"] = properties
        signals.append(signal)
    part["design"]["signals"] = signals
    part["design"]["bankSupplies"] = {"0": "3.3", "1": "3.3", "2": "3.3", "3": "2.5"}
    # The pins the bitstream must use: the N leg of the pair belongs to the P leg's port.
    return {s["pin"]: s["direction"] for s in signals if s["name"] != "lvds_n"}, lvds_p, lvds_n


def package_pins(chipdb_file, package):
    """The chip database's package pins by I/O tile and z: "x_y_z" => pin."""
    pins = {}
    with open(chipdb_file) as f:
        lines = iter(f.read().splitlines())
    for line in lines:
        if line.strip() == f".pins {package}":
            for entry in lines:
                if not entry.strip() or entry.startswith("."):
                    break
                pin, x, y, z = entry.split()
                pins[f"{x}_{y}_{z}"] = pin
            break
    return pins


def bitstream_pins(vlog, pins):
    """The package pins that the read-back module's ports (io_X_Y_Z) use, with directions."""
    header = re.search(r"module chip \((.*?)\);", vlog, re.S).group(1)
    used = {}
    for direction, tile in re.findall(r"(input|output|inout)\s+io_(\d+_\d+_\d+)", header):
        used[pins[tile]] = {"input": "in", "output": "out", "inout": "inout"}[direction]
    return used


def routed_pins(program, design, logic, flag, package, chipdb_file, work):
    """Exports `design` (pcf, and Verilog with `logic` at its marker), makes its bitstream with
    yosys, nextpnr-ice40 and icepack, reads it back with icebox_vlog, and returns the package
    pins its ports use with their directions, and the Verilog."""
    run([program, "--design", design, "export", "--format", "pcf", "-o", "top.pcf"], work)
    run([program, "--design", design, "export", "--format", "verilog", "-o", "top.v"], work)
    with open(os.path.join(work, "top.v")) as f:
        verilog = f.read()
    marker = "  // The design's logic goes here.\n"
    assert marker in verilog, verilog
    with open(os.path.join(work, "top.v"), "w") as f:
        f.write(verilog.replace(marker, logic))
    run(["yosys", "-q", "-p", "synth_ice40 -top top -json top.json", "top.v"], work)
    run(["nextpnr-ice40", "-q", flag, "--package", package, "--pcf", "top.pcf",
         "--json", "top.json", "--asc", "top.asc"], work)
    run(["icepack", "top.asc", "top.bin"], work)
    run(["icepack", "-u", "top.bin", "back.asc"], work)
    vlog = run(["icebox_vlog", "-d", package, "back.asc"], work).stdout
    return bitstream_pins(vlog, package_pins(chipdb_file, package)), verilog


def prove(program, chipdb, device, size, package, flag, work):
    part_file = os.path.join(work, "part.json")
    run([program, "import", "--chipdb", os.path.join(chipdb, f"chipdb-{size}.txt"),
         "--package", package, "--vendor", "Lattice", "--tool", "icestorm", "--family", "iCE40",
         "--device", device, "-o", part_file], work)
    with open(part_file) as f:
        part = json.load(f)
    planned, lvds_p, lvds_n = plan(part)
    design = os.path.join(work, "top-plan.json")
    with open(design, "w") as f:
        json.dump(part, f)
    check = run([program, "--design", design, "check"], work)
    assert check.stdout.startswith("check: 0 errors, 0 warnings"), check.stdout
    used, verilog = routed_pins(program, design, LOGIC, flag, package,
                                os.path.join(chipdb, f"chipdb-{size}.txt"), work)
    assert 'IO_STANDARD("SB_LVDS_INPUT")' in verilog, verilog
    assert used == planned, f"{device}: the bitstream uses {sorted(used.items())}, " \
                            f"the plan {sorted(planned.items())}"

    # Refused plans: the differential input on a bank 0 pin, and on the N pin of its pair.
    for where, pin, rule in (("outside bank 3", planned_pin_of(part, "led[0]"), "diff.wrong-pin"),
                             ("on the N pin", lvds_n["id"], "diff.wrong-pin")):
        refused = json.loads(json.dumps(part))
        signals = [s for s in refused["design"]["signals"] if s["name"] not in ("lvds_n", "led[0]")]
        for s in signals:
            if s["name"] == "lvds_p":
                s["pin"] = pin
        refused["design"]["signals"] = signals
        bad = os.path.join(work, "refused.json")
        with open(bad, "w") as f:
            json.dump(refused, f)
        result = run([program, "--design", bad, "check"], work, expect=1)
        assert re.search(rf"^error {re.escape(rule)} signal=lvds_p ", result.stdout, re.M), \
            f"{device} {where}: {result.stdout}"
    print(f"{device} {package}: {len(planned)} pins planned, checked, placed and read back")


def planned_pin_of(part, name):
    return next(s["pin"] for s in part["design"]["signals"] if s["name"] == name)


def main():
    program, chipdb = os.path.abspath(sys.argv[1]), sys.argv[2]
    if not toolchain_installed():
        return 1
    for device, size, package, flag in PARTS:
        with tempfile.TemporaryDirectory() as work:
            prove(program, chipdb, device, size, package, flag, work)
    return 0


if __name__ == "__main__":
    sys.exit(main())
