# SPDX-License-Identifier: GPL-3.0-or-later
"""The first complete paint of a program's window, seen from the X server.

A thread watches every top-level window made on the display through the
DAMAGE extension: the moment the areas a process has drawn into its mapped
window cover the whole window is that process's first complete paint. The
time is taken on CLOCK_MONOTONIC when the event arrives, the clock the
benchmark starts programs by, so it needs no help from the program."""
import threading
import time

from Xlib import X, display
from Xlib.ext import damage


def covered_area(rects):
    """The area of the union of (x, y, w, h) rectangles."""
    xs = sorted({x for x, _, w, _ in rects} | {x + w for x, _, w, _ in rects})
    area = 0
    for left, right in zip(xs, xs[1:]):
        spans = sorted((y, y + h) for x, y, w, h in rects if x <= left and x + w >= right)
        top = bottom = None
        for a, b in spans:
            if bottom is None or a > bottom:
                if bottom is not None:
                    area += (right - left) * (bottom - top)
                top, bottom = a, b
            else:
                bottom = max(bottom, b)
        if bottom is not None:
            area += (right - left) * (bottom - top)
    return area


class Paint_Watcher:
    def __init__(self):
        self.display = display.Display()
        if not self.display.has_extension("DAMAGE"):
            raise RuntimeError("the X server has no DAMAGE extension")
        self.display.damage_query_version()
        self.pid_atom = self.display.intern_atom("_NET_WM_PID")
        self.display.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.display.sync()
        self.windows = {}  # id -> {"size", "mapped", "rects", "window"}
        self.painted = {}  # pid -> monotonic ns of its first complete paint
        self.lock = threading.Condition()
        threading.Thread(target=self._watch, daemon=True).start()

    def _pid_of(self, window):
        try:
            prop = window.get_full_property(self.pid_atom, X.AnyPropertyType)
        except Exception:  # the window went already
            return None
        return int(prop.value[0]) if prop and len(prop.value) else None

    def _watch(self):
        while True:
            event = self.display.next_event()
            now = time.monotonic_ns()
            kind = event.type
            if kind == X.CreateNotify:
                window = event.window
                try:  # an input-only window takes no drawing, nor a damage report
                    if window.get_attributes().win_class != X.InputOutput:
                        continue
                except Exception:  # gone already
                    continue
                # Asked at once: the program cannot draw before the window is
                # mapped and exposed, which takes it a round trip or more.
                window.damage_create(damage.DamageReportRawRectangles)
                self.windows[window.id] = {"size": (event.width, event.height), "mapped": False,
                                           "rects": [], "window": window, "done": False}
            elif kind == X.ConfigureNotify and event.window.id in self.windows:
                self.windows[event.window.id]["size"] = (event.width, event.height)
            elif kind == X.MapNotify and event.window.id in self.windows:
                self.windows[event.window.id]["mapped"] = True
            elif kind == X.DestroyNotify:
                self.windows.pop(event.window.id, None)
            elif type(event).__name__ == "DamageNotify":
                self._damaged(event, now)

    def _damaged(self, event, now):
        record = self.windows.get(event.drawable.id if hasattr(event.drawable, "id")
                                  else event.drawable)
        if not record or record["done"] or not record["mapped"]:
            return
        a = event.area
        record["rects"].append((a.x, a.y, a.width, a.height))
        width, height = record["size"]
        if covered_area(record["rects"]) < width * height:
            return
        record["done"] = True
        pid = self._pid_of(record["window"])
        if pid is None:
            return
        with self.lock:
            self.painted.setdefault(pid, now)
            self.lock.notify_all()

    def first_paint(self, pid, timeout=20.0):
        """The moment (monotonic ns) the process first had a window wholly
        painted; None when that did not happen within `timeout` seconds."""
        with self.lock:
            self.lock.wait_for(lambda: pid in self.painted, timeout)
            return self.painted.pop(pid, None)
