#!/usr/bin/env python3
"""veltro side by side with dialog --menu and whiptail --menu, in one run.

Every program runs in a pseudo terminal of 80 x 25 as in xterm (TERM=xterm-256color, and the
answers xterm gives to veltro's query; veltro also once as a terminal that only calls itself
xterm and answers as a VT100, as urxvt does, where it sends no repeats). The runs are
interleaved (one of each program in turn, repeated), and every figure is the median of its
runs, so that a busy machine slows all programs alike. Measured:

- the first frame: the time from the start to the last byte of the burst of output that
  clears the screen and draws the first frame, and the bytes up to there; as a floor, the time of cat writing veltro's first frame;
- the bytes sent for one Down key, on a menu whose help lines differ per item and on one whose
  help lines are all the same; for veltro also the cells that changed (worked out by a small
  terminal emulator) and the bytes per changed cell;
- the CPU time of one Down (the process's time on the CPU, from /proc/PID/schedstat, over the
  Down keys of a run) and, where valgrind is installed, its instructions (callgrind, a run with
  the Down keys less a run without, per key); as a floor, raw_escape_floor (built beside veltro)
  reading each key and writing the bytes veltro sent for a Down, raw, and beside it the same
  floor waiting for each key in poll() on the key and a pipe, as veltro does; with --before, a
  second build of veltro (an older commit built in another folder) beside this one;
- the peak resident memory (VmHWM of the process, read just before ESC: the fork from this
  script would count in ru_maxrss);
- the time from ESC to the end of the process;
- for veltro alone, menus of 10^3 to 10^6 items: first frame, peak memory, delete + save (the
  time from the key that confirms the deletion to the rename of the new menu file) and ESC;
- the launcher loop: rounds of veltro-batch START.BAT, each launching an item, against a plain
  sh loop of the same rounds that runs the same veltro and the same command;
- with --before, the veltro of another build folder (an older commit) too, its runs interleaved
  with this build's: per Down beside the others, and at 10^3 to 10^6 items first frame, peak
  memory and delete + save of both, with the ratios.

Prints a Markdown table with the date and the machine. Standard library only.

Usage: bench/compare.py [--build DIR] [--before DIR] [--runs N] [--scale-max EXPONENT]
                        [--out FILE]
"""

import argparse
import datetime
import os
import platform
import select
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import fcntl
import time

ROWS, COLUMNS = 25, 80
DOWN = b"\x1bOB"  # keypad-transmit Down, as xterm sends it once a program asks for it
ESC = b"\x1b"
F2 = b"\x1bOQ"
IDLE = 0.05  # a burst of output ends after this long without a byte
CLEAR_SCREEN = b"\x1b[2J"  # every program measured clears the screen for its first frame
# What the pseudo terminal answers, as xterm 379 does: a mode request for synchronized updates
# (not known to xterm) and the device attributes, those of a VT420. A program that asks and gets
# no answer would wait for one on its way out.
XTERM_ANSWERS = ((b"\x1b[?2026$p", b"\x1b[?2026;0$y"),
                 (b"\x1b[c", b"\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c"))
# The answers of a terminal that does not repeat characters (urxvt): a VT100's attributes.
VT100_ANSWERS = ((b"\x1b[?2026$p", b"\x1b[?2026;0$y"), (b"\x1b[c", b"\x1b[?1;2c"))


# ---------------------------------------------------------------------------------------------
# Menus


def help_line(item, line, same):
    if same:
        return f"Help line {line}: the same for every item of this menu.".ljust(60)
    return f"Help line {line} of item {item}: " + "abcdefghij"[item % 10] * (40 + item % 20)


def write_menu(path, count, same_help=False):
    with open(path, "wb") as menu:
        menu.write(f" {count}\r\n".encode())
        chunk = []
        for item in range(1, count + 1):
            lines = [f"Item number {item}", f"echo {item}"]
            lines += [help_line(item, line, same_help) for line in range(1, 5)]
            chunk.append("".join(text + "\r\n" for text in lines))
            if len(chunk) == 10000:
                menu.write("".join(chunk).encode())
                chunk = []
        menu.write("".join(chunk).encode())


