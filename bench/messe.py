"""Measures the module's functions beside the peers, in this interpreter, and writes the times
as JSON: per case and contender the nanoseconds per call of every round, and how the resident
memory of the process moved over many calls of the module.

Each case is set up once; then every round times each contender once, in an order that turns
from round to round, so that drift in the machine's speed falls on all of them alike. The cases of
one module function (the list lengths) share their rounds: each round times every one of them, so
that the cost per element of one length is set against another's from the same moment."""

import argparse
import ctypes
import gc
import importlib
import itertools
import json
import os
import platform
import sys
import time

import CZeptal
import zeptal._basis as _basis
import zeptal.zeptal as z

_lib = ctypes.PyDLL(os.environ.get("CZEPTAL_STDC", "libZeptalStdC1664.so"))
_lib.Pruefstand_Antworte.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
_lib.Pruefstand_AntworteStets.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
_lib.Pruefstand_ErzeugeObjekt.argtypes = [ctypes.c_char_p, ctypes.c_uint64]
_lib.Pruefstand_ErzeugeObjekt.restype = ctypes.c_uint64
_lib.Pruefstand_Protokolliere.argtypes = [ctypes.c_int]
_lib.Pruefstand_OffeneTexte.restype = ctypes.c_int64
_lib.Pruefstand_OffeneCollections.restype = ctypes.c_int64

TEILNEHMER = ["modul", "a", "b", "c", "d"]
LISTENLAENGEN = [1, 100, 10000]
TEXT = "Strassenelement"


class Ref:
    def __init__(self, ident):
        self._ident_ = ident


def antworte(funktion, stets=False, **antwort):
    ziel = _lib.Pruefstand_AntworteStets if stets else _lib.Pruefstand_Antworte
    ziel(funktion.encode(), json.dumps(antwort).encode())


def wrapper(klasse):
    """A wrapper of a new library object, built by the module as for any result."""
    ident = _lib.Pruefstand_ErzeugeObjekt(klasse.encode(), 0)
    antworte("ZeptalObjekt_GibEnumerator", ergebnis={"objekt": ident})
    return CZeptal.ZeptalObjekt_GibEnumerator(Ref(ident))


def peers():
    """The contenders' function namespaces: name -> (getter of a function by module function
    name), and why a missing one is missing."""
    da, fehlend = {"modul": lambda n: getattr(CZeptal, n)}, {}
    ausnahmen = {n: getattr(CZeptal, n.lower()) for n in _basis._AUSNAHMEN}
    namensraum = vars(z)
    for kurz, modulname in (("a", "VergleichHand"), ("c", "VergleichPybind"), ("d", "VergleichCython")):
        try:
            m = importlib.import_module(modulname)
        except ImportError as e:
            fehlend[kurz] = "not built for this Python (%s)" % e
            if kurz == "a":
                fehlend["b"] = fehlend["a"]
            continue
        m.Einrichten(namensraum, ausnahmen, CZeptal.error)
        if kurz == "a":
            da["a"] = lambda n, m=m: getattr(m, "va_" + n)
            da["b"] = lambda n, m=m: getattr(m, "fc_" + n)
        else:
            da[kurz] = lambda n, m=m: getattr(m, n)
    return da, fehlend


def schleife(f, argumente, ausnahme):
    """A function that calls f(*argumente) n times, the same loop for every contender."""
    namen = ["a%d" % i for i in range(len(argumente))]
    aufruf = "f(%s)" % ", ".join(namen)
    if ausnahme:
        koerper = "        try:\n            %s\n        except E:\n            pass\n" % aufruf
    else:
        koerper = "        %s\n" % aufruf
    kopf = "def lauf(n, f=f, E=E, wiederhole=wiederhole%s):\n" % "".join(", %s=%s" % (n, n) for n in namen)
    umgebung = dict(zip(namen, argumente), f=f, E=ausnahme, wiederhole=itertools.repeat)
    exec(kopf + "    for _ in wiederhole(None, n):\n" + koerper, umgebung)
    return umgebung["lauf"]


