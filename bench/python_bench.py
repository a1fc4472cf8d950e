#!/usr/bin/env python3
"""Costs of the Python package: import time, what a run from Python adds to
the analysis itself, and the throughput of threads running walls at once.

    PYTHONPATH=build/python /usr/bin/python3 bench/python_bench.py [--runs N] [--threads T]

The figures depend on the machine's load, which is printed with them."""

import argparse
import os
import statistics
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor

import quendo

EXAMPLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "examples", "three_stage.dat")


def import_time(repeats=15):
    """Median time of `import quendo` in a fresh interpreter (seconds)."""
    code = "import time; t = time.perf_counter(); import quendo; print(time.perf_counter() - t)"
    times = [float(subprocess.run([sys.executable, "-c", code], capture_output=True, text=True,
                                  check=True, env=os.environ).stdout) for _ in range(repeats)]
    return statistics.median(times)


def run_overhead(runs):
    """Elapsed and CPU times of quendo.run and of the analysis inside it
    (seconds), each as (median, minimum): on a loaded machine the minimum is
    the better estimate of the unloaded cost."""
    total, engine, total_cpu, engine_cpu = [], [], [], []
    for _ in range(runs):
        start, start_cpu = time.perf_counter(), time.thread_time()
        run = quendo.run(EXAMPLE)
        total_cpu.append(time.thread_time() - start_cpu)
        total.append(time.perf_counter() - start)
        engine.append(run.engine_seconds)
        engine_cpu.append(run._record.engine_cpu_seconds)
    return [(statistics.median(x), min(x)) for x in (total, engine, total_cpu, engine_cpu)]


def tables_time(runs):
    """Median time to build every DataFrame of a three_stage run (seconds)."""
    times = []
    for _ in range(runs):
        run = quendo.run(EXAMPLE)
        start = time.perf_counter()
        for problem in run.problems:
            problem.stations, problem.tiebacks, problem.pressure, problem.curves
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def throughput(threads, runs_per_thread):
    """Runs per second with `threads` threads each running its own runs, the
    process's CPU time over the elapsed time (how many cores it kept busy),
    and the summed analysis time over the elapsed time (how many analyses ran
    at once on average: above 1 only if nothing serialises them)."""
    engine = []

    def work(_):
        for _ in range(runs_per_thread):
            engine.append(quendo.run(EXAMPLE).engine_seconds)
    start, start_cpu = time.perf_counter(), time.process_time()
    with ThreadPoolExecutor(max_workers=threads) as pool:
        list(pool.map(work, range(threads)))
    elapsed = time.perf_counter() - start
    return threads * runs_per_thread / elapsed, (time.process_time() - start_cpu) / elapsed, sum(engine) / elapsed


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=300, help="runs per measurement")
    parser.add_argument("--threads", type=int, default=8)
    args = parser.parse_args()

    print(f"quendo {quendo.__version__}, Python {sys.version.split()[0]}, {os.cpu_count()} CPUs")
    print(f"load average before: {' '.join(f'{x:.2f}' for x in os.getloadavg())}")
    print(f"import quendo: {import_time() * 1e3:.1f} ms (without pandas or matplotlib)")
    quendo.run(EXAMPLE)  # warm the file cache and the allocator
    times = run_overhead(args.runs)
    for label, pick in (("median", 0), ("minimum", 1)):
        total, engine, total_cpu, engine_cpu = (t[pick] for t in times)
        print(f"three_stage run from Python, {label}: {total * 1e3:.3f} ms elapsed, analysis alone "
              f"{engine * 1e3:.3f} ms ({100 * (total - engine) / engine:.1f} % on top); CPU {total_cpu * 1e3:.3f} ms, "
              f"analysis alone {engine_cpu * 1e3:.3f} ms ({100 * (total_cpu - engine_cpu) / engine_cpu:.1f} % on top)")
    print(f"every DataFrame of the run: {tables_time(max(args.runs // 10, 5)) * 1e3:.3f} ms")
    single, single_cores, _ = throughput(1, args.runs)
    multi, multi_cores, overlap = throughput(args.threads, args.runs)
    print(f"throughput: 1 thread {single:.0f} runs/s ({single_cores:.2f} cores busy), "
          f"{args.threads} threads {multi:.0f} runs/s ({multi_cores:.2f} cores busy, "
          f"{overlap:.2f} analyses at once on average), speed-up {multi / single:.2f}x")
    print(f"load average after: {' '.join(f'{x:.2f}' for x in os.getloadavg())}")


if __name__ == "__main__":
    main()
