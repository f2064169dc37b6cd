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


if __name__ == "__main__":
    unittest.main()
