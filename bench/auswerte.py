"""Reads the measurements of each Python (messe.py), prints per case the median nanoseconds per
call of every contender with the spread over the rounds and the module's ratios to each peer,
checks each case's targets, and writes the table as CSV and the list case as a plot."""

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

# The bound of each target; a measured value at or below it holds.
GRENZEN = {"a": 1.10, "c": 1 / 3, "bruecke": 1.20, "speicher": MIB, "element": 1.10, "linear": 1.25}
SPALTEN = [("a", "module/(a) <= 1.10"), ("c", "module/(c) <= 1/3"), ("bruecke", "bridge/(a) <= 1.20"),
           ("speicher", "RSS growth <= 1 MiB")]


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
    zeilen, ziele = [], {}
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

    # The targets of each case, each with what was measured; None where a peer is missing.
    for fall in faelle:
        dieser = ziele.setdefault(fall, {})
        if fall == "bruecke":  # the bridge case has a target of its own, and pybind11 no bridge
            dieser["bruecke"] = verh(fall, "a")
        else:
            dieser["a"], dieser["c"] = verh(fall, "a"), verh(fall, "c")
        dieser["speicher"] = messung["speicher"][fall]["bytes"]
    listen = []
    if all("liste_%d" % n in faelle for n in LISTEN):
        ns = {f: d["ns"]["modul"] for f, d in faelle.items()}
        kurz, lang = median(steigung(ns, 1, 100)), median(steigung(ns, 100, 10000))
        na = {f: d["ns"]["a"] for f, d in faelle.items() if "a" in d["ns"]}
        if len(na) == len(faelle):
            element = median(verhaeltnisse(steigung(ns, 100, 10000), steigung(na, 100, 10000)))
            listen.append(("per element 100..10000 / (a)'s <= 1.10", "%.1f against %.1f ns"
                           % (lang, median(steigung(na, 100, 10000))), "element", element))
        else:
            listen.append(("per element 100..10000 / (a)'s <= 1.10", "no peer", "element", None))
        # Linear: an element of a long list costs no more than one of a short list (within 25%),
        # both from the same round (the lengths share their rounds).
        linear = median(verhaeltnisse(steigung(ns, 100, 10000), steigung(ns, 1, 100)))
        listen.append(("per element 100..10000 / 1..100 <= 1.25", "%.1f against %.1f ns" % (lang, kurz),
                       "linear", linear))
    return zeilen, ziele, listen


def zahl(wert, grenze):
    """A ratio to two places, or more where two would round onto the bound and hide its side."""
    for stellen in (2, 3, 4):
        if "%.*f" % (stellen, wert) != "%.*f" % (stellen, grenze):
            break
    return "%.*f" % (stellen, wert)


def urteil(ziel, wert):
    return "holds" if wert <= GRENZEN[ziel] else "MISSED"


def drucke(messung, zeilen, ziele, listen):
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

    def ziel_zelle(ziel, je):
        if ziel not in je:
            return "-"
        wert = je[ziel]
        if wert is None:
            return "no peer"
        if ziel == "speicher":
            return "%+d KiB %s" % (wert // 1024, urteil(ziel, wert))
        return "%s %s" % (zahl(wert, GRENZEN[ziel]), urteil(ziel, wert))

    print("  targets per case (the measured value, then whether the target holds):")
    print("  %-13s" % "case" + "".join("%-22s" % kopf for _, kopf in SPALTEN).rstrip())
    for fall, je in ziele.items():
        print("  %-13s" % fall + "".join("%-22s" % ziel_zelle(ziel, je) for ziel, _ in SPALTEN).rstrip())
    if "bruecke" not in ziele:
        print("  %-13s%s" % ("bruecke", "no hand-written peer, so no bridge case"))
    speicher = messung["speicher"]
    meiste = max(s["aufrufe"] for s in speicher.values())
    print("  %-13s%s" % ("", "RSS growth over %d calls of each case" % meiste + "".join(
        ", %d of %s" % (s["aufrufe"], f) for f, s in speicher.items() if s["aufrufe"] != meiste)))
    if listen:
        print("  %-13s" % "lists" + "".join("%-44s" % kopf for kopf, _, _, _ in listen).rstrip())
        print("  %-13s" % "liste_N" + "".join("%-44s" % (was if wert is None else "%s %s (%s)" % (
            zahl(wert, GRENZEN[ziel]), urteil(ziel, wert), was)) for _, was, ziel, wert in listen).rstrip())


def schreibe_csv(pfad, alle):
    spalten = ["python", "fall", "teilnehmer", "median_ns", "iqr_ns", "min_ns", "max_ns", "runden", "aufrufe",
               "modul_durch", "modul_durch_iqr"]
    with open(pfad, "w") as f:
        f.write(",".join(spalten) + "\n")
        for z in alle:
            f.write(",".join(("%.6g" % z[s]) if isinstance(z[s], float) else str(z[s]) for s in spalten) + "\n")


def zeichne(gnuplot, png, messungen):
    """The list case as the cost per element against the length (the median per call over the
    length), per contender: a total that grows 10,000-fold hides how far apart the contenders are
    at each length."""
    daten = os.path.splitext(png)[0] + ".dat"
    with open(daten, "w") as f:
        for m in messungen:
            for t in ["modul"] + PEERS:
                if t not in m["faelle"]["liste_1"]["ns"]:
                    continue
                f.write("# %s %s: list length, ns per element (median per call / length)\n" % (m["python"], NAMEN[t]))
                for n in LISTEN:
                    f.write("%d %.2f\n" % (n, median(m["faelle"]["liste_%d" % n]["ns"][t]) / n))
                f.write("\n\n")
    # A logarithmic y axis over the range the values take: a ratio between two contenders is the
    # same distance at every length, as it is what the targets judge.
    marken = ", ".join("%g" % (m * 10 ** e) for e in range(1, 5) for m in (1, 1.5, 2, 2.5, 3, 4, 5, 7))
    skript = ['set terminal pngcairo noenhanced size %d,520 font ",10"' % (480 * len(messungen)),
              'set output "%s"' % png, "set logscale xy", "set xrange [0.7:15000]", "set autoscale yfix",
              "set offsets 0, 0, graph 0.05, graph 0.05", "set ytics (%s)" % marken, "set grid", "set key top right",
              'set xlabel "list length"',
              'set ylabel "ns per element (median per call / length), logarithmic"',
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
        zeilen, ziele, listen = werte(m)
        drucke(m, zeilen, ziele, listen)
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
