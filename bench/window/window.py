#!/usr/bin/env python3
# The open in the real window: from the start of the program to a visible
# window whose title names the file, against a plain read of the file (into
# memory nobody filled, 1 MB at a time) plus an empty start (the program
# without a file, to its window), each taken just before.
#   DISPLAY=:97 bench/window/window.py BUILD/quillery FILE [RUNS]
# needs an X display (Xvfb :97 will do), xdotool and a C compiler. Each run
# has a settings and state folder of its own, removed after.
import os, shutil, statistics, subprocess, sys, tempfile, time

binary, doc = sys.argv[1], sys.argv[2]
runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5
work = tempfile.mkdtemp()
reader = os.path.join(work, 'plainread')
subprocess.run(['cc', '-O2', '-o', reader, os.path.join(os.path.dirname(os.path.abspath(__file__)), 'plainread.c')],
               check=True)

def plain_read(path):
    return float(subprocess.run([reader, path], capture_output=True, text=True, check=True).stdout) / 1000

def window(args, title):
    home = tempfile.mkdtemp(dir=work)
    env = dict(os.environ, HOME=home, XDG_STATE_HOME=home + '/state', XDG_CONFIG_HOME=home + '/config')
    start = time.perf_counter()
    program = subprocess.Popen([binary] + args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    took = None
    while time.perf_counter() - start < 60:
        found = subprocess.run(['xdotool', 'search', '--onlyvisible', '--pid', str(program.pid), '--name', title],
                               capture_output=True)
        if found.stdout.strip():
            took = time.perf_counter() - start
            break
        time.sleep(0.005)
    program.kill()
    program.wait()
    return took

opens, ratios = [], []
for _ in range(runs):
    empty = window([], 'Quillery')
    read = plain_read(doc)
    opened = window([doc], os.path.basename(doc))
    opens.append(opened)
    ratios.append(opened / (read + empty))
    print(f'load {os.getloadavg()[0]:.1f}: open {opened * 1000:.0f} ms, plain read {read * 1000:.0f} ms, '
          f'empty start {empty * 1000:.0f} ms, x{ratios[-1]:.2f}', flush=True)
print(f'median {statistics.median(opens) * 1000:.0f} ms, worst {max(opens) * 1000:.0f} ms; '
      f'over the floor median x{statistics.median(ratios):.2f}, worst x{max(ratios):.2f}')
shutil.rmtree(work, ignore_errors=True)
