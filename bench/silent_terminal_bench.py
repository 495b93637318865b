#!/usr/bin/env python3
"""veltro in a terminal that never answers its query, side by side with one that answers.

veltro asks the terminal about itself at the start and, on its way out, reads the answer, so
that it never reaches the shell; for a terminal that never answers, the way out waits until
half a second after the query. A person looks at the menu for longer than that before the key
that leaves it, so each run waits SHOWN seconds (0.6 by default) after the menu is drawn before
that key. Both kinds of terminal run in one run, interleaved, in pseudo terminals of 80 x 25
(TERM=xterm-256color); every figure is the median of its runs:

- ESC to exit: from ESC to the end of the process;
- a round of the launcher loop (veltro-batch START.BAT): ENTER, then a key at the prompt, each
  timed from the key to the end of the output it brings (the item runs, the menu is drawn
  again), against a round of a plain sh loop that starts a program (sh -c true).

Usage: bench/silent_terminal_bench.py [--build DIR] [--runs N] [--shown SECONDS]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from compare import ESC, XTERM_ANSWERS, Run, write_menu

SILENT = ()  # a terminal that answers nothing
TERMINALS = (("answers", XTERM_ANSWERS), ("never answers", SILENT))


def esc_to_exit(veltro, folder, answers, shown):
    run = Run([veltro, "MENU"], folder, answers=answers)
    run.first_frame()
    time.sleep(shown)
    sent = run.send(ESC)
    return (run.wait_end() - sent) * 1000


def loop_rounds(batch, folder, answers, shown, rounds):
    """Milliseconds per round of the launcher loop, median of `rounds`."""
    run = Run([batch, "START.BAT"], folder, answers=answers)
    run.burst()
    per_round = []
    for _ in range(rounds):
        elapsed = 0.0
        for key in (b"\r", b"x"):
            time.sleep(shown if key == b"x" else 0)
            sent = run.send(key)
            _, last = run.burst(5.0)
            elapsed += last - sent
        per_round.append(elapsed * 1000)
    time.sleep(shown)
    run.send(ESC)
    run.wait_end()
    return statistics.median(per_round)


def plain_sh_round(rounds):
    started = time.perf_counter()
    subprocess.run(["/bin/sh", "-c", f"i=0; while [ $i -lt {rounds} ]; do /bin/sh -c true; "
                    "i=$((i+1)); done"], check=True)
    return (time.perf_counter() - started) / rounds * 1000


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build-release", help="folder with veltro, veltro-batch")
    parser.add_argument("--runs", type=int, default=7, help="runs of each kind (median)")
    parser.add_argument("--shown", type=float, default=0.6,
                        help="seconds the menu shows before the key that leaves it")
    parser.add_argument("--loop-rounds", type=int, default=5, help="rounds of each loop run")
    options = parser.parse_args()
    veltro = os.path.abspath(os.path.join(options.build, "veltro"))
    batch = os.path.abspath(os.path.join(options.build, "veltro-batch"))
    if not os.access(veltro, os.X_OK) or not os.access(batch, os.X_OK):
        sys.exit(f"silent_terminal_bench.py: no veltro and veltro-batch in {options.build}")

    folder = tempfile.mkdtemp(prefix="veltro-silent-")
    esc = {name: [] for name, _ in TERMINALS}
    loop = {name: [] for name, _ in TERMINALS}
    plain = []
    try:
        write_menu(os.path.join(folder, "MENU.mnu"), 20)
        with open(os.path.join(folder, "LOOP.mnu"), "wb") as menu:
            menu.write(b" 1\r\nRun true\r\ntrue\r\n \r\n \r\n \r\n \r\n")
        with open(os.path.join(folder, "START.BAT"), "wb") as start:
            start.write(b":again\r\n@echo off\r\nc:\\veltro LOOP\r\nif exist LOOP.bat call LOOP.bat\r\n"
                        b"if exist LOOP.bat goto again\r\n")
        for _ in range(options.runs):
            for name, answers in TERMINALS:
                esc[name].append(esc_to_exit(veltro, folder, answers, options.shown))
                loop[name].append(
                    loop_rounds(batch, folder, answers, options.shown, options.loop_rounds))
            plain.append(plain_sh_round(options.loop_rounds * 4))
    finally:
        shutil.rmtree(folder, ignore_errors=True)

    answered_esc = statistics.median(esc["answers"])
    answered_loop = statistics.median(loop["answers"])
    plain_round = statistics.median(plain)
    print(f"medians of {options.runs} interleaved runs, the menu shown {options.shown} s "
          f"before the key that leaves it")
    print("| terminal | ESC to exit, ms | ratio | loop round, ms | ratio | / plain sh round |")
    print("|---|---|---|---|---|---|")
    for name, _ in TERMINALS:
        esc_ms, loop_ms = statistics.median(esc[name]), statistics.median(loop[name])
        print(f"| {name} | {esc_ms:.1f} | {esc_ms / answered_esc:.2f} | {loop_ms:.1f} | "
              f"{loop_ms / answered_loop:.2f} | {loop_ms / plain_round:.1f} |")
    print(f"| plain sh loop | | | {plain_round:.2f} | | 1.0 |")


if __name__ == "__main__":
    main()
