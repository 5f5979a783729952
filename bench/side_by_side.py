#!/usr/bin/env python3
"""Times whole commands side by side: one run of each in turn, N rounds, so that a machine
whose speed drifts from minute to minute (a virtual machine with neighbours) slows them all
alike. Prints the median, mean and fastest of each, and each median over the last one's.

    bench/side_by_side.py 20 'OLD/korven run A/large.kvd --quiet' 'build/dev/bin/korven run B/large.kvd --quiet'
"""
import shlex
import statistics
import subprocess
import sys
import time


def main() -> int:
    if len(sys.argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    rounds = int(sys.argv[1])
    commands = [shlex.split(c) for c in sys.argv[2:]]
    times = [[] for _ in commands]
    for _ in range(rounds):
        for i, command in enumerate(commands):
            start = time.perf_counter()
            done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            times[i].append((time.perf_counter() - start) * 1000.0)
            if done.returncode != 0:
                print(f"failed ({done.returncode}): {' '.join(command)}", file=sys.stderr)
                return 1
    last = statistics.median(times[-1])
    for command, t in zip(sys.argv[2:], times):
        median = statistics.median(t)
        print(f"median {median:8.1f} ms  mean {statistics.mean(t):8.1f} ms  "
              f"fastest {min(t):8.1f} ms  {median / last:6.2f} x the last  {command}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
