"""The end of the process while a daemon thread is inside the module: the interpreter ends such a
thread when it tries to take the interpreter lock back, and that end must take only the thread."""

import os
import subprocess
import sys
import textwrap
import unittest

import pruefstand

# Every case runs in a fresh interpreter. A daemon thread enters the module and lets the
# interpreter lock go (a method or __del__ that sleeps), after it has set `bereit`; the main
# thread then ends the process. Its finalisation releases the daemon thread's state, which
# holds an `Aufschub` whose __del__ sleeps in turn: the daemon thread wakes meanwhile, tries to
# take the lock back, and is ended where it is. Nothing may run on that thread once it is ended:
# the daemon prints nothing, and objects of the main thread are let go of on the main thread.
VORSPANN = """
    import os, sys, threading, time
    import CZeptal, pruefstand
    import zeptal.zeptal as z

    HAUPT = threading.get_ident()
    bereit = threading.Event()
    lokal = threading.local()

    class Aufschub:
        def __del__(self, schlafe=time.sleep):
            schlafe(3.0)

    class Schlaefer(z.Datenbestand):
        # a wrapper whose release lets the interpreter lock go
        __slots__ = ()
        def __del__(self, schlafe=time.sleep, schreibe=os.write):
            bereit.set()
            schlafe(1.0)
            schreibe(1, b"weiter nach dem Ende\\n")
            super().__del__()

    class VomHaupt(z.Datenbestand):
        # a wrapper of the main thread's, which only the main thread may let go of
        __slots__ = ()
        def __del__(self, ident=threading.get_ident, schreibe=os.write):
            if ident() != HAUPT:
                schreibe(1, b"ein Objekt des Hauptfadens auf dem Daemon freigegeben\\n")
            super().__del__()

    def daemon(arbeit):
        def lauf():
            lokal.aufschub = Aufschub()
            arbeit()
        threading.Thread(target=lauf, daemon=True).start()

    def endet_hier(schlafe=time.sleep, schreibe=os.write):
        # Python code that the module runs, where the daemon is ended
        bereit.set()
        schlafe(1.0)
        schreibe(1, b"weiter nach dem Ende\\n")

    def langsam(name):
        # the package class of that name from now on: making its wrapper ends the daemon
        class Langsam(getattr(z, name)):
            __slots__ = ()
            def __init__(self, ident):
                endet_hier()
        setattr(z, name, Langsam)
"""

