"""Initialisation, exception types, package import and the finaliser."""

import os
import sys
import textwrap
import unittest

import pruefstand

import CZeptal

TYPEN = [
    ("error", None), ("ausnahme", None),
    ("abbruchfehler", "AbbruchFehler"), ("serviceexception", "ServiceException"),
    ("nichtimplementiert", "NichtImplementiert"), ("objektgeloescht", "ObjektGeloescht"),
    ("objektgesichert", "ObjektGesichert"), ("fehlereintragen", "FehlerEintragen"),
    ("fehlerentfernen", "FehlerEntfernen"), ("fehlerbewegen", "Fehlerbewegen"),
    ("fehleroeffnen", "FehlerOeffnen"), ("fehlerschreiben", "FehlerSchreiben"),
    ("fehlerlesen", "FehlerLesen"), ("unerlaubterbereich", "UnerlaubterBereich"),
    ("profilfehler", "ProfilFehler"), ("nichtinokstraversion", "NichtInOKSTRAVersion"),
    ("fehlerinitialisierung", "FehlerInitialisierung"), ("eigenschaftfehlt", "EigenschaftFehlt"),
    ("nurlesen", "NurLesen"), ("eigenschaftnichtkonfiguriert", "EigenschaftNichtKonfiguriert"),
    ("schluesseltabelleerforderlich", "SchluesseltabelleErforderlich"),
    ("schluesseltabelleganzerforderlich", "SchluesseltabelleGanzErforderlich"),
    ("schluesseltabelletexterforderlich", "SchluesseltabelleTextErforderlich"),
    ("datumungueltig", "DatumUngueltig"), ("koordinatensystemungueltig", "KoordinatensystemUngueltig"),
    ("hoehensystemungueltig", "HoehensystemUngueltig"), ("typungueltig", "TypUngueltig"),
    ("endeerreicht", "EndeErreicht"), ("versionungueltig", "VersionUngueltig"),
    ("objektartverschieden", "ObjektartVerschieden"), ("versionverschieden", "VersionVerschieden"),
    ("propertynotavailable", "PropertyNotAvailable"), ("initializationerror", "InitializationError"),
    ("objecttourinotavailable", "ObjectToUriNotAvailable"), ("urinotresolved", "UriNotResolved"),
    ("idnotresolved", "IdNotResolved"), ("multiplelocalxmlid", "MultipleLocalXmlId"),
    ("dateconversionerror", "DateConversionError"),
]

# An initialisation refused because one is under way: on the same thread, and on another.
VERSCHACHTELT = ("CZeptal is being initialised: the package imports it while CZeptal imports the package; "
                 "import the package first, or import CZeptal inside its functions")
ANDERER_FADEN = "CZeptal is being initialised on another thread"

# The end of a script that has imported CZeptal: the module catches a library exception with
# its own type, and says so.
FAENGT = textwrap.dedent("""
    import pruefstand
    pruefstand.antworte("Datenbestand_IstLeer", ausnahme="ObjektGeloescht")
    try:
        CZeptal.Datenbestand_IstLeer(pruefstand.objekt())
    except CZeptal.objektgeloescht as e:
        print(type(e.args[0]).__name__, flush=True)
""")

TESTPFAD = os.path.dirname(os.path.abspath(__file__))


def skript(code, *pfade):
    """Runs code in a fresh interpreter that finds the built module, the bench helper and the
    given package directories (the package stand-in when none is given)."""
    pfade = pfade or (pruefstand.PAKET_DIR,)
    return pruefstand.python_skript(textwrap.dedent(code), [pruefstand.MODUL_DIR, TESTPFAD, *pfade])


