"""Reads the measurements of each Python (messe.py), prints per case the median nanoseconds per
call of every contender with the spread over the rounds and the module's ratios to each peer,
checks the targets, and writes the table as CSV and the list case as a plot."""

import argparse
import json
import os
import statistics
import subprocess
import sys

NAMEN = {"modul": "CZeptal", "a": "(a) VARARGS", "b": "(b) FASTCALL", "c": "(c) pybind11", "d": "(d) Cython"}
PEERS = ["a", "b", "c", "d"]
LISTEN = [1, 100, 10000]
MIB = 1024 * 1024


def median(werte):
    return statistics.median(werte)


def iqr(werte):
    """The spread of the rounds: the interquartile range."""
    if len(werte) < 4:
        return max(werte) - min(werte)
    q = statistics.quantiles(werte, n=4)
    return q[2] - q[0]


def verhaeltnisse(zaehler, nenner):
    """The ratio per round: both sides were timed in the same round, so drift cancels."""
    return [z / n for z, n in zip(zaehler, nenner)]


def steigung(ns, von, bis):
    """Nanoseconds per element between two list lengths, per round."""
    return [(b - a) / (bis - von) for a, b in zip(ns["liste_%d" % von], ns["liste_%d" % bis])]


def werte(messung):
    python = messung["python"]
    zeilen, ziele = [], []
    faelle = messung["faelle"]
    for fall, daten in faelle.items():
        ns = daten["ns"]
        for t in ["modul"] + PEERS:
            if t not in ns:
                continue
            v = verhaeltnisse(ns["modul"], ns[t])
            zeilen.append({"python": python, "fall": fall, "teilnehmer": NAMEN[t], "kurz": t,
                           "median_ns": median(ns[t]), "iqr_ns": iqr(ns[t]), "min_ns": min(ns[t]),
                           "max_ns": max(ns[t]), "runden": len(ns[t]), "aufrufe": daten["aufrufe"],
                           "modul_durch": median(v), "modul_durch_iqr": iqr(v)})

    def verh(fall, t):
        return next((z["modul_durch"] for z in zeilen if z["fall"] == fall and z["kurz"] == t), None)

    # The targets, each with what was measured.
    # The bridge case has a target of its own.
    a = [(f, verh(f, "a")) for f in faelle if f != "bruecke"]
    ziele.append(("module/(a) <= 1.10 on every case", all(x <= 1.10 for _, x in a),
                  "worst %s %.2f" % max(a, key=lambda x: x[1])))
    c = [(f, verh(f, "c")) for f in faelle if verh(f, "c") is not None]
    if c:
        ziele.append(("module <= (c)/3 on every case", all(x <= 1 / 3 for _, x in c),
                      "worst %s %.2f" % max(c, key=lambda x: x[1])))
    else:
        ziele.append(("module <= (c)/3 on every case", None, "pybind11 not built for this Python"))
    if all("liste_%d" % n in faelle for n in LISTEN):
        ns = {f: d["ns"]["modul"] for f, d in faelle.items()}
        kurz, lang = median(steigung(ns, 1, 100)), median(steigung(ns, 100, 10000))
        # Linear: an element of a long list costs no more than one of a short list (within 25%),
        # both from the same round (the lengths share their rounds).
        linear = median(verhaeltnisse(steigung(ns, 100, 10000), steigung(ns, 1, 100)))
        ziele.append(("list results linear in length (ns/element over 100..10000 <= 1.25 x over 1..100)",
                      linear <= 1.25, "%.2f x (%.1f over 1..100, %.1f over 100..10000)" % (linear, kurz, lang)))
        na = {f: d["ns"]["a"] for f, d in faelle.items() if "a" in d["ns"]}
        if len(na) == len(faelle):
            je = verhaeltnisse(steigung(ns, 100, 10000), steigung(na, 100, 10000))
            ziele.append(("per-element cost <= 1.10 x (a)'s", median(je) <= 1.10,
                          "%.2f x (%.1f against %.1f ns/element)" % (median(je), lang, median(steigung(na, 100, 10000)))))
    if "bruecke" in faelle:
        b = verh("bruecke", "a")
        ziele.append(("bridge round trip <= 1.20 x the hand-written bridge", b <= 1.20, "%.2f" % b))
    else:
        ziele.append(("bridge round trip <= 1.20 x the hand-written bridge", None, "no hand-written peer"))
    speicher = messung["speicher"]
    schlimmster = max(speicher.items(), key=lambda x: x[1]["bytes"])
    ziele.append(("memory flat (RSS within 1 MiB) over the calls of each case",
                  all(s["bytes"] <= MIB for s in speicher.values()),
                  "largest growth %s: %+d KiB over %d calls" % (schlimmster[0], schlimmster[1]["bytes"] // 1024,
                                                                schlimmster[1]["aufrufe"])))
    return zeilen, ziele