FAELLE = {
    # the release of what a bridge held for a module function
    "Freigabe einer Modulfunktion": """
        def kopiere(self):
            return Schlaefer(pruefstand.erzeuge("Datenbestand"))
        impl = pruefstand.implementierung("Verarbeiter", Kopiere=kopiere)
        daemon(lambda: CZeptal.Verarbeiter_Kopiere(impl))
        bereit.wait(30)
    """,
    # a bridge whose method sleeps, inside a module function, after the daemon and the main
    # thread have each held a bridge result outside module functions
    "Bruecke": """
        def gib(self):
            return VomHaupt(pruefstand.erzeuge("Datenbestand"))
        geber = pruefstand.implementierung("Verarbeiter", Kopiere=gib)
        def schlafe(self, schreibe=os.write):
            bereit.set()
            time.sleep(1.0)
            schreibe(1, b"weiter nach dem Ende\\n")
        schlaefer = pruefstand.implementierung("Verarbeiter", Kopiere=schlafe)
        gehalten = threading.Event()
        def arbeit():
            pruefstand.rueckruf(geber._ident_, 2, "Kopiere")
            gehalten.set()
            haupt_gehalten.wait(30)
            CZeptal.Verarbeiter_Kopiere(schlaefer)
        haupt_gehalten = threading.Event()
        daemon(arbeit)
        gehalten.wait(30)
        pruefstand.rueckruf(geber._ident_, 2, "Kopiere")
        haupt_gehalten.set()
        bereit.wait(30)
    """,
    # Befreie gives back the last reference of a proxy, whose Python object's __del__ sleeps
    "Befreie": """
        def weg(self, schlafe=time.sleep, schreibe=os.write):
            bereit.set()
            schlafe(1.0)
            schreibe(1, b"weiter nach dem Ende\\n")
        impl = pruefstand.implementierung("Ausgabe", __del__=weg)
        ident = impl._ident_
        del impl  # the proxy holds the only reference
        daemon(lambda: CZeptal.Befreie(pruefstand.Ref(ident)))
        bereit.wait(30)
    """,
    # What the ended thread holds then is on its stack alone, as memory of its own: the records
    # of a module function's arguments and the library's texts, here of a logger in Python ...
    "Protokollant": """
        impl = pruefstand.implementierung("Protokollant", Melde=lambda self, *_: endet_hier())
        text = "eine Meldung, zu lang für einen kurzen Text"
        daemon(lambda: CZeptal.Protokollant_Melde(impl, 1, text, z.eMeldTyp.INFO))
        bereit.wait(30)
    """,
    # ... the bench's slot call, with its arguments in JSON ...
    "Slot des Prüfstands": """
        impl = pruefstand.implementierung("Protokollant", Melde=lambda self, *_: endet_hier())
        text = "eine Meldung, zu lang für einen kurzen Text"
        daemon(lambda: pruefstand.rueckruf(impl._ident_, 1, "Melde", 1, text, 0))
        bereit.wait(30)
    """,
    # ... the list record of an object list, while an item's class is read ...
    "Objektliste": """
        class Langsam(pruefstand.Ref):
            @property
            def __class__(self):
                endet_hier()
                return "zeptal.Objektart"
        exporteur, objektart = (pruefstand.erzeuge(k) for k in ("DBExporteur", "Objektart"))
        liste = [pruefstand.Listenelement(objektart, "Objektart"), Langsam(objektart)]
        daemon(lambda: CZeptal.DBExporteur_GibEnumerator(pruefstand.Ref(exporteur), liste))
        bereit.wait(30)
    """,
    # ... a list result, its proxies marked, while the package class makes a wrapper ...
    "Listenergebnis": """
        langsam("Fremdobjekt")
        fremd, proxy = pruefstand.erzeuge("Fremddatenbestand"), pruefstand.implementierung("Ausgabe")
        pruefstand.antworte("Fremddatenbestand_GibObjekte",
                            ergebnis=[{"objekt": proxy._ident_}, {"objekt": pruefstand.erzeuge("Fremdobjekt")}])
        daemon(lambda: CZeptal.Fremddatenbestand_GibObjekte(pruefstand.Ref(fremd)))
        bereit.wait(30)
    """,
    # ... the values that a variant value's reader got, as their wrappers are made ...
    "Werteliste": """
        werte = CZeptal.AnyType_Erzeuge_Datum(pruefstand.Ref(pruefstand.erzeuge("Datum")))
        langsam("Datum")
        daemon(lambda: CZeptal.AnyType_GibAlle(werte))
        bereit.wait(30)
    """,
    # ... and the metadata entry that an unload looks at, while a converter in Python unloads.
    "Entladen": """
        impl = pruefstand.implementierung("AusgabeKonverter", SetzeMetadaten=lambda self, *_: None,
                                          Entlade=lambda self, _: endet_hier())
        datenbestand = pruefstand.erzeuge("Datenbestand")
        daemon(lambda: CZeptal.AusgabeKonverter_Entlade(impl, pruefstand.Ref(datenbestand)))
        bereit.wait(30)
    """,
}


class Prozessende(unittest.TestCase):
    def test_ein_beendeter_daemon_nimmt_nur_sich_selbst_mit(self):
        umgebung = dict(os.environ, PYTHONPATH=os.pathsep.join(
            [pruefstand.MODUL_DIR, pruefstand.PAKET_DIR, os.path.dirname(os.path.abspath(__file__))]))
        laeufe = []
        for fall, code in FAELLE.items():
            skript = textwrap.dedent(VORSPANN) + textwrap.dedent(code) + "print('ende', flush=True)\n"
            for lauf in range(2):
                laeufe.append((fall, lauf, subprocess.Popen(
                    [sys.executable, "-c", skript], env=umgebung, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                    text=True)))
        for fall, lauf, prozess in laeufe:
            with self.subTest(fall, lauf=lauf):
                ausgabe, fehler = prozess.communicate(timeout=120)
                self.assertEqual((prozess.returncode, ausgabe, fehler), (0, "ende\n", ""))

    def test_kein_code_der_bibliotheken_laeuft_am_ende_eines_fadens(self):
        # A thread that the interpreter ends runs the C library's thread-exit clean-up all the
        # same, without the interpreter lock: no library of the module's may register any, not
        # the destructor of a thread_local object, nor of a thread-specific key.
        import CZeptal  # noqa: F401

        with open("/proc/self/maps") as karte:
            bibliotheken = sorted({z.split()[-1] for z in karte if "/libZeptal" in z or "/CZeptal" in z})
        self.assertEqual(len(bibliotheken), 4, bibliotheken)  # the module and the three libraries it links
        for bibliothek in bibliotheken:
            with self.subTest(os.path.basename(bibliothek)):
                symbole = subprocess.run(["nm", "-D", "--undefined-only", bibliothek], capture_output=True,
                                         text=True, check=True).stdout.split()
                self.assertEqual([s for s in symbole if s.startswith(("__cxa_thread_atexit", "pthread_key_create"))],
                                 [])


if __name__ == "__main__":
    unittest.main()
