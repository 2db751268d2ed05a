#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs the lesson player and the bare-Qt floor side by side, interleaved, and
prints each figure with the ratio or difference and its target. With --write
it puts the figures and a chart of the start-up times into docs/."""
import argparse
import os
import re
import select
import signal
import statistics
import subprocess
import sys
import time

import x_paint

CLK_TCK = os.sysconf("SC_CLK_TCK")


def start(program, classroom, watcher, timeout=20.0, arguments=()):
    """Starts a program with the first-paint probe; gives the process and its
    start-up time in ms (from just before the start to its first complete
    paint), as the program's own probe says and as the X server saw it."""
    env = dict(os.environ, ZORNA_FIRST_PAINT_PROBE="1")
    t0 = time.monotonic_ns()
    process = subprocess.Popen([program, *arguments], cwd=classroom, env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True)
    ready, _, _ = select.select([process.stdout], [], [], timeout)
    line = process.stdout.readline() if ready else ""
    match = re.match(r"first-paint (\d+)", line)
    seen = watcher.first_paint(process.pid, timeout) if match else None
    if not match or seen is None:
        process.kill()
        sys.exit(f"{program}: no first paint within {timeout} s")
    return process, (int(match.group(1)) - t0) / 1e6, (seen - t0) / 1e6


def spread(values):
    """Median and the middle half (first to third quartile)."""
    q1, median, q3 = statistics.quantiles(values, n=4, method="inclusive")
    return median, q1, q3


def memory_kib(pid):
    """Rss and Pss of a process, in KiB."""
    figures = {}
    with open(f"/proc/{pid}/smaps_rollup") as rollup:
        for line in rollup:
            name, _, rest = line.partition(":")
            if name in ("Rss", "Pss"):
                figures[name] = int(rest.split()[0])
    return figures["Rss"], figures["Pss"]


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLK_TCK  # utime + stime


def stop(process):
    process.send_signal(signal.SIGKILL)
    process.wait()


def chart(starts, path):
    """A small SVG: each start's time (seen from the X server), every program
    side by side."""
    width, height, pad = 560, 220, 40
    top = max(max(v) for v in starts.values()) * 1.1
    n = len(next(iter(starts.values())))
    palette = ["#5b8bd0", "#9a9a9a", "#6aa84f", "#b07cc6", "#d07a3a"]
    colours = {name: palette[k] if k < len(starts) - 1 else palette[-1]
               for k, name in enumerate(starts)}
    slot_gap = 4
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
             f'font-family="sans-serif" font-size="11">',
             f'<rect width="{width}" height="{height}" fill="white"/>',
             f'<text x="{pad}" y="16">start-up to first paint, ms (each start, in run order)</text>']
    for tick in range(0, int(top) + 1, max(1, int(top / 5))):
        y = height - pad - (height - 2 * pad) * tick / top
        parts.append(f'<line x1="{pad}" x2="{width - 10}" y1="{y:.1f}" y2="{y:.1f}" stroke="#ddd"/>')
        parts.append(f'<text x="{pad - 6}" y="{y + 4:.1f}" text-anchor="end">{tick}</text>')
    slot = (width - pad - 10) / n
    for k, (name, values) in enumerate(starts.items()):
        for i, value in enumerate(values):
            x = pad + i * slot + 2 + k * (slot - slot_gap) / len(starts)
            h = (height - 2 * pad) * value / top
            parts.append(f'<rect x="{x:.1f}" y="{height - pad - h:.1f}" '
                         f'width="{(slot - slot_gap) / len(starts):.2f}" '
                         f'height="{h:.1f}" fill="{colours[name]}"/>')
        parts.append(f'<rect x="{pad + 10 + k * 90}" y="{height - 18}" width="10" height="10" '
                     f'fill="{colours[name]}"/><text x="{pad + 24 + k * 90}" y="{height - 9}">{name}</text>')
    parts.append("</svg>")
    with open(path, "w") as out:
        out.write("\n".join(parts) + "\n")


def clock_figures(out):
    return {k: float(v) for k, v in (line.split() for line in out.splitlines())}


