"""Runs the benchmark programs listed in a manifest and prints one ratio line per pair.

A manifest line is "gbench PROGRAM" for a Google Benchmark program, whose benchmarks come in
pairs "<pair>/subject" and "<pair>/floor" (the pair's name is the benchmark's name with that
one part taken out), or "plain PROGRAM [ARGS...]" for a program that prints its own
"<name> ratio=<x.xx>" lines. Times are medians of repeated runs, in CPU time, except for
benchmarks that measure wall-clock time (UseRealTime, which adds a "real_time" part to the
name: a pair that waits for another process, whose work is not this program's CPU time).
An optional argument keeps only the pairs whose name contains it.
"""
import json
import subprocess
import sys

REPETITIONS = "5"


def gbench_ratios(program):
    out = subprocess.run(
        [program, "--benchmark_format=json", "--benchmark_repetitions=" + REPETITIONS,
         "--benchmark_report_aggregates_only=true"],
        check=True, capture_output=True, text=True).stdout
    pairs = {}
    order = []
    for run in json.loads(out)["benchmarks"]:
        if run.get("aggregate_name") != "median":
            continue
        parts = run["run_name"].split("/")
        role = next((p for p in parts if p in ("subject", "floor")), None)
        if role is None:
            continue
        clock = "real_time" if "real_time" in parts else "cpu_time"
        name = "/".join(p for p in parts if p not in (role, "real_time"))
        if name not in pairs:
            pairs[name] = {}
            order.append(name)
        pairs[name][role] = run[clock]
    for name in order:
        times = pairs[name]
        if "subject" in times and "floor" in times and times["floor"] > 0:
            yield "%s ratio=%.2f" % (name, times["subject"] / times["floor"])
        else:
            yield "%s ratio=missing" % name


def plain_ratios(command):
    out = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    return [line for line in out.splitlines() if " ratio=" in line]


def main():
    manifest = sys.argv[1]
    wanted = sys.argv[2] if len(sys.argv) > 2 else ""
    with open(manifest) as f:
        entries = [line.split() for line in f if line.strip()]
    for kind, *command in entries:
        lines = gbench_ratios(command[0]) if kind == "gbench" else plain_ratios(command)
        for line in lines:
            if wanted in line.split(" ")[0]:
                print(line, flush=True)


if __name__ == "__main__":
    main()