class Modul(unittest.TestCase):
    def test_definition(self):
        self.assertEqual(CZeptal.__name__, "CZeptal")
        self.assertEqual(CZeptal.__doc__, "Zeptal C Interface Wrapper for Python")

    def test_ausnahmetypen_und_ihre_basen(self):
        for attribut, _ in TYPEN:
            with self.subTest(attribut):
                typ = getattr(CZeptal, attribut)
                self.assertEqual((typ.__module__, typ.__name__), ("CZeptal", attribut))
                basis = Exception if attribut in ("error", "ausnahme") else CZeptal.ausnahme
                self.assertEqual(typ.__bases__, (basis,))
        self.assertEqual(len([n for n in dir(CZeptal) if isinstance(getattr(CZeptal, n), type)]), 38)

    def test_paket_zuerst_und_modul_zuerst(self):
        for erst, dann in (("zeptal.zeptal", "CZeptal"), ("CZeptal", "zeptal.zeptal")):
            with self.subTest(erst=erst):
                r = skript(f"import {erst}, {dann}, sys; print(sys.modules['zeptal.zeptal'].eTyp(11).name)")
                self.assertEqual((r.returncode, r.stdout.strip()), (0, "INT"), r.stderr)

    def test_import_ueber_den_zweiten_namen(self):
        r = skript("""
            import sys, CZeptal
            print(sys.modules["zeptal"].GEFUNDEN, "zeptal.zeptal" in sys.modules)
        """, os.path.join(pruefstand.FIXTURES, "nur_paket"))
        self.assertEqual((r.returncode, r.stdout.strip()), (0, "nur_paket False"), r.stderr)

    def test_importfehler(self):
        faelle = [
            ("ohne Paket", pruefstand.FIXTURES, "Module could not be loaded."),
            ("ohne Namensraum", os.path.join(pruefstand.FIXTURES, "ohne_namensraum"), "Dictionary could not be loaded."),
        ]
        for fall, pfad, meldung in faelle:
            with self.subTest(fall):
                r = skript("""
                    import sys
                    try:
                        import CZeptal
                    except ImportError as e:
                        print(repr(e.msg), repr(e.name), e.path, "CZeptal" in sys.modules)
                """, pfad)
                self.assertEqual(r.stdout.strip(), f"'{meldung}' 'CZeptal' None False", r.stderr)

    def test_nur_der_hauptinterpreter_initialisiert(self):
        # The state is one per process and holds objects of the interpreter that made it: it is
        # the main interpreter's. Another interpreter's initialisation is refused before it
        # touches the state, whether that interpreter imports the module first (3.13 runs that
        # initialisation in the main interpreter itself) or calls it after the main one did.
        r = skript("""
            import _testcapi, sys
            versuch = (
                "try:\\n"
                "    %s\\n"
                "except ImportError as e:\\n"
                "    print(repr(e.msg), e.name, flush=True)\\n"
                "else:\\n"
                "    print('geladen', flush=True)\\n"
            )
            _testcapi.run_in_subinterp(versuch % "import CZeptal")
            try:
                import _xxsubinterpreters as interpreter
            except ImportError:  # 3.13 calls it _interpreters and runs the initialisation as above
                print("geladen", flush=True)
            else:
                i = interpreter.create()
                interpreter.run_string(i, versuch % "import CZeptal")
                interpreter.destroy(i)
            import CZeptal, pruefstand
            aufruf = "import ctypes; init = ctypes.PyDLL(%r).PyInit_CZeptal; init.restype = ctypes.py_object; init()"
            _testcapi.run_in_subinterp(versuch % (aufruf % CZeptal.__file__))
            pruefstand.antworte("Datenbestand_IstLeer", ausnahme="ObjektGeloescht")
            try:
                CZeptal.Datenbestand_IstLeer(pruefstand.objekt())
            except CZeptal.objektgeloescht as e:
                print(type(e.args[0]).__name__, flush=True)
        """)
        abgelehnt = "'CZeptal can only be loaded in the main interpreter, not in a subinterpreter' CZeptal"
        zuerst = "geladen" if sys.version_info >= (3, 13) else abgelehnt
        self.assertEqual(r.stdout.splitlines(), [zuerst, zuerst, abgelehnt, "ObjektGeloescht"], r.stderr)

    def test_ein_paket_das_das_modul_importiert(self):
        # A package that imports the module at its top does so, when the module comes first,
        # while the module imports it: that nested initialisation is refused and changes
        # nothing, so the module's import fails and leaves no half-made module for later ones.
        # With the package first, the package, the user and the types raised are one module's.
        # The second fixture also imports a module that is missing until the script makes it.
        paket_zuerst = """
            sys.modules["zeptal_abhaengigkeit"] = types.ModuleType("zeptal_abhaengigkeit")
            import zeptal, CZeptal
            print(zeptal.CZeptal is CZeptal is sys.modules["CZeptal"])
        """
        modul_zuerst = """
            try:
                import CZeptal
            except ImportError as e:
                print(repr(e.msg), e.name, repr(e.__cause__.msg), e.__cause__.name, "CZeptal" in sys.modules)
        """
        abgelehnt = f"'Module could not be loaded.' CZeptal {VERSCHACHTELT!r} CZeptal False"
        for fixture in ("importiert_modul", "fehlende_abhaengigkeit"):
            for erst, code, erwartet in (("zeptal", "", []), ("CZeptal", modul_zuerst, [abgelehnt])):
                with self.subTest(fixture, erst=erst):
                    r = skript("import sys, types" + textwrap.dedent(code) + textwrap.dedent(paket_zuerst) + FAENGT,
                               os.path.join(pruefstand.FIXTURES, fixture))
                    self.assertEqual(r.stdout.splitlines(), erwartet + ["True", "ObjektGeloescht"], r.stderr)

    def test_eine_initialisierung_auf_einem_anderen_faden_waehrend_eine_laeuft(self):
        # While the package import lets other threads run, the first thread holds the module
        # lock: one that waited for it holding the interpreter lock would never let the first
        # go on. importlib's lock does not cover a loader that is called directly.
        r = skript(textwrap.dedent("""
            import faulthandler, importlib.util, sys, threading
            faulthandler.dump_traceback_later(30, exit=True)
            begonnen = threading.Event()
            zweite = []
            def initialisiere():
                begonnen.wait()
                spec = importlib.util.find_spec("CZeptal")
                try:
                    zweite.append(spec.loader.create_module(spec))
                except ImportError as e:
                    zweite.append((e.msg, e.name))
            faden = threading.Thread(target=initialisiere)
            faden.start()
            import CZeptal
            faden.join()
            print(zweite, sys.modules["CZeptal"] is CZeptal, flush=True)
        """) + FAENGT, os.path.join(pruefstand.FIXTURES, "wartender_import"))
        self.assertEqual((r.returncode, r.stdout.splitlines()),
                         (0, [f"[({ANDERER_FADEN!r}, 'CZeptal')] True", "ObjektGeloescht"]), r.stderr)

    def test_kein_faden_findet_das_modul_waehrend_der_paketimport_laeuft(self):
        # A package that imports the module at its top and then runs on: while it runs, no
        # other thread finds a module whose functions would wait for the module lock. The
        # other thread's own import comes after the first one failed (the main thread lets it
        # go then, as the package does not get so far), and fails as it did.
        r = skript(f"""
            import faulthandler, pruefstand, sys, threading
            faulthandler.dump_traceback_later(30, exit=True)
            begonnen = threading.Event()
            zweite = []
            def importiere():
                begonnen.wait()
                try:
                    import CZeptal
                    zweite.append(type(pruefstand.wrapper(pruefstand.erzeuge("Datenbestand"))).__name__)
                except ImportError as e:
                    zweite.append((e.msg, e.__cause__.msg))
            faden = threading.Thread(target=importiere)
            faden.start()
            try:
                import CZeptal
            except ImportError as e:
                print(e.msg, e.__cause__.msg == {VERSCHACHTELT!r}, flush=True)
            begonnen.set()
            faden.join()
            print(zweite, "CZeptal" in sys.modules, flush=True)
        """, os.path.join(pruefstand.FIXTURES, "importiert_modul_und_rechnet"))
        self.assertEqual((r.returncode, r.stdout.splitlines()), (0, [
            "Module could not be loaded. True",
            f"[('Module could not be loaded.', {VERSCHACHTELT!r})] False",
        ]), r.stderr)

    def test_ein_isolierter_unterinterpreter_auf_einem_anderen_faden_initialisiert_zuerst(self):
        # From 3.13 on, Python runs an isolated subinterpreter's initialisation of the module in
        # the main interpreter, on the subinterpreter's thread, and then refuses the module to
        # it. The main thread's import meanwhile is refused; the next one gets the module.
        if sys.version_info < (3, 13):
            self.skipTest("before 3.13 a subinterpreter's initialisation runs in the subinterpreter, which is refused at once")
        r = skript(textwrap.dedent("""
            import faulthandler, sys, threading
            faulthandler.dump_traceback_later(30, exit=True)
            try:
                import _interpreters as interpreter
            except ImportError:
                import _xxsubinterpreters as interpreter
            begonnen = threading.Event()
            def im_unterinterpreter():
                i = interpreter.create()
                interpreter.run_string(i, (
                    "try:\\n"
                    "    import CZeptal\\n"
                    "except ImportError as e:\\n"
                    "    print('Unterinterpreter:', type(e).__name__, flush=True)\\n"
                ))
                interpreter.destroy(i)
            faden = threading.Thread(target=im_unterinterpreter)
            faden.start()
            begonnen.wait()
            try:
                import CZeptal
            except ImportError as e:
                print(repr(e.msg), e.name, flush=True)
            faden.join()
            import CZeptal
        """) + FAENGT, os.path.join(pruefstand.FIXTURES, "wartender_import"))
        self.assertEqual((r.returncode, r.stdout.splitlines()),
                         (0, [f"{ANDERER_FADEN!r} CZeptal", "Unterinterpreter: ImportError", "ObjektGeloescht"]), r.stderr)

    def test_ein_fehler_der_keine_exception_ist_erreicht_den_aufrufer(self):
        # An interrupt or an exit raised by the package import is neither put aside for the
        # second name nor wrapped in the ImportError: the initialisation fails with it at once.
        # An Exception of the first name's attempt is put aside as before. Once the package
        # imports, the module does.
        faelle = [
            ("KeyboardInterrupt('Strg-C')", "KeyboardInterrupt True 1 False"),
            ("SystemExit(3)", "SystemExit True 1 False"),
            ("ValueError(), KeyboardInterrupt()", "KeyboardInterrupt True 2 False"),
        ]
        for ausnahmen, erwartet in faelle:
            with self.subTest(ausnahmen):
                r = skript(textwrap.dedent(f"""
                    import sys
                    laeufe, ausnahmen = [], [{ausnahmen}]
                    letzte = ausnahmen[-1]
                    try:
                        import CZeptal
                    except BaseException as e:
                        print(type(e).__name__, e is letzte, len(laeufe), "CZeptal" in sys.modules, flush=True)
                    else:
                        print("geladen", len(laeufe), flush=True)
                    import CZeptal
                """) + FAENGT, os.path.join(pruefstand.FIXTURES, "unterbrechender_import"))
                self.assertEqual((r.returncode, r.stdout.splitlines()), (0, [erwartet, "ObjektGeloescht"]), r.stderr)

    def test_das_ende_des_prozesses_waehrend_ein_faden_initialisiert(self):
        # A daemon thread is inside the initialisation, holding the module lock while the
        # package import lets other threads run, when the process ends: the lock is left.
        r = pruefstand.python_skript(textwrap.dedent("""
            import threading
            begonnen = threading.Event()
            threading.Thread(target=lambda: __import__("CZeptal"), daemon=True).start()
            print(begonnen.wait(30))
        """), [pruefstand.MODUL_DIR, os.path.join(pruefstand.FIXTURES, "langsamer_import")], timeout=60)
        self.assertEqual((r.returncode, r.stdout, r.stderr), (0, "True\n", ""))

    def test_zweite_initialisierung_gibt_erst_frei(self):
        r = skript("""
            import ctypes, sys
            import CZeptal, zeptal.zeptal
            alt = [getattr(CZeptal, n) for n in ("error", "ausnahme", "dateconversionerror")]
            vorher = [sys.getrefcount(t) for t in alt]
            paket = sys.modules["zeptal.zeptal"]
            paket_vorher = sys.getrefcount(paket)
            init = ctypes.PyDLL(CZeptal.__file__).PyInit_CZeptal
            init.restype = ctypes.py_object
            neu = init()
            # the slots' references to the first types are gone; the package is held once again
            nachher = [sys.getrefcount(t) for t in alt]
            print([n - v for n, v in zip(nachher, vorher)], sys.getrefcount(paket) - paket_vorher)
            print(neu is not CZeptal, neu.error is not CZeptal.error, issubclass(neu.idnotresolved, neu.ausnahme))
        """)
        self.assertEqual(r.stdout.split("\n")[:2], ["[-1, -1, -1] 0", "True True True"], r.stderr)

    def test_finalisierer_hinterlaesst_nichts(self):
        r = skript("""
            import sys
            import CZeptal, zeptal.zeptal, pruefstand
            typen = [getattr(CZeptal, n) for n in dir(CZeptal) if isinstance(getattr(CZeptal, n), type)]
            vorher = [sys.getrefcount(t) for t in typen]
            paket = sys.modules["zeptal.zeptal"]
            paket_vorher = sys.getrefcount(paket)
            for _ in range(2):  # the second run finds nothing left to release
                pruefstand.rufe_finalisierer()
                nachher = [sys.getrefcount(t) for t in typen]
                print(len(typen), {n - v for n, v in zip(nachher, vorher)}, sys.getrefcount(paket) - paket_vorher)
        """)
        self.assertEqual(r.stdout.split("\n")[:2], ["38 {-1} -1", "38 {-1} -1"], r.stderr)


if __name__ == "__main__":
    unittest.main()