def peer_menu_arguments(program, count):
    arguments = [program, "--menu", "Choose an item", str(ROWS), str(COLUMNS), "15"]
    for item in range(1, count + 1):
        arguments += [str(item), f"Item number {item}"]
    return arguments


# ---------------------------------------------------------------------------------------------
# A small terminal emulator: enough of xterm to follow veltro's output and count changed cells
# (output processing off, as in veltro's raw mode: a line feed keeps the column).


class Screen:
    def __init__(self):
        self.cells = [[(" ", "")] * COLUMNS for _ in range(ROWS)]
        self.row, self.column = 0, 0
        self.attributes = {"fg": "", "bg": "", "blink": False}
        self.pending = b""
        self.last = " "

    def key(self):
        a = self.attributes
        return f"{a['fg']}|{a['bg']}|{a['blink']}"

    def sgr(self, parameters):
        parts = parameters.split(";") if parameters else ["0"]
        at = 0
        while at < len(parts):
            code = int(parts[at] or 0)
            if code == 0:
                self.attributes = {"fg": "", "bg": "", "blink": False}
            elif code in (5, 25):
                self.attributes["blink"] = code == 5
            elif code in (38, 48):
                length = 5 if at + 1 < len(parts) and parts[at + 1] == "2" else 3
                self.attributes["fg" if code == 38 else "bg"] = ";".join(parts[at : at + length])
                at += length - 1
            elif 30 <= code <= 37 or 90 <= code <= 97:
                self.attributes["fg"] = str(code)
            elif 40 <= code <= 47 or 100 <= code <= 107:
                self.attributes["bg"] = str(code)
            at += 1

    def feed(self, data):
        data = self.pending + data
        self.pending = b""
        text = data.decode("utf-8", errors="replace")
        at = 0
        while at < len(text):
            char = text[at]
            if char == "\x1b":
                if at + 1 >= len(text):
                    self.pending = text[at:].encode()
                    return
                if text[at + 1] == "M":
                    self.row = max(0, self.row - 1)
                if text[at + 1] != "[":
                    at += 2
                    continue
                end = at + 2
                while end < len(text) and not ("@" <= text[end] <= "~"):
                    end += 1
                if end >= len(text):
                    self.pending = text[at:].encode()
                    return
                self.sequence(text[at + 2 : end], text[end])
                at = end + 1
                continue
            if char >= " ":
                self.put(char)
            elif char == "\n":
                self.row = min(ROWS - 1, self.row + 1)
            elif char == "\r":
                self.column = 0
            elif char == "\b":
                self.column = max(0, self.column - 1)
            at += 1

    def put(self, char):
        if 0 <= self.row < ROWS and 0 <= self.column < COLUMNS:
            self.cells[self.row][self.column] = (char, self.key())
        if self.column < COLUMNS - 1:
            self.column += 1
        self.last = char

    def sequence(self, parameters, final):
        if final == "H":
            row, _, column = parameters.partition(";")
            self.row, self.column = int(row or 1) - 1, int(column or 1) - 1
        elif final == "X":
            for column in range(self.column, min(COLUMNS, self.column + int(parameters or 1))):
                self.cells[self.row][column] = (" ", self.key())
        elif final == "b":
            for _ in range(int(parameters or 1)):
                self.put(self.last)
        elif final == "C":
            self.column = min(COLUMNS - 1, self.column + int(parameters or 1))
        elif final == "D":
            self.column = max(0, self.column - int(parameters or 1))
        elif final == "A":
            self.row = max(0, self.row - int(parameters or 1))
        elif final == "B":
            self.row = min(ROWS - 1, self.row + int(parameters or 1))
        elif final == "G":
            self.column = int(parameters or 1) - 1
        elif final == "d":
            self.row = int(parameters or 1) - 1
        elif final == "J" and parameters == "2":
            self.cells = [[(" ", self.key())] * COLUMNS for _ in range(ROWS)]
        elif final == "m":
            self.sgr(parameters)

    def snapshot(self):
        return [list(row) for row in self.cells]