_gehalten = []


def faelle():
    """(case, module function, arguments, exception raised, set-up) in table order."""
    ds, profil, generator, version = (wrapper(k) for k in ("Datenbestand", "Profil", "XMLAusgabeGenerator", "Version"))
    CZeptal.Datenbestand_SetzeProfil(ds, profil)  # the getter then gives this one back
    _gehalten.append(profil)  # and its wrapper keeps it alive

    def liste(n):
        return lambda: antworte("Datenbestand_GibObjektarten", stets=True,
                                ergebnis=["Strassenelement_%05d" % i for i in range(n)])

    def ausnahme():
        antworte("Datenbestand_Leere", stets=True, ausnahme="ObjektGeloescht")

    keins = lambda: None  # noqa: E731
    ergebnis = [
        ("int", "Datenbestand_GibAnzahl", (ds,), None, keins),
        ("objekt", "Datenbestand_GibProfil", (ds,), None, keins),
        ("text", "Datenbestand_GibAnzahlObjekte", (ds, TEXT), None, keins),
        ("optional", "XMLAusgabeGenerator_Oeffne", (generator, version), None, keins),
    ]
    ergebnis += [("liste_%d" % n, "Datenbestand_GibObjektarten", (ds,), None, liste(n)) for n in LISTENLAENGEN]
    ergebnis.append(("ausnahme", "Datenbestand_Leere", (ds,), CZeptal.objektgeloescht, ausnahme))
    return ergebnis


class Protokoll(z.Protokollant):
    """A Python logger as the package makes one: its proxy carries the module's bridges."""

    def Melde(self, nummer, text, typ):
        pass


class HandProtokoll:
    """The same logger bound to a proxy with the hand-written bridge."""

    __slots__ = ("_ident_", "__weakref__")

    def Melde(self, nummer, text, typ):
        pass


def bruecke(hand):
    """The library calls back into Python: the module's bridge against the hand-written one,
    each under its own side's module function. None without the hand-written peer."""
    if hand is None:
        return None
    modul, peer = Protokoll(), HandProtokoll()
    peer._ident_ = hand.Bruecke(peer)
    _gehalten.extend((modul, peer))
    argumente = (7, "Strasse gesperrt", z.eMeldTyp.WARNUNG)
    return ("bruecke", "Protokollant_Melde", (modul,) + argumente, None, lambda: None,
            {"a": (peer,) + argumente, "b": (peer,) + argumente})


def pruefe_gleich(fall, funktionen, argumente, ausnahme):
    """Every contender gives what the module gives (the same value, or the same exception with a
    wrapper of the same class)."""
    def ergebnis(t):
        try:
            wert = funktionen[t](*argumente[t])
        except Exception as e:  # noqa: BLE001
            return ("raises", type(e), type(e.args[0]) if e.args else None)
        return ("gives", type(wert), wert if not isinstance(wert, z.ZeptalObjekt) else wert._ident_)
    erwartet = ergebnis("modul")
    if ausnahme and erwartet[:2] != ("raises", ausnahme):
        sys.exit("bench: case %s: the module does not raise %s: %r" % (fall, ausnahme, erwartet))
    for t in funktionen:
        if ergebnis(t) != erwartet:
            sys.exit("bench: case %s: contender %s gives %r, the module %r" % (fall, t, ergebnis(t), erwartet))


def rss():
    with open("/proc/self/statm") as f:
        return int(f.read().split()[1]) * os.sysconf("SC_PAGE_SIZE")


def gedreht(folge, runde):
    """The order of a round: each round starts one further on."""
    k = runde % len(folge)
    return folge[k:] + folge[:k]