def drucke(messung, zeilen, ziele):
    print("\nPython %s: median ns per call (interquartile range over %d rounds), module/peer ratios"
          % (messung["python"], zeilen[0]["runden"]))
    for t, grund in sorted(messung["fehlend"].items()):
        print("  %s left out: %s" % (NAMEN[t], grund))
    kopf = "  %-11s" % "case" + "".join("%17s" % NAMEN[t] for t in ["modul"] + PEERS) + "".join(
        "%9s" % ("/(%s)" % t) for t in PEERS)
    print(kopf)
    for fall in messung["faelle"]:
        z = {r["kurz"]: r for r in zeilen if r["fall"] == fall}
        zelle = lambda t: ("%9.0f ±%5.0f" % (z[t]["median_ns"], z[t]["iqr_ns"] / 2)) if t in z else "-"  # noqa: E731
        verh = lambda t: ("%9.2f" % z[t]["modul_durch"]) if t in z else "%9s" % "-"  # noqa: E731
        print("  %-11s" % fall + "".join("%17s" % zelle(t) for t in ["modul"] + PEERS) + "".join(verh(t) for t in PEERS))
    print("  targets:")
    for ziel, gehalten, was in ziele:
        print("    [%s] %s: %s" % ({True: "holds", False: "MISSED", None: "  -  "}[gehalten], ziel, was))


def schreibe_csv(pfad, alle):
    spalten = ["python", "fall", "teilnehmer", "median_ns", "iqr_ns", "min_ns", "max_ns", "runden", "aufrufe",
               "modul_durch", "modul_durch_iqr"]
    with open(pfad, "w") as f:
        f.write(",".join(spalten) + "\n")
        for z in alle:
            f.write(",".join(("%.6g" % z[s]) if isinstance(z[s], float) else str(z[s]) for s in spalten) + "\n")


def zeichne(gnuplot, png, messungen):
    daten = os.path.splitext(png)[0] + ".dat"
    with open(daten, "w") as f:
        for m in messungen:
            for t in ["modul"] + PEERS:
                if t not in m["faelle"]["liste_1"]["ns"]:
                    continue
                f.write("# %s %s\n" % (m["python"], NAMEN[t]))
                for n in LISTEN:
                    f.write("%d %.1f\n" % (n, median(m["faelle"]["liste_%d" % n]["ns"][t])))
                f.write("\n\n")
    skript = ['set terminal pngcairo noenhanced size %d,520 font ",10"' % (480 * len(messungen)), 'set output "%s"' % png,
              "set logscale xy", "set xrange [0.7:15000]", "set grid", "set key top left",
              'set xlabel "list length"', 'set ylabel "ns per call (median)"',
              "set multiplot layout 1,%d" % len(messungen)]
    block = 0
    for m in messungen:
        linien = []
        for t in ["modul"] + PEERS:
            if t in m["faelle"]["liste_1"]["ns"]:
                linien.append('"%s" index %d using 1:2 with linespoints title "%s"' % (daten, block, NAMEN[t]))
                block += 1
        skript += ['set title "Datenbestand_GibObjektarten, List<String>, Python %s"' % m["python"],
                   "plot " + ", ".join(linien)]
    skript.append("unset multiplot")
    subprocess.run([gnuplot], input="\n".join(skript) + "\n", text=True, check=True)


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--csv", required=True)
    p.add_argument("--png")
    p.add_argument("--gnuplot")
    p.add_argument("messungen", nargs="+")
    o = p.parse_args()
    messungen, alle = [], []
    for pfad in o.messungen:
        with open(pfad) as f:
            m = json.load(f)
        zeilen, ziele = werte(m)
        drucke(m, zeilen, ziele)
        messungen.append(m)
        alle += zeilen
    schreibe_csv(o.csv, alle)
    print("\nCSV: %s" % o.csv)
    if o.png and o.gnuplot:
        zeichne(o.gnuplot, o.png, messungen)
        print("plot: %s" % o.png)
    else:
        print("plot: left out (no gnuplot)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
