"""Runs the benchmark programs listed in a manifest and prints one ratio line per pair.

A manifest line is "gbench PROGRAM" for a Google Benchmark program, whose benchmarks come in
pairs "<pair>/subject" and "<pair>/floor" (the pair's name is the benchmark's name with that
one part taken out), or "plain PROGRAM [ARGS...]" for a program that prints its own
"<name> ratio=<x.xx>" lines.

Every program runs pinned to one CPU (BENCH_CPU, else the last CPU this process may use), so
that a pair's two halves run on the same core at the same clock. A Google Benchmark program
runs its repetitions randomly interleaved: each round runs one repetition of every benchmark of
the program in a shuffled order, so that a slow moment of the machine falls on both halves of a
pair alike. A pair's ratio is the median over the rounds of subject time over floor time, in
CPU time, except for benchmarks that measure wall-clock time (UseRealTime, which adds a
"real_time" part to the name: a pair that waits for another process, whose work is not this
program's CPU time). An optional argument keeps only the pairs whose name contains it.
"""
import json
import os
import re
import statistics
import subprocess
import sys

REPETITIONS = 7  # rounds of every Google Benchmark program: at least 5 for a steady median


def pin_to_one_cpu():
    """Pins this process, and so every program it starts, to one CPU."""
    allowed = sorted(os.sched_getaffinity(0))
    cpu = int(os.environ.get("BENCH_CPU", allowed[-1]))
    os.sched_setaffinity(0, {cpu})


def pair_of(run_name):
    """The pair's name, its role ("subject" or "floor") and its clock, or None for no pair."""
    parts = run_name.split("/")
    role = next((p for p in parts if p in ("subject", "floor")), None)
    if role is None:
        return None
    clock = "real_time" if "real_time" in parts else "cpu_time"
    return "/".join(p for p in parts if p not in (role, "real_time")), role, clock


def gbench_ratios(program, wanted):
    command = [program, "--benchmark_format=json",
               "--benchmark_repetitions=%d" % REPETITIONS,
               "--benchmark_enable_random_interleaving=true"]
    listed = subprocess.run([program, "--benchmark_list_tests=true"], check=True,
                            capture_output=True, text=True).stdout.split()
    if wanted:
        # Only the benchmarks of the pairs whose names hold the filter's text.
        chosen = [b for b in listed if (pair_of(b) or ("",))[0].find(wanted) >= 0]
        if not chosen:
            return
        command.append("--benchmark_filter=^(%s)$" % "|".join(re.escape(b) for b in chosen))
    out = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    pairs = {}
    for run in json.loads(out)["benchmarks"]:
        if run.get("run_type") != "iteration":
            continue
        found = pair_of(run["run_name"])
        if found is None:
            continue
        name, role, clock = found
        pairs.setdefault(name, {"subject": {}, "floor": {}})
        pairs[name][role][run.get("repetition_index", 0)] = run[clock]
    # In the order the program lists its benchmarks, not the shuffled order they ran in, so
    # that two runs print their lines alike.
    listed_pairs = [found[0] for found in map(pair_of, listed) if found is not None]
    for name in sorted(pairs, key=lambda name: listed_pairs.index(name)):
        subject, floor = pairs[name]["subject"], pairs[name]["floor"]
        rounds = [subject[i] / floor[i] for i in subject if i in floor and floor[i] > 0]
        if rounds:
            yield "%s ratio=%.2f" % (name, statistics.median(rounds))
        else:
            yield "%s ratio=missing" % name


def plain_ratios(command):
    out = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    return [line for line in out.splitlines() if " ratio=" in line]


def main():
    manifest = sys.argv[1]
    wanted = sys.argv[2] if len(sys.argv) > 2 else ""
    pin_to_one_cpu()
    with open(manifest) as f:
        entries = [line.split() for line in f if line.strip()]
    for kind, *command in entries:
        lines = gbench_ratios(command[0], wanted) if kind == "gbench" else plain_ratios(command)
        for line in lines:
            if wanted in line.split(" ")[0]:
                print(line, flush=True)


if __name__ == "__main__":
    main()
