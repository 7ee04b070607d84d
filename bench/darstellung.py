#!/usr/bin/env python3
"""Measures the present path and the pacing of the real game under an X server.

Runs build/quorvane once (full screen, sound through SDL's dummy driver),
with QUORVANE_DARSTELLUNGSPROTOKOLL logging the time of every present, and
reports from that one run:
  - start to first frame (from just before the program starts),
  - the menu: CPU share of one core over the measuring time, resident memory,
  - a round (started with a click on the first menu button): the same,
  - the present intervals of each phase: median, p99, max, the share more
    than 2 ms off one period, the number above 25 ms.

Without DISPLAY it starts its own Xvfb at 1280 x 1024. Options:
  --sekunden N     measuring time of each phase (30)
  --weg WEG        force the present path: flach or beschleunigt
  --bilder DIR     save a screenshot of the menu and of the round there
  --skalierung S   the game's --skalierung (ganz, passend): whole factors or fitted
The load of the machine (uptime) is printed first: other work on the same
machine disturbs the figures.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

WURZEL = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TAKT = os.sysconf("SC_CLK_TCK")


def cpu_sekunden(pid):
    with open(f"/proc/{pid}/stat") as f:
        felder = f.read().rsplit(")", 1)[1].split()
    return (int(felder[11]) + int(felder[12])) / TAKT  # utime + stime


def status(pid, feld):
    with open(f"/proc/{pid}/status") as f:
        for zeile in f:
            if zeile.startswith(feld + ":"):
                return int(zeile.split()[1])  # kB
    return 0


def praesente(pfad):
    weg, zeiten = "?", []
    with open(pfad) as f:
        for zeile in f:
            if zeile.startswith("#"):
                weg = zeile[1:].strip()
            elif zeile.strip():
                zeiten.append([int(x) for x in zeile.split()])
    return weg, zeiten


def abstaende(zeiten, von, bis):
    z = [t[0] for t in zeiten if von <= t[0] <= bis]
    return [(b - a) / 1e6 for a, b in zip(z, z[1:])]


def verspaetungen(name, zeiten, von, bis):
    """Of the presents more than 1.8 ms after their due time: how many came
    from a frame that arrived late, how many from the present itself."""
    z = [t for t in zeiten if von <= t[0] <= bis and t[2] > 0]  # due 0: vsync paced it
    if not z:
        print(f"{name}: every present paced by vsync")
        return
    spaet = [t for t in z if t[0] - t[2] > 1.8e6]
    frame = sum(1 for t in spaet if t[1] - t[2] > 1.0e6)
    wach = sum(1 for t in spaet if t[3] - t[2] > 1.0e6)
    dauer = sorted((t[0] - t[3]) / 1e6 for t in z)
    schlaf = sorted((t[3] - t[2]) / 1e6 for t in z)
    lang = [(a, b) for a, b in zip(z, z[1:]) if b[0] - a[0] > 25e6]
    if lang:
        print(f"{name}: intervals over 25 ms: " + ", ".join(
            f"{(b[0] - a[0]) / 1e6:.1f} ms (the frame came {(b[1] - a[0]) / 1e6:.1f} ms after the present before)"
            for a, b in lang))
    print(f"{name}: the present call takes median {statistics.median(dauer):.2f} ms, p99 "
          f"{dauer[int(len(dauer) * 0.99)]:.2f} ms; the wait ends median {statistics.median(schlaf):.3f} ms, p99 "
          f"{schlaf[int(len(schlaf) * 0.99)]:.3f} ms after the due time; {len(spaet)} presents over 1.8 ms late: "
          f"{frame} frames that arrived late, {wach} woke late, {len(spaet) - frame - wach} slow presents")


def bericht(name, ms, periode):
    if len(ms) < 2:
        print(f"{name}: {len(ms)} intervals")
        return
    s = sorted(ms)
    p99 = s[min(len(s) - 1, int(len(s) * 0.99))]
    daneben = sum(1 for x in ms if abs(x - periode) > 2.0) / len(ms)
    print(f"{name}: {len(ms)} intervals, {1000 / statistics.mean(ms):.1f} fps, median {statistics.median(ms):.2f} ms, "
          f"p99 {p99:.2f} ms, max {s[-1]:.2f} ms, >2 ms off {100 * daneben:.1f} %, "
          f">25 ms {sum(1 for x in ms if x > 25)}")


def phase(name, pid, sekunden):
    a, t0 = cpu_sekunden(pid), time.monotonic_ns()
    time.sleep(sekunden)
    b, t1 = cpu_sekunden(pid), time.monotonic_ns()
    cpu = 100 * (b - a) / ((t1 - t0) / 1e9)
    print(f"{name}: CPU {cpu:.1f} % of a core, RSS {status(pid, 'VmRSS') / 1024:.1f} MB "
          f"(peak {status(pid, 'VmHWM') / 1024:.1f} MB)")
    return t0, t1


def xdotool(display, *args):
    subprocess.run(["xdotool", *args], env={**os.environ, "DISPLAY": display}, check=True)


def bild(display, ordner, name):
    if ordner:
        os.makedirs(ordner, exist_ok=True)
        subprocess.run(["import", "-display", display, "-window", "root", os.path.join(ordner, name)], check=False)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--sekunden", type=float, default=30)
    ap.add_argument("--weg", choices=["flach", "beschleunigt"])
    ap.add_argument("--bilder")
    ap.add_argument("--skalierung", choices=["ganz", "passend"])
    ap.add_argument("--programm", default=os.path.join(WURZEL, "build", "quorvane"))
    args = ap.parse_args()
    for werkzeug in ("Xvfb", "xdotool"):
        if not shutil.which(werkzeug):
            sys.exit(f"{werkzeug} is missing (apt-get install xvfb xdotool)")

    print("load:", subprocess.run(["uptime"], capture_output=True, text=True).stdout.strip())
    xvfb = None
    display = os.environ.get("DISPLAY")
    if not display:
        for n in range(70, 100):
            if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
                display = f":{n}"
                break
        xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1.0)

    arbeit = tempfile.mkdtemp(prefix="quorvane_darstellung_")
    protokoll = os.path.join(arbeit, "praesente.txt")
    umgebung = {**os.environ, "DISPLAY": display, "SDL_AUDIODRIVER": "dummy",
                "QUORVANE_DARSTELLUNGSPROTOKOLL": protokoll, "XDG_CONFIG_HOME": arbeit}
    if args.weg:
        umgebung["QUORVANE_DARSTELLUNG"] = args.weg
    spiel = None
    try:
        start = time.monotonic_ns()
        spiel = subprocess.Popen([args.programm, "--vollbild"] + (["--skalierung", args.skalierung] if args.skalierung else []), env=umgebung, stdout=subprocess.DEVNULL)
        while not (os.path.exists(protokoll) and praesente(protokoll)[1]):
            if spiel.poll() is not None or time.monotonic_ns() - start > 10e9:
                sys.exit("the game showed no frame")
            time.sleep(0.005)
        weg, zeiten = praesente(protokoll)
        print(f"present path: {weg}; start to first frame {(zeiten[0][0] - start) / 1e6:.0f} ms")

        time.sleep(1.0)
        xdotool(display, "mousemove", "640", "512", "click", "1")  # start screen -> menu
        time.sleep(2.0)
        m0, m1 = phase("menu", spiel.pid, args.sekunden)
        bild(display, args.bilder, "menue.png")
        # The first button of the menu column (640 x 480: x 50-185, y 185-227),
        # at the picture's 2x enlargement centred in 1280 x 1024.
        xdotool(display, "mousemove", "220", "440", "click", "1")
        time.sleep(2.0)
        r0, r1 = phase("round", spiel.pid, args.sekunden)
        bild(display, args.bilder, "runde.png")

        _, zeiten = praesente(protokoll)
        periode = 1000 / 60
        bericht("menu presents", abstaende(zeiten, m0, m1), periode)
        bericht("round presents", abstaende(zeiten, r0, r1), periode)
        verspaetungen("menu", zeiten, m0, m1)
        verspaetungen("round", zeiten, r0, r1)
    finally:
        if spiel and spiel.poll() is None:
            spiel.terminate()
            spiel.wait(5)
        if xvfb:
            xvfb.terminate()
            xvfb.wait(5)
        shutil.rmtree(arbeit, ignore_errors=True)


if __name__ == "__main__":
    main()