def vorbereite(fall, name, argumente, ausnahme, einrichten, eigene, verfuegbar, dauer):
    """A case ready to time: its loop per contender, checked against the module's result, and as
    many calls a timing as fill the duration in the module (every contender makes as many)."""
    einrichten()
    # A case with arguments of its own per contender has only those contenders.
    je = eigene if eigene else {t: argumente for t in TEILNEHMER}
    je["modul"] = argumente
    funktionen = {t: verfuegbar[t](name) for t in TEILNEHMER if t in verfuegbar and t in je}
    pruefe_gleich(fall, funktionen, je, ausnahme)
    laeufe = {t: schleife(f, je[t], ausnahme) for t, f in funktionen.items()}
    n = 1
    while True:
        t0 = time.perf_counter()
        laeufe["modul"](n)
        if time.perf_counter() - t0 >= dauer / 4:
            break
        n *= 2
    n = max(1, int(n * dauer / max(time.perf_counter() - t0, 1e-9)))
    return {"fall": fall, "einrichten": einrichten, "laeufe": laeufe, "n": n}


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--ausgabe", required=True)
    p.add_argument("--runden", type=int, default=int(os.environ.get("CZEPTAL_BENCH_RUNDEN", "11")))
    p.add_argument("--dauer", type=float, default=float(os.environ.get("CZEPTAL_BENCH_DAUER", "0.03")),
                   help="seconds that one timing of one contender takes")
    p.add_argument("--speicheraufrufe", type=int, default=10 ** 6)
    o = p.parse_args()

    _lib.Pruefstand_Protokolliere(0)
    verfuegbar, fehlend = peers()
    try:
        hand = importlib.import_module("VergleichHand")
    except ImportError:
        hand = None
    offen = _lib.Pruefstand_OffeneTexte(), _lib.Pruefstand_OffeneCollections()
    gc.disable()
    ergebnisse, speicher = {}, {}
    alle = [f + (None,) for f in faelle()] + [f for f in [bruecke(hand)] if f]
    for _, gruppe in itertools.groupby(alle, key=lambda f: f[1]):
        gruppe = [vorbereite(*f, verfuegbar, o.dauer) for f in gruppe]
        # The cases of a group differ in the library's answer alone: each round sets a case's
        # answer again before its timings, and one call outside them pays what the first call of
        # an answer pays (a standing text list converts its texts then).
        geteilt = len(gruppe) > 1
        zeiten = {f["fall"]: {t: [] for t in f["laeufe"]} for f in gruppe}
        for runde in range(o.runden):
            for f in gedreht(gruppe, runde):
                laeufe, n = f["laeufe"], f["n"]
                if geteilt:
                    f["einrichten"]()
                    laeufe["modul"](1)
                for t in gedreht(list(laeufe), runde):
                    t0 = time.perf_counter_ns()
                    laeufe[t](n)
                    zeiten[f["fall"]][t].append((time.perf_counter_ns() - t0) / n)

        for f in gruppe:
            fall, laeufe = f["fall"], f["laeufe"]
            ergebnisse[fall] = {"aufrufe": f["n"], "ns": zeiten[fall]}
            # Memory: the module's calls after a warm-up; the longest list gets fewer calls.
            if geteilt:
                f["einrichten"]()
            aufrufe = o.speicheraufrufe if not fall.endswith("_10000") else o.speicheraufrufe // 100
            laeufe["modul"](max(1000, aufrufe // 50))
            vorher = rss()
            laeufe["modul"](aufrufe)
            speicher[fall] = {"aufrufe": aufrufe, "bytes": rss() - vorher}
            print("  %-10s %8d calls a timing, %s" % (fall, f["n"], "  ".join(
                "%s %.0f" % (t, sorted(v)[len(v) // 2]) for t, v in zeiten[fall].items())), flush=True)
        _lib.Pruefstand_Zuruecksetzen()
    gc.enable()
    if (_lib.Pruefstand_OffeneTexte(), _lib.Pruefstand_OffeneCollections()) != offen:
        sys.exit("bench: text or list records left behind")

    with open(o.ausgabe, "w") as f:
        json.dump({"python": platform.python_version(), "fehlend": fehlend, "faelle": ergebnisse,
                   "speicher": speicher}, f, indent=1)


if __name__ == "__main__":
    main()
