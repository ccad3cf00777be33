#!/usr/bin/env python3
"""The judge of ThreadSanitizer's reports (scripts/tsan_reports.py) on reports
as ThreadSanitizer writes them: a race within a named library is passed over,
one with an access of ours fails the run, under Qt's event loop too."""
import os
import subprocess
import sys
import tempfile

root = os.path.dirname(os.path.dirname(os.path.realpath(__file__)))
judge = os.path.join(root, "scripts", "tsan_reports.py")
libraries = os.path.join(root, "scripts", "tsan.supp")

MEMMOVE = "    #0 memmove ../../../../src/libsanitizer/sanitizer_common/sanitizer_common_interceptors.inc:810 (libtsan.so.2+0x5dc76)"
NEW = "    #0 operator new(unsigned long) ../../../../src/libsanitizer/tsan/tsan_new_delete.cpp:64 (libtsan.so.2+0x87323)"
QT_LOOP = """    #2 QObject::event(QEvent*) <null> (libQt6Core.so.6+0x15f9b7)
    #3 QMetaMethod::invoke(QObject*) <null> (libQt6Core.so.6+0x12c0a1)
    #4 __libc_start_call_main ../sysdeps/nptl/libc_start_call_main.h:58 (libc.so.6+0x27249)"""


def race(first, second):
    return f"""==================
WARNING: ThreadSanitizer: data race (pid=100)
  Read of size 8 at 0x7b7000005748 by thread T11:
{first}

  Previous write of size 8 at 0x7b7000005748 by main thread:
{second}

  Thread T11 (tid=26526, running) created by main thread at:
    #0 pthread_create ../../../../src/libsanitizer/tsan/tsan_interceptors_posix.cpp:1001 (libtsan.so.2+0x5e686)
    #1 placecount::CounterRun::Start(bool, long) /src/counter_run.cpp:89 (test+0x69b99)

SUMMARY: ThreadSanitizer: data race somewhere
==================
"""


IN_CORE = MEMMOVE + "\n    #1 <null> <null> (libQt6Core.so.6+0x1edc4c)"
IN_GUI = NEW + "\n    #1 <null> <null> (libQt6Gui.so.6+0x532014)"
OURS_UNDER_QT = "    #0 operator() /src/counter_window.cpp:66 (test+0x58427)\n" + QT_LOOP
OURS_IN_THREAD = "    #0 operator() /src/probe.cpp:10 (test+0x1234)\n    #1 <null> <null> (libstdc++.so.6+0xd44a2)"
LOST = "    [failed to restore the stack]"

CASES = [
    # (what, reports, passes)
    ("a race within Qt's core", [race(IN_CORE, IN_CORE)], True),
    ("a race between two named libraries",
     [race(IN_GUI, "    #0 pthread_mutex_lock x.inc:4324 (libtsan.so.2+0x558e1)\n"
                   "    #1 pa_mutex_lock <null> (libpulsecommon-16.1.so+0x5a14d)")], True),
    ("a race within Qt whose other stack was lost", [race(IN_GUI, LOST)], True),
    ("our code on a thread against ours under Qt's loop", [race(OURS_IN_THREAD, OURS_UNDER_QT)], False),
    ("Qt's allocation on a thread read by our code", [race(IN_CORE, OURS_UNDER_QT)], False),
    ("both stacks lost", [race(LOST, LOST)], False),
    ("a library not named", [race(MEMMOVE + "\n    #1 g_main_loop_run <null> (libglib-2.0.so.0+0x1)", IN_CORE)], False),
    ("a use after free in Qt", [race(IN_CORE, IN_CORE).replace("data race", "heap-use-after-free")], False),
    ("a race within Qt, then one of ours", [race(IN_CORE, IN_CORE), race(OURS_IN_THREAD, OURS_UNDER_QT)], False),
    ("no reports", [], True),
]

failures = 0
for what, reports, passes in CASES:
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "report.test.100"), "w") as f:
            f.write("".join(reports))
        result = subprocess.run([sys.executable, judge, libraries, folder], capture_output=True, text=True)
        if (result.returncode == 0) != passes:
            failures += 1
            print(f"FAIL: {what}: status {result.returncode}\n{result.stdout}{result.stderr}")
        elif not passes and "counter_window.cpp:66" in "".join(reports) and "counter_window.cpp:66" not in result.stdout:
            failures += 1
            print(f"FAIL: {what}: the report is not printed")
print(f"{len(CASES) - failures} of {len(CASES)} cases as expected")
sys.exit(1 if failures else 0)
