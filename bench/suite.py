#!/usr/bin/env python3
"""Lumaro beside a plain Qt window: start-up, memory, idle cost, response,
the first Game > New beside later ones, and the painting and rules
benchmarks. Prints one table.

Run through bench/run.sh, which builds what this needs:
    python3 bench/suite.py <directory of the bench binaries> [runs]

Start-up is the time from starting the process to the first frame of its
300 x 200 picture on an Xvfb display, as the first-frame probe compiled into
bench_lumaro and bench_reference reports it; memory is VmHWM at that frame.
The two programs run alternately, `runs` times each, after a warm-up run each.
Idle: both run side by side, and their context switches (all threads, from
/proc/<pid>/task/*/status) are counted over 10 s after they have settled.
The first New: bench_first_new, the game with its probe, started `runs` times
on the offscreen platform; each run times its first Game > New and three later
ones, each after the same pause from the one before (FirstNewProbe.cpp).
"""

import json
import os
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

IDLE_SECONDS = 10
IDLE_ROUNDS = 3
SETTLE_SECONDS = 1
PROBE_TIMEOUT_SECONDS = 20


XVFB = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e", "xvfb.sh")


def start_xvfb():
    """Xvfb started the way the end-to-end tests start theirs."""
    server = subprocess.Popen(["sh", XVFB, "1024x768"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                              text=True)
    ready, _, _ = select.select([server.stdout], [], [], PROBE_TIMEOUT_SECONDS)
    display = server.stdout.readline().strip() if ready else ""
    if not display.isdigit():
        server.kill()
        sys.exit(f"bench: Xvfb named no display within {PROBE_TIMEOUT_SECONDS} s")
    return server, ":" + display


class Program:
    """A benchmark build, started until its probe reports."""

    def __init__(self, path, env, cwd):
        self.path, self.env, self.cwd = path, env, cwd
        self.command = [path]

    def report(self, tag, count):
        """Starts the program; returns it and the numbers of the probe's
        line `tag` with `count` numbers."""
        process = subprocess.Popen(self.command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                   env=self.env, cwd=self.cwd, text=True)
        ready, _, _ = select.select([process.stdout], [], [], PROBE_TIMEOUT_SECONDS)
        fields = (process.stdout.readline() if ready else "").split()
        if len(fields) != count + 1 or fields[0] != tag:
            process.kill()
            sys.exit(f"bench: {self.path} printed no {tag} line within {PROBE_TIMEOUT_SECONDS} s")
        return process, [int(field) for field in fields[1:]]

    def start(self):
        started = time.monotonic_ns()
        process, (frame_ns, peak_kb) = self.report("first-frame", 2)
        return process, (frame_ns - started) / 1e6, peak_kb


def stop(process):
    process.terminate()
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def context_switches(pid):
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status") as status:
                for line in status:
                    if line.startswith(("voluntary_ctxt_switches:", "nonvoluntary_ctxt_switches:")):
                        total += int(line.split()[1])
        except FileNotFoundError:
            pass
    return total


def measure_startup(game, reference, runs):
    times = {"game": [], "reference": []}
    memory = {"game": [], "reference": []}
    programs = {"game": game, "reference": reference}
    for name in programs:
        stop(programs[name].start()[0])
    for run in range(runs):
        order = ["game", "reference"] if run % 2 == 0 else ["reference", "game"]
        for name in order:
            process, startup_ms, peak_kb = programs[name].start()
            stop(process)
            times[name].append(startup_ms)
            memory[name].append(peak_kb)
    return times, memory


def measure_idle(game, reference):
    counts = {"game": [], "reference": []}
    for _ in range(IDLE_ROUNDS):
        processes = {"game": game.start()[0], "reference": reference.start()[0]}
        time.sleep(SETTLE_SECONDS)
        before = {name: context_switches(p.pid) for name, p in processes.items()}
        time.sleep(IDLE_SECONDS)
        for name, process in processes.items():
            counts[name].append(context_switches(process.pid) - before[name])
            stop(process)
    return counts


def measure_first_new(program, runs):
    """Microseconds of each run's first New, of the median of its later ones
    and of its New with warm caches; instructions of the first and of a
    later one (empty without the processor's counters)."""
    first, later, warm, first_instructions, later_instructions = [], [], [], [], []
    for _ in range(runs):
        process, (first_ns, *later_ns, warm_ns, first_count, later_count) = program.report("first-new", 7)
        stop(process)
        first.append(first_ns / 1e3)
        later.append(statistics.median(later_ns) / 1e3)
        warm.append(warm_ns / 1e3)
        if first_count >= 0:
            first_instructions.append(first_count)
            later_instructions.append(later_count)
    return first, later, warm, first_instructions, later_instructions


def google_benchmark(path, env, repetitions, extra=()):
    output = subprocess.run(
        [path, f"--benchmark_repetitions={repetitions}", "--benchmark_report_aggregates_only=true",
         "--benchmark_format=json", *extra],
        env=env, check=True, capture_output=True, text=True).stdout
    medians = {}
    for entry in json.loads(output)["benchmarks"]:
        if entry.get("aggregate_name") == "median":
            scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[entry["time_unit"]]
            medians[entry["run_name"]] = entry["real_time"] * scale
    return medians


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    binaries = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 30
    for tool in ("Xvfb",):
        if not shutil.which(tool):
            sys.exit(f"bench: {tool} is missing; scripts/setup.sh installs it")

    scratch = tempfile.mkdtemp(prefix="lumaro-bench-")
    runtime = os.path.join(scratch, "runtime")
    os.mkdir(runtime, 0o700)
    server, display = start_xvfb()
    try:
        env = dict(os.environ, DISPLAY=display, XDG_RUNTIME_DIR=runtime)
        env.pop("QT_QPA_PLATFORM", None)
        env.pop("WAYLAND_DISPLAY", None)
        # Both run in the same directory: the game makes its highscor.dat at
        # the warm-up run and reads it at every run after.
        game = Program(os.path.join(binaries, "bench_lumaro"), env, scratch)
        reference = Program(os.path.join(binaries, "bench_reference"), env, scratch)

        print(f"start-up and memory: {runs} alternating runs each ...", file=sys.stderr)
        times, memory = measure_startup(game, reference, runs)
        print(f"idle: {IDLE_ROUNDS} rounds of {IDLE_SECONDS} s ...", file=sys.stderr)
        idle = measure_idle(game, reference)
    finally:
        server.terminate()
        server.wait()

    offscreen = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=runtime)
    print(f"first New: {runs} runs ...", file=sys.stderr)
    first_new = measure_first_new(Program(os.path.join(binaries, "bench_first_new"), offscreen, scratch), runs)
    print("response, painting and rules benchmarks ...", file=sys.stderr)
    response = google_benchmark(os.path.join(binaries, "bench_response"), offscreen, 10)
    paint = google_benchmark(os.path.join(binaries, "bench_paint"), offscreen, 20,
                             ["--benchmark_enable_random_interleaving=true"])
    rules = google_benchmark(os.path.join(binaries, "bench_game"), offscreen, 10)
    shutil.rmtree(scratch, ignore_errors=True)

    rows = []

    def ratio_row(figure, mine, theirs, unit, goal, met):
        ratio = mine / theirs if theirs else float("inf")
        rows.append((figure, f"{mine:.1f} {unit}", f"{theirs:.1f} {unit}", f"{ratio:.2f}x", goal, met(ratio)))

    median = statistics.median
    ratio_row("start-up to first frame", median(times["game"]), median(times["reference"]), "ms",
              "<= 1.10x", lambda r: r <= 1.10)
    ratio_row("peak resident memory", median(memory["game"]) / 1024, median(memory["reference"]) / 1024, "MiB",
              "<= 1.10x", lambda r: r <= 1.10)
    game_idle, reference_idle = median(idle["game"]), median(idle["reference"])
    rows.append((f"idle wake-ups in {IDLE_SECONDS} s", f"{game_idle:g}", f"{reference_idle:g}",
                 f"{game_idle - reference_idle:+g}", "<= reference", game_idle <= reference_idle))
    first, later, warm, first_instructions, later_instructions = first_new
    ratio_row("first New vs a later one", median(first), median(later), "us", "<= 2.00x", lambda r: r <= 2.00)
    # The same goal in the work done, which the machine's load does not move.
    if first_instructions:
        ratio_row("  the same in instructions", median(first_instructions) / 1e3, median(later_instructions) / 1e3,
                  "k", "<= 2.00x", lambda r: r <= 2.00)
    else:
        rows.append(("  the same in instructions", "no counters", "-", "-", "-", True))
    click = response["BM_ClickMovesAndDrops/manual_time"]
    rows.append(("click that moves and drops", f"{click:.1f} us", "-", "-", "< 200 us", click < 200))
    # No player sees a repaint on its own (the click above holds it), so it has
    # no goal; it is shown for information.
    ratio_row("repaint vs one picture copy", paint["BM_DrawBoardAndScore"], paint["BM_CopyPicture"], "us",
              "-", lambda r: True)
    turn = rules["BM_WholeTurn"]
    rows.append(("whole turn (rules)", f"{turn:.2f} us", "-", "-", "< 5 us", turn < 5))

    header = ("figure", "Lumaro", "reference", "ratio", "goal", "met")
    table = [header] + [row[:5] + (("yes" if row[5] else "NO") if row[4] != "-" else "-",) for row in rows]
    widths = [max(len(str(row[i])) for row in table) for i in range(len(header))]
    for index, row in enumerate(table):
        print("  ".join(str(cell).ljust(width) for cell, width in zip(row, widths)).rstrip())
        if index == 0:
            print("  ".join("-" * width for width in widths))
    print(f"\nstart-up ms, Lumaro: {sorted(round(t, 1) for t in times['game'])}")
    print(f"start-up ms, reference: {sorted(round(t, 1) for t in times['reference'])}")
    print(f"idle context switches per round, Lumaro {idle['game']}, reference {idle['reference']}")
    print(f"first New us: {sorted(round(t) for t in first)}")
    print(f"later New us: {sorted(round(t) for t in later)}")
    print(f"a New straight after another, median: {median(warm):.0f} us")


if __name__ == "__main__":
    main()