def clock_runs(programs, words, classroom, stall=None):
    """Runs each scenario program at once, side by side, under the same load
    (the caller's busy loop); with `stall` (seconds into the run), each is
    stopped for 2 s there with SIGSTOP. Gives each program's figures."""
    running = {name: subprocess.Popen([program, *map(str, words)], cwd=classroom, text=True,
                                      stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
               for name, program in programs.items()}
    if stall is not None:
        time.sleep(stall)
        for process in running.values():
            process.send_signal(signal.SIGSTOP)
        time.sleep(2.0)
        for process in running.values():
            process.send_signal(signal.SIGCONT)
    figures = {}
    for name, process in running.items():
        out, _ = process.communicate()
        if process.returncode != 0:
            sys.exit(f"{programs[name]} {' '.join(map(str, words))}: exit {process.returncode}")
        figures[name] = clock_figures(out)
        print(name, " ".join(map(str, words)), "stall" if stall is not None else "",
              figures[name], flush=True)
    return figures


def clock_table(args):
    """Both clocks against the wall: over a long run with the other core
    busy, and across a 2 s stop of the process; before and after side by side
    when an earlier build is given."""
    programs = {"after": args.scenarios}
    if args.before_scenarios:
        programs = {"before": args.before_scenarios, "after": args.scenarios}
    hog = subprocess.Popen([sys.executable, "-c", "while True: pass"])
    try:
        # The lesson clock and the task clock run in separate processes at once:
        # each wakes ten times a second and sleeps in between.
        both = {}
        for name, program in programs.items():
            both[name + " lesson"] = program
            both[name + " task"] = program
        running = {key: subprocess.Popen([program, "pace" if key.endswith("lesson") else "task",
                                          str(args.clock_seconds)], cwd=args.classroom, text=True,
                                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
                   for key, program in both.items()}
        long_run = {}
        for key, process in running.items():
            out, _ = process.communicate()
            long_run[key] = clock_figures(out)
            print(key, long_run[key], flush=True)
    finally:
        stop(hog)
    stalled_lesson = clock_runs(programs, ["pace", args.stall_seconds], args.classroom,
                                stall=args.stall_seconds / 3)
    stalled_task = clock_runs(programs, ["task", args.stall_seconds], args.classroom,
                              stall=args.stall_seconds / 3)

    names = list(programs)
    table = ["| figure | " + " | ".join(names) + " | target | met |",
             "|---|" + "---|" * len(names) + "---|---|"]

    def row(title, values, limit):
        cells = " | ".join(f"{v:+.1f} ms" for v in values)
        table.append(f"| {title} | {cells} | within ± {limit} ms | "
                     f"{'yes' if abs(values[-1]) <= limit else 'no'} |")

    seconds = long_run[names[-1] + " lesson"]["lesson-clock-seconds"]
    row(f"lesson clock against the wall, {seconds:.0f} s, other core busy",
        [long_run[n + " lesson"]["lesson-clock-error-ms"] for n in names], 50)
    seconds = long_run[names[-1] + " task"]["task-clock-seconds"]
    row(f"task clock against the wall, {seconds:.0f} s, other core busy",
        [long_run[n + " task"]["task-clock-error-ms"] for n in names], 50)
    row(f"lesson clock against the wall, {args.stall_seconds:.0f} s with a 2 s SIGSTOP",
        [stalled_lesson[n]["lesson-clock-error-ms"] for n in names], 100)
    row(f"task clock against the wall, {args.stall_seconds:.0f} s with a 2 s SIGSTOP",
        [stalled_task[n]["task-clock-error-ms"] for n in names], 100)
    return table


def write_block(path, name, table, extra=""):
    with open(path) as doc:
        text = doc.read()
    block = (f"<!-- {name}:begin -->\n"
             f"Run of {time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime())}, "
             f"{os.cpu_count()} cores, `{os.environ.get('QT_QPA_PLATFORM') or 'xcb'}` under Xvfb:\n\n"
             + "\n".join(table) + "\n" + extra + f"<!-- {name}:end -->")
    text = re.sub(rf"<!-- {name}:begin -->.*<!-- {name}:end -->", lambda _: block, text, flags=re.S)
    with open(path, "w") as doc:
        doc.write(text)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--player", required=True)
    parser.add_argument("--floor", required=True)
    parser.add_argument("--classroom", required=True)
    parser.add_argument("--starts", type=int, default=40)
    parser.add_argument("--cpu-seconds", type=float, default=60)
    parser.add_argument("--scenarios", required=True, help="zorna-bench-player")
    parser.add_argument("--task-seconds", type=float, default=15,
                        help="the shipped task 1 runs out after 20 s")
    parser.add_argument("--clock-seconds", type=float, default=600)
    parser.add_argument("--stall-seconds", type=float, default=20,
                        help="how long a clock is watched around a 2 s SIGSTOP")
    parser.add_argument("--before-scenarios",
                        help="zorna-bench-player built from an earlier revision: the clocks of "
                             "both are measured side by side")
    parser.add_argument("--clocks-only", action="store_true",
                        help="only the clocks (with --before-scenarios: before and after)")
    parser.add_argument("--write", help="docs/performance.md to update")
    parser.add_argument("--also", action="append", default=[], metavar="NAME=PROGRAM",
                        help="another build of the player started in the same rounds "
                             "(an earlier revision), for before and after side by side")
    parser.add_argument("--startup-only", action="store_true",
                        help="only start-up and memory, for every program given")
    args = parser.parse_args()
    programs = {"floor": args.floor}
    for also in args.also:
        name, _, program = also.partition("=")
        programs[name] = program
    programs["player"] = args.player

    if args.clocks_only:
        table = clock_table(args)
        print("\n".join(table))
        if args.write:
            write_block(args.write, "clocks", table)
        return

    watcher = x_paint.Paint_Watcher()
    probe = {name: [] for name in programs}
    seen = {name: [] for name in programs}
    rss = {name: [] for name in programs}
    pss = {name: [] for name in programs}
    names = list(programs)
    for i in range(args.starts):
        # Each round starts every program once, in an order that turns round
        # by one each time, so that a drift of the machine falls on all.
        order = names[i % len(names):] + names[:i % len(names)]
        for name in order:
            process, ms, x_ms = start(programs[name], args.classroom, watcher)
            time.sleep(1.0)  # what start-up left behind, not what it passed through
            r, p = memory_kib(process.pid)
            stop(process)
            probe[name].append(ms)
            seen[name].append(x_ms)
            rss[name].append(r)
            pss[name].append(p)
        print(f"start {i + 1}: " + ", ".join(f"{n} {seen[n][-1]:.1f} ms" for n in names), flush=True)

    floor_ms = statistics.median(seen["floor"])
    floor_rss = statistics.median(rss["floor"]) / 1024
    floor_pss = statistics.median(pss["floor"]) / 1024

    def startup_cells(name):
        median, q1, q3 = spread(seen[name])
        return (f"{median:.1f} ms ({q1:.1f}–{q3:.1f})", f"{statistics.median(probe[name]):.1f} ms",
                f"{statistics.median(rss[name]) / 1024:.1f} MiB",
                f"{statistics.median(pss[name]) / 1024:.1f} MiB")

    def round_ratio(name):
        """The median of each round's ratio to the floor's start in that
        round: what the machine's drift from round to round does not move."""
        return statistics.median(a / b for a, b in zip(seen[name], seen["floor"]))

    startup_table = [
        f"| program | first complete paint, X server (median, middle half), {args.starts} starts "
        "| vs floor (medians) | vs floor (median of each round's ratio) | own probe | RSS | PSS |",
        "|---|---|---|---|---|---|---|"]
    for name in names:
        paint, own, r, p = startup_cells(name)
        if name == "floor":
            startup_table.append(f"| {name} | {paint} |  |  | {own} | {r} | {p} |")
            continue
        ratio = statistics.median(seen[name]) / floor_ms
        r_diff = statistics.median(rss[name]) / 1024 - floor_rss
        p_diff = statistics.median(pss[name]) / 1024 - floor_pss
        startup_table.append(f"| {name} | {paint} | × {ratio:.3f} | × {round_ratio(name):.3f} "
                             f"| {own} | {r} ({r_diff:+.1f}) | {p} ({p_diff:+.1f}) |")
    print("\n".join(startup_table))
    if args.startup_only:
        if args.write:
            write_block(args.write, "startup", startup_table)
        return

    def scenario(*words, busy=False):
        """Runs the player through a scenario, the floor open beside it; gives
        the player's figures and the floor's processor percentage meanwhile."""
        # The floor with a 100 ms timer, as the lesson's clocks tick.
        floor, _, _ = start(args.floor, args.classroom, watcher, arguments=["--ticking"])
        time.sleep(1.0)
        hog = subprocess.Popen([sys.executable, "-c", "while True: pass"]) if busy else None
        before, t0 = cpu_seconds(floor.pid), time.monotonic()
        out = subprocess.run([args.scenarios, *map(str, words)], cwd=args.classroom, text=True,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True).stdout
        floor_cpu = 100 * (cpu_seconds(floor.pid) - before) / (time.monotonic() - t0)
        if hog:
            stop(hog)
        stop(floor)
        figures = {k: float(v) for k, v in (line.split() for line in out.splitlines())}
        print(" ".join(map(str, words)), figures, f"floor {floor_cpu:.3f} %", flush=True)
        return figures, floor_cpu

    pace, pace_floor = scenario("pace", args.cpu_seconds)
    task, task_floor = scenario("task", args.task_seconds)
    switch, _ = scenario("switch")
    clock, _ = scenario("pace", args.clock_seconds, busy=True)
    task_clock, _ = scenario("task", args.clock_seconds, busy=True)

    def quartiles(values, unit, digits=1, scale=1.0):
        median, q1, q3 = spread([v / scale for v in values])
        return f"{median:.{digits}f} {unit} ({q1:.{digits}f}–{q3:.{digits}f})"

    m = {name: statistics.median(v) for name, v in seen.items()}
    own = {name: statistics.median(v) for name, v in probe.items()}
    r = {name: statistics.median(v) / 1024 for name, v in rss.items()}
    s = {name: statistics.median(v) / 1024 for name, v in pss.items()}
    rows = [
        (f"first complete paint, seen by the X server (median, middle half; {args.starts} starts)",
         quartiles(seen["floor"], "ms"), quartiles(seen["player"], "ms"),
         f"× {m['player'] / m['floor']:.3f}", "≤ × 1.05", m['player'] <= 1.05 * m['floor']),
        ("first complete paint, the median of each round's ratio", "", "",
         f"× {round_ratio('player'):.3f}", "≤ × 1.05", round_ratio('player') <= 1.05),
        ("first paint, the programs' own probe (median)", f"{own['floor']:.1f} ms",
         f"{own['player']:.1f} ms", f"× {own['player'] / own['floor']:.3f}", "≤ × 1.05",
         own['player'] <= 1.05 * own['floor']),
        ("memory after start-up, RSS (median, middle half)", quartiles(rss["floor"], "MiB", 1, 1024),
         quartiles(rss["player"], "MiB", 1, 1024), f"{r['player'] - r['floor']:+.1f} MiB",
         "≤ + 2 MiB", r['player'] - r['floor'] <= 2),
        ("memory after start-up, PSS (median, middle half)", quartiles(pss["floor"], "MiB", 1, 1024),
         quartiles(pss["player"], "MiB", 1, 1024), f"{s['player'] - s['floor']:+.1f} MiB",
         "≤ + 2 MiB", s['player'] - s['floor'] <= 2),
        (f"processor, a plan row paced, {pace['seconds']:.0f} s", f"{pace_floor:.3f} %",
         f"{pace['processor-percent']:.3f} %", f"{pace['processor-percent'] - pace_floor:+.3f} %",
         "≤ + 0.05 %", pace['processor-percent'] - pace_floor <= 0.05),
        (f"processor, tasks window with a task clock, {task['seconds']:.0f} s", f"{task_floor:.3f} %",
         f"{task['processor-percent']:.3f} %", f"{task['processor-percent'] - task_floor:+.3f} %",
         "≤ + 0.05 %", task['processor-percent'] - task_floor <= 0.05),
        ("switch to the tasks window, with its full repaint (median of 30)", "", 
         f"{switch['switch-to-tasks-ms']:.2f} ms", "", "< 16 ms", switch['switch-to-tasks-ms'] < 16),
        ("switch back to the lesson window, with its full repaint (median of 30)", "",
         f"{switch['switch-back-ms']:.2f} ms", "", "< 16 ms", switch['switch-back-ms'] < 16),
        ("resize of the managed controls, Form_Resize (median of 200)", "",
         f"{switch['resize-ms']:.3f} ms", "", "< 1 ms", switch['resize-ms'] < 1),
        (f"lesson clock against the wall, {clock['lesson-clock-seconds']:.0f} s, other core busy", "",
         f"{clock['lesson-clock-error-ms']:+.1f} ms", "", "within ± 50 ms",
         abs(clock['lesson-clock-error-ms']) <= 50),
        (f"task clock against the wall, {task_clock['task-clock-seconds']:.0f} s, other core busy", "",
         f"{task_clock['task-clock-error-ms']:+.1f} ms", "", "within ± 50 ms",
         abs(task_clock['task-clock-error-ms']) <= 50),
    ]
    table = ["| figure | floor | player | player vs floor | target | met |",
             "|---|---|---|---|---|---|"]
    for name, floor, player, ratio, target, met in rows:
        table.append(f"| {name} | {floor} | {player} | {ratio} | {target} | {'yes' if met else 'no'} |")
    print("\n".join(table))

    if args.write:
        svg = os.path.join(os.path.dirname(args.write), "performance-startup.svg")
        chart(seen, svg)
        write_block(args.write, "bench", table,
                    "\nEach start, floor and player:\n\n![start-up times](performance-startup.svg)\n")


if __name__ == "__main__":
    main()
