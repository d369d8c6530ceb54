#!/usr/bin/env python3
"""The Windows column of the benchmarks: the game's Windows program beside a
bare Win32 window with the same menu bar and picture, both under Wine on a
private Xvfb display. Prints one table.

Run through bench/windows.sh, which builds what this needs:
    python3 bench/windows.py <Windows build folder> [runs]

Both programs carry the Win32 first-frame probe (bench/win32/FirstFrameProbe.cpp).
Start-up is the time from starting Wine's loader to the first frame of the
300 x 200 picture, memory the peak working set at that frame (Wine's VmHWM);
the two run alternately, `runs` times each, after a warm-up run each, with one
Wine server kept running for all of them, so that no run pays for starting
it. A click: each program is started CLICK_ROUNDS times more, alternately;
after its first frame its click probe times its presses and prints their
median (bench/win32/ClickProbe.cpp: the bare window repaints its picture at
a press; bench/win32/GameClickProbe.cpp: a press that moves a stone and
drops three).
"""

import os
import select
import statistics
import subprocess
import sys
import tempfile
import time

import suite

WINE_LOADER = "/usr/lib/wine/wine64"
WINE_SERVER = "/usr/lib/wine/wineserver64"
WINE_SH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cmake", "wine.sh")

CLICK_ROUNDS = 5

# The game's Windows program with the probes, once the Windows build makes it.
GAME = "bench/win32/bench_lumaro.exe"
REFERENCE = "bench/win32/bench_reference.exe"


class WineProgram(suite.Program):
    """A Windows benchmark build under Wine. Its probe reads the system clock,
    the one clock that Wine and this driver share."""

    def __init__(self, exe, env, cwd):
        super().__init__(exe, env, cwd)
        # Unrandomised, as cmake/wine.sh runs Wine: Debian's Wine, which has no
        # preloader, fails a few starts in ten thousand otherwise.
        self.command = ["setarch", "-R", WINE_LOADER, exe]

    def start(self):
        started = time.time_ns()
        process, (frame_ns, peak_kb) = self.report("first-frame", 2)
        return process, (frame_ns - started) / 1e6, peak_kb

    def click_us(self):
        """The median press of one run, in microseconds."""
        process = self.start()[0]
        ready, _, _ = select.select([process.stdout], [], [], suite.PROBE_TIMEOUT_SECONDS)
        fields = (process.stdout.readline() if ready else "").split()
        suite.stop(process)
        if len(fields) != 3 or fields[0] != "click":
            sys.exit(f"bench: {self.path} printed no click line within {suite.PROBE_TIMEOUT_SECONDS} s")
        return int(fields[1]) / 1e3


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 30
    game_exe, reference_exe = (os.path.join(build, path) for path in (GAME, REFERENCE))
    if not os.path.exists(reference_exe):
        sys.exit(f"bench: {reference_exe} is missing; bench/windows.sh builds it")
    prefix = os.path.join(build, "wine")
    subprocess.run(["bash", WINE_SH, prefix], check=True)

    scratch = tempfile.mkdtemp(prefix="lumaro-bench-windows-")
    server, display = suite.start_xvfb()
    env = dict(os.environ, DISPLAY=display, WINEPREFIX=prefix, WINEARCH="win64", WINEDEBUG="-all",
               WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d", WINELOADER=WINE_LOADER,
               WINESERVER=WINE_SERVER)
    env.pop("WAYLAND_DISPLAY", None)
    try:
        # Kept running until it is told to end, for every run alike.
        subprocess.run([WINE_SERVER, "-p"], env=env, check=True)
        reference = WineProgram(reference_exe, env, scratch)
        if os.path.exists(game_exe):
            game = WineProgram(game_exe, env, scratch)
            print(f"start-up and memory under Wine: {runs} alternating runs each ...", file=sys.stderr)
            times, memory = suite.measure_startup(game, reference, runs)
            print(f"click under Wine: {CLICK_ROUNDS} alternating runs each ...", file=sys.stderr)
            clicks = {"game": [], "reference": []}
            for _ in range(CLICK_ROUNDS):
                clicks["game"].append(game.click_us())
                clicks["reference"].append(reference.click_us())
        else:
            print(f"{game_exe} is not built yet: the bare window alone, {runs} runs ...", file=sys.stderr)
            suite.stop(reference.start()[0])
            times, memory = {"reference": []}, {"reference": []}
            for _ in range(runs):
                process, startup_ms, peak_kb = reference.start()
                suite.stop(process)
                times["reference"].append(startup_ms)
                memory["reference"].append(peak_kb)
            clicks = {"reference": [reference.click_us() for _ in range(CLICK_ROUNDS)]}
    finally:
        subprocess.run([WINE_SERVER, "-k"], env=env)
        server.terminate()
        server.wait()

    median = statistics.median
    header = ("figure", "Lumaro.exe", "bare Win32", "ratio", "goal", "met")
    rows = []
    for figure, values, scale, unit in (("start-up to first frame", times, 1, "ms"),
                                        ("peak working set", memory, 1 / 1024, "MiB"),
                                        ("click that moves and drops", clicks, 1, "us")):
        theirs = median(values["reference"]) * scale
        if "game" in values:
            mine = median(values["game"]) * scale
            ratio = mine / theirs
            rows.append((figure, f"{mine:.1f} {unit}", f"{theirs:.1f} {unit}", f"{ratio:.2f}x", "<= 1.10x",
                         "yes" if ratio <= 1.10 else "NO"))
        else:
            rows.append((figure, "not built", f"{theirs:.1f} {unit}", "-", "<= 1.10x", "-"))
    table = [header] + rows
    widths = [max(len(row[i]) for row in table) for i in range(len(header))]
    for index, row in enumerate(table):
        print("  ".join(cell.ljust(width) for cell, width in zip(row, widths)).rstrip())
        if index == 0:
            print("  ".join("-" * width for width in widths))
    for name, values in times.items():
        print(f"\nstart-up ms under Wine, {name}: {sorted(round(t, 1) for t in values)}")


if __name__ == "__main__":
    main()
