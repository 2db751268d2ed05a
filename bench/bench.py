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

CLK_TCK = os.sysconf("SC_CLK_TCK")


def start(program, classroom, timeout=20.0):
    """Starts a program with the first-paint probe; gives the process and its
    start-up time in ms (from just before the start to its first paint)."""
    env = dict(os.environ, ZORNA_FIRST_PAINT_PROBE="1")
    t0 = time.monotonic_ns()
    process = subprocess.Popen([program], cwd=classroom, env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True)
    ready, _, _ = select.select([process.stdout], [], [], timeout)
    line = process.stdout.readline() if ready else ""
    match = re.match(r"first-paint (\d+)", line)
    if not match:
        process.kill()
        sys.exit(f"{program}: no first paint within {timeout} s")
    return process, (int(match.group(1)) - t0) / 1e6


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
    """A small SVG: each start's time, the floor and the player side by side."""
    width, height, pad = 560, 220, 40
    top = max(max(v) for v in starts.values()) * 1.1
    n = len(next(iter(starts.values())))
    colours = {"floor": "#5b8bd0", "player": "#d07a3a"}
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
            x = pad + i * slot + 2 + k * (slot - 4) / 2
            h = (height - 2 * pad) * value / top
            parts.append(f'<rect x="{x:.1f}" y="{height - pad - h:.1f}" width="{(slot - 4) / 2:.1f}" '
                         f'height="{h:.1f}" fill="{colours[name]}"/>')
        parts.append(f'<rect x="{pad + 10 + k * 90}" y="{height - 18}" width="10" height="10" '
                     f'fill="{colours[name]}"/><text x="{pad + 24 + k * 90}" y="{height - 9}">{name}</text>')
    parts.append("</svg>")
    with open(path, "w") as out:
        out.write("\n".join(parts) + "\n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--player", required=True)
    parser.add_argument("--floor", required=True)
    parser.add_argument("--classroom", required=True)
    parser.add_argument("--starts", type=int, default=15)
    parser.add_argument("--cpu-seconds", type=float, default=60)
    parser.add_argument("--scenarios", required=True, help="zorna-bench-player")
    parser.add_argument("--task-seconds", type=float, default=15,
                        help="the shipped task 1 runs out after 20 s")
    parser.add_argument("--clock-seconds", type=float, default=600)
    parser.add_argument("--write", help="docs/performance.md to update")
    args = parser.parse_args()
    programs = {"floor": args.floor, "player": args.player}

    starts = {name: [] for name in programs}
    rss = {name: [] for name in programs}
    pss = {name: [] for name in programs}
    for i in range(args.starts):
        # Alternate which goes first, so that a drift of the machine falls on both.
        order = ["floor", "player"] if i % 2 == 0 else ["player", "floor"]
        for name in order:
            process, ms = start(programs[name], args.classroom)
            time.sleep(1.0)  # what start-up left behind, not what it passed through
            r, p = memory_kib(process.pid)
            stop(process)
            starts[name].append(ms)
            rss[name].append(r)
            pss[name].append(p)
        print(f"start {i + 1}: floor {starts['floor'][-1]:.1f} ms, player {starts['player'][-1]:.1f} ms",
              flush=True)

    def scenario(*words, busy=False):
        """Runs the player through a scenario, the floor open beside it; gives
        the player's figures and the floor's processor percentage meanwhile."""
        floor, _ = start(args.floor, args.classroom)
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
    task_clock, _ = scenario("task", args.task_seconds, busy=True)

    m = {name: statistics.median(v) for name, v in starts.items()}
    r = {name: statistics.median(v) / 1024 for name, v in rss.items()}
    s = {name: statistics.median(v) / 1024 for name, v in pss.items()}
    rows = [
        ("start-up to first paint (median of %d)" % args.starts, f"{m['floor']:.1f} ms",
         f"{m['player']:.1f} ms", f"× {m['player'] / m['floor']:.2f}", "≤ × 1.15",
         m['player'] <= 1.15 * m['floor']),
        ("memory after start-up, RSS (median)", f"{r['floor']:.1f} MiB", f"{r['player']:.1f} MiB",
         f"+ {r['player'] - r['floor']:.1f} MiB", "≤ + 6 MiB", r['player'] - r['floor'] <= 6),
        ("memory after start-up, PSS (median)", f"{s['floor']:.1f} MiB", f"{s['player']:.1f} MiB",
         f"+ {s['player'] - s['floor']:.1f} MiB", "≤ + 6 MiB", s['player'] - s['floor'] <= 6),
        (f"processor, a plan row paced, {pace['seconds']:.0f} s", f"{pace_floor:.2f} %",
         f"{pace['processor-percent']:.2f} %", f"+ {pace['processor-percent'] - pace_floor:.2f} %",
         "≤ + 0.1 %", pace['processor-percent'] - pace_floor <= 0.1),
        (f"processor, tasks window with a task clock, {task['seconds']:.0f} s", f"{task_floor:.2f} %",
         f"{task['processor-percent']:.2f} %", f"+ {task['processor-percent'] - task_floor:.2f} %",
         "≤ + 0.1 %", task['processor-percent'] - task_floor <= 0.1),
        ("switch to the tasks window, with its full repaint (median of 30)", "", 
         f"{switch['switch-to-tasks-ms']:.2f} ms", "", "< 16 ms", switch['switch-to-tasks-ms'] < 16),
        ("switch back to the lesson window, with its full repaint (median of 30)", "",
         f"{switch['switch-back-ms']:.2f} ms", "", "< 16 ms", switch['switch-back-ms'] < 16),
        ("resize of the managed controls, Form_Resize (median of 200)", "",
         f"{switch['resize-ms']:.3f} ms", "", "< 1 ms", switch['resize-ms'] < 1),
        (f"lesson clock against the wall, {clock['lesson-clock-seconds']:.0f} s, other core busy", "",
         f"{clock['lesson-clock-error-ms']:+.1f} ms", "", "within 5 ms",
         abs(clock['lesson-clock-error-ms']) <= 5),
        (f"task clock against the wall, {task_clock['task-clock-seconds']:.0f} s, other core busy", "",
         f"{task_clock['task-clock-error-ms']:+.1f} ms", "", "within 5 ms",
         abs(task_clock['task-clock-error-ms']) <= 5),
    ]
    table = ["| figure | floor | player | player vs floor | target | met |",
             "|---|---|---|---|---|---|"]
    for name, floor, player, ratio, target, met in rows:
        table.append(f"| {name} | {floor} | {player} | {ratio} | {target} | {'yes' if met else 'no'} |")
    print("\n".join(table))

    if args.write:
        svg = os.path.join(os.path.dirname(args.write), "performance-startup.svg")
        chart(starts, svg)
        with open(args.write) as doc:
            text = doc.read()
        block = ("<!-- bench:begin -->\n"
                 f"Run of {time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime())}, "
                 f"{os.cpu_count()} cores, `{os.environ.get('QT_QPA_PLATFORM') or 'xcb'}` under Xvfb:\n\n"
                 + "\n".join(table) +
                 "\n\nEach start, floor and player:\n\n![start-up times](performance-startup.svg)\n"
                 "<!-- bench:end -->")
        text = re.sub(r"<!-- bench:begin -->.*<!-- bench:end -->", lambda _: block, text, flags=re.S)
        with open(args.write, "w") as doc:
            doc.write(text)


if __name__ == "__main__":
    main()