def changed_cells(before, after):
    return sum(1 for r in range(ROWS) for c in range(COLUMNS) if before[r][c] != after[r][c])


# ---------------------------------------------------------------------------------------------
# Running a program in a pseudo terminal


class Run:
    """A program in a pseudo terminal of its own, as its controlling terminal. It is started with
    posix_spawn, which costs far less than forking this interpreter: the time of the harness
    itself is then small beside the programs' own (the floor, cat, shows how small)."""

    def __init__(self, arguments, folder, environment=None, answers=XTERM_ANSWERS):
        self.answers = answers
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "TERM": "xterm-256color",
               "XTERM_VERSION": "XTerm(379)", "HOME": folder, "LANG": "C.UTF-8"}
        env.update(environment or {})
        env = {name: value for name, value in env.items() if value is not None}
        program = shutil.which(arguments[0]) or arguments[0]
        self.fd, terminal = os.openpty()
        fcntl.ioctl(terminal, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
        # The program's standard input, opened by the leader of a new session, becomes its
        # controlling terminal; its output goes to the same terminal.
        actions = [(os.POSIX_SPAWN_OPEN, 0, os.ttyname(terminal), os.O_RDWR, 0),
                   (os.POSIX_SPAWN_DUP2, 0, 1), (os.POSIX_SPAWN_DUP2, 0, 2)]
        here = os.getcwd()
        os.chdir(folder)
        try:
            self.started = time.perf_counter()
            self.pid = os.posix_spawn(program, arguments, env, file_actions=actions, setsid=True)
        finally:
            os.chdir(here)
            os.close(terminal)
        self.status = None

    def burst(self, first_byte_timeout=30.0):
        """The bytes of the next burst of output and the time of its last byte."""
        data = b""
        last = None
        deadline = time.perf_counter() + first_byte_timeout
        while True:
            timeout = IDLE if last is not None else max(0.0, deadline - time.perf_counter())
            ready, _, _ = select.select([self.fd], [], [], timeout)
            if not ready:
                return data, last
            try:
                chunk = os.read(self.fd, 65536)
            except OSError:
                return data, last
            if not chunk:
                return data, last
            self.answer(chunk)
            data += chunk
            last = time.perf_counter()

    def first_frame(self, first_byte_timeout=30.0):
        """The bytes up to the end of the burst that clears the screen and draws the first frame,
        and the time of its last byte. veltro takes the terminal over before it reads a large
        menu, so what it sends first can be a burst of its own, without the frame."""
        data = b""
        while True:
            burst, last = self.burst(first_byte_timeout)
            data += burst
            if CLEAR_SCREEN in data or not burst:
                return data, last

    def answer(self, output):
        """Answers the queries in `output` as the terminal would."""
        for query, reply in self.answers:
            if query in output:
                os.write(self.fd, reply)

    def send(self, keys):
        os.write(self.fd, keys)
        return time.perf_counter()

    def wait_end(self, timeout=30.0):
        """Drains the output until the process ends; returns the time it ended."""
        deadline = time.perf_counter() + timeout
        while time.perf_counter() < deadline:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid == self.pid:
                self.status = status
                ended = time.perf_counter()
                os.close(self.fd)
                return ended
            self.drain(0.001)
        os.kill(self.pid, signal.SIGKILL)
        self.wait_end()
        raise RuntimeError("the program did not end")

    def drain(self, timeout):
        """Reads what output there is within `timeout`, so that the program never blocks."""
        if select.select([self.fd], [], [], timeout)[0]:
            try:
                self.answer(os.read(self.fd, 65536))
            except OSError:
                pass

    def cpu_ns(self):
        """The time the process has spent on the CPU so far, in nanoseconds."""
        with open(f"/proc/{self.pid}/schedstat") as schedstat:
            return int(schedstat.read().split()[0])

    def peak_kb(self):
        """The peak resident memory so far, in KB."""
        with open(f"/proc/{self.pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        return None


def measure_menu(arguments, folder, downs, emulate, answers=XTERM_ANSWERS):
    """One run: first frame, bytes (and changed cells) per Down, ESC to exit, peak memory."""
    run = Run(arguments, folder, answers=answers)
    data, last = run.first_frame()
    figures = {"frame_ms": (last - run.started) * 1000, "frame_bytes": len(data)}
    screen = Screen() if emulate else None
    if screen:
        screen.feed(data)
    down_bytes, down_cells = [], []
    cpu_before = run.cpu_ns()
    for _ in range(downs):
        before = screen.snapshot() if screen else None
        run.send(DOWN)
        data, _ = run.burst(5.0)
        down_bytes.append(len(data))
        if screen:
            screen.feed(data)
            down_cells.append(changed_cells(before, screen.cells))
    figures["down_cpu_us"] = (run.cpu_ns() - cpu_before) / downs / 1000
    figures["down_bytes"] = statistics.median(down_bytes)
    if screen:
        figures["down_cells"] = statistics.median(down_cells)
    figures["peak_kb"] = run.peak_kb()
    sent = run.send(ESC)
    figures["esc_ms"] = (run.wait_end() - sent) * 1000
    return figures


def capture_frames(arguments, folder, frame_path, down_path):
    """Keeps a program's first frame and the bytes of its first Down in files, for the floors:
    cat writing the first, raw_escape_floor writing both."""
    run = Run(arguments, folder)
    data, _ = run.first_frame()
    with open(frame_path, "wb") as frame:
        frame.write(data)
    run.send(DOWN)
    data, _ = run.burst(5.0)
    with open(down_path, "wb") as down:
        down.write(data)
    run.send(ESC)
    run.wait_end()


def callgrind_instructions(arguments, folder, downs, answers):
    """The instructions a program runs from its start to its end after `downs` Down keys."""
    out = os.path.join(folder, "callgrind.out")
    program = shutil.which(arguments[0]) or arguments[0]
    run = Run(["valgrind", "--tool=callgrind", "-q", "--log-file=/dev/null",
               f"--callgrind-out-file={out}", program] + arguments[1:], folder, answers=answers)
    run.first_frame(120.0)
    for _ in range(downs):
        run.send(DOWN)
        run.burst(30.0)
    run.send(ESC)
    run.wait_end(120.0)
    with open(out) as counts:
        for line in counts:
            if line.startswith(("summary:", "totals:")):
                return int(line.split()[1])
    raise RuntimeError(f"no instruction count from callgrind for {arguments[0]}")


def instructions_per_down(arguments, folder, downs, answers):
    """Instructions per Down key: a run with the keys less a run without, per key."""
    with_keys = callgrind_instructions(arguments, folder, downs, answers)
    without = callgrind_instructions(arguments, folder, 0, answers)
    return (with_keys - without) / downs


def measure_floor(frame_path, folder):
    """The first frame of the least a program can do: cat writing the same bytes."""
    run = Run(["cat", frame_path], folder)
    _, last = run.burst()
    run.wait_end()
    return {"frame_ms": (last - run.started) * 1000}


def menu_file_inode(path):
    try:
        return os.stat(path).st_ino
    except FileNotFoundError:
        return None


def measure_scale(veltro, folder):
    """Two runs on the menu SCALE: load and ESC, then delete the first item and save."""
    run = Run([veltro, "SCALE"], folder)
    _, last = run.first_frame(120.0)
    figures = {"frame_ms": (last - run.started) * 1000, "peak_kb": run.peak_kb()}
    sent = run.send(ESC)
    figures["esc_ms"] = (run.wait_end(120.0) - sent) * 1000

    path = os.path.join(folder, "SCALE.mnu")
    backup = path + ".keep"
    # A second name for the file, not a copy: the disk would still be writing a copy of a large
    # menu while veltro saves. The save then leaves the old file's blocks to this name, which
    # spares it the few milliseconds of freeing them.
    os.link(path, backup)
    run = Run([veltro, "SCALE"], folder)
    run.first_frame(120.0)
    run.send(F2)
    run.burst(5.0)
    run.send(b"d")
    run.burst(5.0)
    inode = menu_file_inode(path)
    sent = run.send(b"y")
    while menu_file_inode(path) == inode:
        run.drain(0.0005)
    figures["save_ms"] = (time.perf_counter() - sent) * 1000
    run.burst(5.0)
    figures["save_peak_kb"] = run.peak_kb()
    run.send(ESC)
    run.wait_end(120.0)
    os.replace(backup, path)
    return figures


# ---------------------------------------------------------------------------------------------
# The launcher loop against a plain sh loop


def loop_rounds(arguments, folder, rounds):
    """Seconds per round of a launcher loop in a pseudo terminal: ENTER launches the item, a key
    at the prompt, the item runs and the menu comes back."""
    run = Run(arguments, folder)
    run.burst()
    per_round = []
    for _ in range(rounds):
        elapsed = 0.0
        for key in (b"\r", b"x"):
            sent = run.send(key)
            _, last = run.burst(5.0)
            elapsed += last - sent
        per_round.append(elapsed)
    run.send(ESC)
    run.wait_end()
    return per_round


def measure_loop(batch, veltro, folder, rounds):
    """ms per round (median) of the launcher loop run by veltro-batch START.BAT, and of a plain
    sh loop that runs the same veltro on the same menu and hands the program line of the launch
    batch to sh -c: like for like, the menu shown and the key read on both sides."""
    with open(os.path.join(folder, "LOOP.mnu"), "wb") as menu:
        menu.write(b" 1\r\nRun true\r\ntrue\r\n \r\n \r\n \r\n \r\n")
    with open(os.path.join(folder, "START.BAT"), "wb") as start:
        start.write(b":again\r\n@echo off\r\nc:\\veltro LOOP\r\nif exist LOOP.bat call LOOP.bat\r\n"
                    b"if exist LOOP.bat goto again\r\n")
    with open(os.path.join(folder, "loop.sh"), "w") as loop:
        loop.write(f"while :; do\n  '{veltro}' LOOP\n  [ -f LOOP.bat ] || break\n"
                   "  IFS= read -r line < LOOP.bat\n  sh -c \"${line%?}\"\ndone\n")
    batch_rounds, plain_rounds = [], []
    # The two sides alternate, so that a busy machine slows both alike.
    for _ in range(3):
        batch_rounds += loop_rounds([batch, "START.BAT"], folder, rounds)
        plain_rounds += loop_rounds(["/bin/sh", "loop.sh"], folder, rounds)
    return statistics.median(batch_rounds) * 1000, statistics.median(plain_rounds) * 1000


# ---------------------------------------------------------------------------------------------
# Report


def machine():
    model = platform.processor() or platform.machine()
    try:
        with open("/proc/cpuinfo") as info:
            for line in info:
                if line.startswith("model name"):
                    model = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    return f"{model}, {os.cpu_count()} CPUs, {platform.system()} {platform.release()}"


def median_of(runs, key):
    values = [run[key] for run in runs if key in run]
    return statistics.median(values) if values else None


def cell(value, digits=1):
    if value is None:
        return "—"
    return f"{value:.{digits}f}" if isinstance(value, float) else str(value)


def ratio(value, base):
    if value is None or base in (None, 0):
        return "—"
    return f"{value / base:.2f}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build-release", help="folder with veltro, veltro-batch")
    parser.add_argument("--before", help="build folder of an older veltro, measured beside")
    parser.add_argument("--runs", type=int, default=7, help="runs of each program (median)")
    parser.add_argument("--downs", type=int, default=9, help="Down keys per run (median)")
    parser.add_argument("--items", type=int, default=200, help="items of the side-by-side menus")
    parser.add_argument("--scale-max", type=int, default=6, help="largest menu: 10^N items")
    parser.add_argument("--loop-rounds", type=int, default=20, help="rounds of the launcher loop")
    parser.add_argument("--out", help="also write the table to this file")
    options = parser.parse_args()

    veltro = os.path.abspath(os.path.join(options.build, "veltro"))
    batch = os.path.abspath(os.path.join(options.build, "veltro-batch"))
    if not os.access(veltro, os.X_OK):
        sys.exit(f"compare.py: no veltro in the build folder {options.build}")
    peers = [name for name in ("dialog", "whiptail") if shutil.which(name)]
    floor_program = os.path.abspath(os.path.join(options.build, "bench", "raw_escape_floor"))
    before = os.path.abspath(os.path.join(options.before, "veltro")) if options.before else None
    if before and not os.access(before, os.X_OK):
        sys.exit(f"compare.py: no veltro in the build folder {options.before}")

    folder = tempfile.mkdtemp(prefix="veltro-bench-")
    try:
        write_menu(os.path.join(folder, "DIFFER.mnu"), options.items)
        write_menu(os.path.join(folder, "SAME.mnu"), options.items, same_help=True)
        programs = {
            "veltro": ([veltro, "DIFFER"], True, XTERM_ANSWERS),
            "veltro, same help lines": ([veltro, "SAME"], True, XTERM_ANSWERS),
            "veltro, no repeats": ([veltro, "DIFFER"], True, VT100_ANSWERS),
            "veltro, same help lines, no repeats": ([veltro, "SAME"], True, VT100_ANSWERS),
        }
        if before:
            programs[BEFORE] = ([before, "DIFFER"], True, XTERM_ANSWERS)
            programs[BEFORE + SAME_HELP] = ([before, "SAME"], True, XTERM_ANSWERS)
        for peer in peers:
            programs[peer] = (peer_menu_arguments(peer, options.items), False, XTERM_ANSWERS)
        for menu in ("DIFFER", "SAME"):
            capture_frames([veltro, menu], folder, os.path.join(folder, f"{menu}.frame"),
                           os.path.join(folder, f"{menu}.down"))
        if os.access(floor_program, os.X_OK):
            for menu, same in (("DIFFER", ""), ("SAME", SAME_HELP)):
                frames = [os.path.join(folder, f"{menu}.{part}") for part in ("frame", "down")]
                programs[RAW_FLOOR + same] = ([floor_program] + frames, False, XTERM_ANSWERS)
                programs[POLL_FLOOR + same] = ([floor_program, "--poll"] + frames, False,
                                               XTERM_ANSWERS)
        results = {name: [] for name in programs}
        frame_path = os.path.join(folder, "DIFFER.frame")
        results["floor"] = []
        for _ in range(options.runs):
            for name, (arguments, emulate, answers) in programs.items():
                results[name].append(
                    measure_menu(arguments, folder, options.downs, emulate, answers))
            results["floor"].append(measure_floor(frame_path, folder))

        instructions = {}
        if shutil.which("valgrind"):
            for name in per_down_names(results):
                for source in (name, name + SAME_HELP):
                    if source in programs and source not in instructions:
                        arguments, _, answers = programs[source]
                        instructions[source] = instructions_per_down(
                            arguments, folder, options.downs, answers)

        scale = {}
        against = {}
        for exponent in range(3, options.scale_max + 1):
            count = 10**exponent
            path = os.path.join(folder, "SCALE.mnu")
            write_menu(path, count)
            size = os.path.getsize(path)
            runs, before_runs = [], []
            for _ in range(options.runs if exponent < 5 else 3):
                runs.append(measure_scale(veltro, folder))
                if before:
                    before_runs.append(measure_scale(before, folder))
            scale[count] = (size, runs)
            if before:
                against[count] = (size, runs, before_runs)
            os.remove(path)

        loop = None
        if os.access(batch, os.X_OK) and options.loop_rounds > 0:
            loop = measure_loop(batch, veltro, folder, options.loop_rounds)
    finally:
        shutil.rmtree(folder, ignore_errors=True)

    lines = report(results, peers, scale, loop, options) + report_against(against, options)
    lines += per_down_report(results, instructions)
    text = "\n".join(lines) + "\n"
    sys.stdout.write(text)
    if options.out:
        with open(options.out, "w") as out:
            out.write(text)


RAW_FLOOR = "raw-escape floor"
POLL_FLOOR = "polling floor"
BEFORE = "veltro before"
SAME_HELP = ", same help lines"


def per_down_names(results):
    """The columns of the per-Down table: the floors, the peers, veltro before, veltro."""
    return [name for name in (RAW_FLOOR, POLL_FLOOR, "dialog", "whiptail", BEFORE, "veltro")
            if name in results]


def per_down_report(results, instructions):
    """CPU, instructions and bytes per Down, veltro beside the floor, the peers and veltro
    before; a peer shows no help lines, so its one figure stands in both rows."""
    names = per_down_names(results)
    others = names[:-1]
    lines = [
        "",
        "| per Down | " + " | ".join(names) + " | "
        + " | ".join(f"veltro / {name}" for name in others) + " |",
        "|---" * (1 + len(names) + len(others)) + "|",
    ]

    def source(name, same):
        return name + SAME_HELP if same and name + SAME_HELP in results else name

    def row(label, figure, same, digits):
        values = [figure(source(name, same)) for name in names]
        ratios = [ratio(values[-1], value) for value in values[:-1]]
        lines.append("| " + " | ".join([label] + [cell(v, digits) for v in values] + ratios) + " |")

    for same, menu in ((False, "help lines differ"), (True, "same help lines")):
        row(f"CPU, µs, {menu}", lambda name: median_of(results[name], "down_cpu_us"), same, 1)
    if instructions:
        for same, menu in ((False, "help lines differ"), (True, "same help lines")):
            row(f"instructions (callgrind), {menu}", lambda name: instructions.get(name), same, 0)
    for same, menu in ((False, "help lines differ"), (True, "same help lines")):
        row(f"bytes, {menu}", lambda name: median_of(results[name], "down_bytes"), same, 0)
    return lines


def report(results, peers, scale, loop, options):
    def med(name, key):
        return median_of(results[name], key)

    differ, same = "veltro", "veltro, same help lines"
    names = peers + ["veltro"]
    lines = [
        f"# veltro side by side, {datetime.date.today().isoformat()}",
        "",
        f"Machine: {machine()}. Pseudo terminal of {COLUMNS} x {ROWS} as xterm "
        "(TERM=xterm-256color, xterm's answers); "
        f"menus of {options.items} items; medians of {options.runs} interleaved runs "
        f"({options.downs} Down keys each).",
        "",
        "| " + " | ".join(["figure"] + names + [f"veltro / {p}" for p in peers]) + " |",
        "|---" * (1 + len(names) + len(peers)) + "|",
    ]

    def row(label, key, veltro_name=differ, peer_key=None, digits=1, scale_by=1.0):
        values = []
        for name in names:
            source = veltro_name if name == "veltro" else name
            value = med(source, key if name == "veltro" or peer_key is None else peer_key)
            values.append(None if value is None else value * scale_by)
        ours = values[-1]
        ratios = [ratio(ours, value) for value in values[:-1]]
        lines.append("| " + " | ".join([label] + [cell(v, digits) for v in values] + ratios) + " |")

    row("first frame, ms", "frame_ms")
    row("first frame, bytes", "frame_bytes", digits=0)
    row("bytes per Down, same help lines", "down_bytes", veltro_name=same, digits=0)
    row("peak RSS, MB", "peak_kb", digits=2, scale_by=1 / 1024)
    row("ESC to exit, ms", "esc_ms")
    floor, ours = med("floor", "frame_ms"), med(differ, "frame_ms")
    lines += [
        "",
        f"The floor of the first frame in this harness: cat writing veltro's first frame takes "
        f"{cell(floor)} ms (veltro / floor: {ratio(ours, floor)}). On a terminal that only calls "
        f"itself xterm and answers as a VT100 (no repeats) veltro's first frame is "
        f"{cell(med(differ + ', no repeats', 'frame_bytes'), 0)} bytes.",
    ]
    lines += [
        "",
        "| veltro per Down | bytes | changed cells | bytes per changed cell |",
        "|---|---|---|---|",
    ]
    for label, name in (("help lines differ per item", differ), ("same help lines", same),
                        ("help lines differ, no repeats", differ + ", no repeats"),
                        ("same help lines, no repeats", same + ", no repeats")):
        down_bytes, cells = med(name, "down_bytes"), med(name, "down_cells")
        per_cell = down_bytes / cells if cells else None
        lines.append(f"| {label} | {cell(down_bytes, 0)} | {cell(cells, 0)} | {cell(per_cell, 2)} |")

    lines += [
        "",
        "| items (file size) | first frame, ms | peak memory, MB (x file) | during delete + save, MB "
        "(x file) | delete + save, ms | ESC to exit, ms |",
        "|---|---|---|---|---|---|",
    ]
    for count, (size, runs) in scale.items():
        megabytes = size / 1e6
        peak = median_of(runs, "peak_kb") * 1024 / 1e6
        save_peak = median_of(runs, "save_peak_kb") * 1024 / 1e6
        lines.append(
            f"| 10^{len(str(count)) - 1} ({megabytes:.1f} MB) | {median_of(runs, 'frame_ms'):.1f} | "
            f"{peak:.1f} ({peak / megabytes:.2f}) | {save_peak:.1f} ({save_peak / megabytes:.2f}) | "
            f"{median_of(runs, 'save_ms'):.1f} | {median_of(runs, 'esc_ms'):.1f} |")
    if loop:
        menu_ms, plain_ms = loop
        lines += [
            "",
            "| launcher loop, ms per round (median) | veltro-batch START.BAT | plain sh loop | ratio |",
            "|---|---|---|---|",
            f"| a launch and the menu back | {menu_ms:.1f} | {plain_ms:.1f} | "
            f"{menu_ms / plain_ms:.2f} |",
        ]
    return lines


def report_against(against, options):
    """This build beside the older one at each scale: medians of their interleaved runs."""
    if not against:
        return []
    lines = [
        "",
        f"This build against {options.before} (runs interleaved, medians):",
        "",
        "| items (file size) | first frame, ms: before | this | ratio | peak memory x file: "
        "before | this | ratio | delete + save, ms: before | this | ratio |",
        "|---|---|---|---|---|---|---|---|---|---|",
    ]
    for count, (size, runs, before_runs) in against.items():
        frame, before_frame = median_of(runs, "frame_ms"), median_of(before_runs, "frame_ms")
        peak = median_of(runs, "peak_kb") * 1024 / size
        before_peak = median_of(before_runs, "peak_kb") * 1024 / size
        save, before_save = median_of(runs, "save_ms"), median_of(before_runs, "save_ms")
        lines.append(
            f"| 10^{len(str(count)) - 1} ({size / 1e6:.1f} MB) | {before_frame:.1f} | {frame:.1f} | "
            f"{ratio(frame, before_frame)} | {before_peak:.3f} | {peak:.3f} | {ratio(peak, before_peak)} | "
            f"{before_save:.1f} | {save:.1f} | {ratio(save, before_save)} |")
    return lines


if __name__ == "__main__":
    main()
