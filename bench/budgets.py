#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes the hostile folders (zorna-bench-budgets), runs each reader over one
and prints its peak memory (the largest resident set the kernel saw) and its
wall time against the budget. With --write it puts the table into
docs/performance.md."""
import argparse
import os
import re
import shutil
import subprocess
import sys
import time

BUDGET_MIB = 512


def run(command, timeout=None, cwd=None):
    """Runs a command; gives its exit status, peak memory in MiB, wall seconds
    and output. With a timeout, the program is stopped then (a window that
    would stay open) and counts as having run."""
    t0 = time.monotonic()
    process = subprocess.Popen(command, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    timed_out = False
    if timeout:
        try:
            process.wait(timeout)
        except subprocess.TimeoutExpired:
            process.terminate()
            timed_out = True
    out = process.stdout.read().decode(errors="replace")
    err = process.stderr.read().decode(errors="replace")
    _, status, usage = os.wait4(process.pid, 0)
    seconds = time.monotonic() - t0
    code = "stopped" if timed_out else os.waitstatus_to_exitcode(status)
    return code, usage.ru_maxrss / 1024, seconds, out, err


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--lesson-source", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--folders", type=int, default=505)
    parser.add_argument("--write")
    args = parser.parse_args()

    make = os.path.join(args.build, "bench", "zorna-bench-budgets")
    zorna = os.path.join(args.build, "app", "zorna")
    setup = os.path.join(args.build, "setup_tool", "zorna-setup")
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    bounds = os.path.join(args.work, "lesson-at-bounds")
    huge = os.path.join(args.work, "lesson-huge")
    room = os.path.join(args.work, "class")
    out = os.path.join(args.work, "out")
    os.makedirs(out)
    for command in ([make, "lesson-at-bounds", args.lesson_source, bounds],
                    [make, "lesson-huge", args.lesson_source, huge],
                    [make, "class", room, str(args.folders)]):
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
    classroom = os.path.join(args.work, "classroom")
    os.makedirs(classroom)
    subprocess.run([setup, "write", classroom, "--preset", "open"], check=True,
                   stdout=subprocess.DEVNULL)

    rows = []

    def measure(name, command, expect, timeout=None, cwd=None):
        code, peak, seconds, stdout, stderr = run(command, timeout, cwd)
        if code not in expect:
            sys.exit(f"{name}: exit {code}, expected {expect}\n{stderr[-2000:]}")
        rows.append((name, code, peak, seconds))
        print(f"{name}: exit {code}, peak {peak:.0f} MiB, {seconds:.1f} s", flush=True)
        return stdout, stderr

    stdout, _ = measure(f"zorna-setup answers, {args.folders} folders at the bounds, --csv",
                        [setup, "answers", room, "--csv", os.path.join(out, "class.csv")], (0,))
    if args.folders > 500 and "Не са прочетени" not in stdout:
        sys.exit("the table does not say which folders were left out")
    stdout, _ = measure("the tab: read, shown, saved as CSV and PDF",
                        [make, "tab", room, out], (0,))
    measure("zorna --check-lesson, a sound lesson at the bounds (64 MiB)",
            [zorna, "--check-lesson", bounds], (0,))
    measure("zorna --check-lesson, 61 texts of 16 MiB", [zorna, "--check-lesson", huge], (1,))
    measure("zorna --lesson, the lesson at the bounds, 10 s on the screen",
            [zorna, "--lesson", bounds], ("stopped",), timeout=10, cwd=classroom)

    table = ["| reader, hostile folder | exit | peak memory | time | within 512 MiB |",
             "|---|---|---|---|---|"]
    for name, code, peak, seconds in rows:
        table.append(f"| {name} | {code} | {peak:.0f} MiB | {seconds:.1f} s | "
                     f"{'yes' if peak <= BUDGET_MIB else 'no'} |")
    print("\n".join(table))
    if args.write:
        with open(args.write) as page:
            text = page.read()
        stamp = time.strftime("%Y-%m-%d %H:%M UTC", time.gmtime())
        block = (f"<!-- budgets:begin -->\nRun of {stamp}, {os.cpu_count()} cores:\n\n"
                 + "\n".join(table) + "\n<!-- budgets:end -->")
        text = re.sub(r"<!-- budgets:begin -->.*<!-- budgets:end -->", lambda _: block, text,
                      flags=re.S)
        with open(args.write, "w") as page:
            page.write(text)
    return 0 if all(peak <= BUDGET_MIB for _, _, peak, _ in rows) else 1


if __name__ == "__main__":
    sys.exit(main())
