"""Wrappers: library objects handed to Python and back, their references and Befreie."""

import gc
import os
import subprocess
import sys
import textwrap
import unittest

import pruefstand
from pruefstand import Ref, flache_aufrufe

import CZeptal
import zeptal.zeptal as z


def hole(klassenname, **antwort):
    """A library object of that class name as ZeptalObjekt_GibEnumerator hands it out
    (declared class "Enumerator"), and its identifier."""
    ident = pruefstand.erzeuge(klassenname)
    pruefstand.antworte("ZeptalObjekt_GibEnumerator", ergebnis={"objekt": ident})
    for funktion, a in antwort.items():
        pruefstand.antworte(funktion, **a)
    return ident, CZeptal.ZeptalObjekt_GibEnumerator(Ref(ident))


class Wrapper(pruefstand.Fall):
    def test_paketklasse_nach_der_praefixtabelle(self):
        faelle = [
            ("Profil::ProfilEnumerator", z.Enumerator),
            ("AnyEnumerator<int>", z.AnyEnumerator),
            ("GeometrieEnumerator", z.GeometrieEnumerator),
            ("FachobjektEnumerator", z.DatenbestandEnumerator),
            ("Profil::ObjektartEnumerator", z.ObjektartEnumerator),
            ("OGRTransformierer", z.ProjTransformierer),
            ("CustomTransformer-3", z.ProjTransformierer),
            ("Datenbestand", z.Datenbestand),
        ]
        for klassenname, klasse in faelle:
            with self.subTest(klassenname):
                ident, w = hole(klassenname)
                self.assertIs(type(w), klasse)
                self.assertEqual((w._ident_, pruefstand.referenzen(ident)), (ident, 1))
                self.assertEqual(CZeptal.ZeptalObjekt_GibKlassenname(w), klassenname)

    def test_keine_paketklasse(self):
        z.Nichtaufrufbar = 5
        try:
            for klassenname in ("PY_Protokollant", "Unbekannt", "Nichtaufrufbar"):
                with self.subTest(klassenname):
                    with self.assertRaises(CZeptal.error) as e:
                        hole(klassenname)
                    # the declared class, not the library's, and the reference given back
                    self.assertEqual(str(e.exception), "CZeptal: Class Enumerator is not python-callable")
                    self.assertEqual(pruefstand.referenzen(pruefstand.aufrufe("ZeptalObjekt_Referenziere")[-1]
                                                           ["argumente"][0]["objekt"]), -1)
        finally:
            del z.Nichtaufrufbar

    def test_paketklasse_die_fehlschlaegt(self):
        def kaputt(ident):
            raise ZeroDivisionError(ident)

        z.Kaputt = kaputt
        try:
            with self.assertRaises(ZeroDivisionError):
                hole("Kaputt")
        finally:
            del z.Kaputt
        ident = pruefstand.aufrufe("ZeptalObjekt_Referenziere")[-1]["argumente"][0]["objekt"]
        self.assertEqual(pruefstand.referenzen(ident), -1)

    def test_eine_klasse_die_den_identifizierer_nimmt_und_scheitert_gibt_die_referenz_einmal_zurueck(self):
        # The instance took the reference over with the identifier before it failed: the half-made
        # instance gives it back when it goes, and the module must not give it back as well, or
        # another holder's reference goes with it.
        class Halb(z.ZeptalObjekt):
            __slots__ = ()

            def __init__(self, ident):
                if pruefstand.referenzen(ident) == 1:  # a new exception object: a holder takes it now
                    pruefstand.referenziere(ident)
                super().__init__(ident)
                raise LookupError(ident)

        def unterbrochen(aufruf):
            # the package's own constructor, interrupted once it has stored the identifier
            code = z.ZeptalObjekt.__init__.__code__

            def spur(rahmen, ereignis, _):
                if rahmen.f_code is not code:
                    return None

                def am_ende(rahmen, ereignis, _):
                    if ereignis == "return":
                        raise KeyboardInterrupt
                    return am_ende
                return am_ende

            sys.settrace(spur)
            try:
                aufruf()
            finally:
                sys.settrace(None)

        class Zurueckgegeben(z.Ausgabe):
            # takes the reference over, then gives it back itself before it fails, as the
            # package's own constructor of an implementation does
            def __init__(self, ident):
                super().__init__(ident)
                self.Befreie()
                raise LookupError(ident)

        z.Halb, z.Zurueckgegeben = Halb, Zurueckgegeben
        self.addCleanup(delattr, z, "Halb")
        self.addCleanup(delattr, z, "Zurueckgegeben")
        ausnahmeklasse = z.ObjektGeloescht
        self.addCleanup(setattr, z, "ObjektGeloescht", ausnahmeklasse)
        ds, e = pruefstand.objekt(), pruefstand.objekt("Eigenschaft")

        def einzeln(klasse):
            ident = pruefstand.erzeuge(klasse)
            pruefstand.antworte("ZeptalObjekt_GibEnumerator", ergebnis={"objekt": ident})
            return [ident], lambda: CZeptal.ZeptalObjekt_GibEnumerator(ds)

        def liste():
            idents = [pruefstand.erzeuge("Halb"), pruefstand.erzeuge("Eigenschaft")]
            pruefstand.antworte("Eigenschaft_GibVerbundeneEigenschaften", ergebnis=[{"objekt": i} for i in idents])
            return idents, lambda: CZeptal.Eigenschaft_GibVerbundeneEigenschaften(e)

        def ausnahmewert():
            z.ObjektGeloescht = Halb
            pruefstand.antworte("ZeptalObjekt_GibDokumentation", ausnahme="ObjektGeloescht")
            # the exception object is made by the call: the identifier the library gives next
            return [pruefstand.erzeuge("Marke") + 1], lambda: CZeptal.ZeptalObjekt_GibDokumentation(ds)

        faelle = [
            ("single result", lambda: einzeln("Halb"), LookupError),
            ("list result", liste, LookupError),
            ("exception value", ausnahmewert, CZeptal.objektgeloescht),
            ("interrupted constructor", lambda: einzeln("Datenbestand"), KeyboardInterrupt),
            ("given back by the class itself", lambda: einzeln("Zurueckgegeben"), LookupError),
        ]
        for name, vorbereitung, fehler in faelle:
            with self.subTest(name):
                idents, aufruf = vorbereitung()
                for ident in idents:
                    if pruefstand.referenzen(ident) == 0:
                        pruefstand.referenziere(ident)  # another holder's one reference
                with self.assertRaises(fehler):
                    unterbrochen(aufruf) if fehler is KeyboardInterrupt else aufruf()
                z.ObjektGeloescht = ausnahmeklasse
                gc.collect()
                self.assertEqual([pruefstand.referenzen(i) for i in idents], [1] * len(idents))
                for ident in idents:
                    CZeptal.Befreie(Ref(ident))

    def test_bibliothek_versagt_beim_bau(self):
        faelle = [
            ("ZeptalObjekt_Referenziere", "CZeptal: Class Enumerator failed to set reference to ZEPTAL-object", 0),
            ("ZeptalObjekt_GibIdentifizierer", "CZeptal: Class Enumerator failed to obtain ZEPTAL-object identifier", -1),
        ]
        for funktion, meldung, referenzen in faelle:
            with self.subTest(funktion):
                with self.assertRaises(CZeptal.error) as e:
                    hole("Datenbestand", **{funktion: {"ausnahme": "ObjektGeloescht"}})
                self.assertEqual(str(e.exception), meldung)
                ident = pruefstand.aufrufe("ZeptalObjekt_Referenziere")[-1]["argumente"][0]["objekt"]
                self.assertEqual(pruefstand.referenzen(ident), referenzen)

    def test_die_suche_scheitert(self):
        ds = pruefstand.objekt()
        pruefstand.antworte("ZeptalObjekt_SucheIdentifizierer", ausnahme="ObjektGeloescht")
        with self.assertRaises(CZeptal.error) as e:
            CZeptal.Datenbestand_IstLeer(ds)
        self.assertEqual(str(e.exception), "CZeptal: Method GibObjektPointer exception while looking up ZEPTAL-object pointer")
        self.assertEqual(flache_aufrufe(), [])

    def test_kein_objekt_gibt_none_ohne_bibliotheksaufruf(self):
        pruefstand.antworte("ZeptalObjekt_GibEnumerator", ergebnis=None)
        self.assertIsNone(CZeptal.ZeptalObjekt_GibEnumerator(pruefstand.objekt()))
        self.assertEqual(pruefstand.aufrufe("ZeptalObjekt_Referenziere", "ZeptalObjekt_GibKlassenname"), [])

    def test_grosse_identifizierer_bleiben_ganz(self):
        for ident in (2 ** 32, 2 ** 32 + 1, 2 ** 63 + 5, 2 ** 64 - 2):
            with self.subTest(ident):
                pruefstand.erzeuge("Datenbestand", ident)
                pruefstand.antworte("ZeptalObjekt_GibEnumerator", ergebnis={"objekt": ident})
                w = CZeptal.ZeptalObjekt_GibEnumerator(Ref(ident))
                self.assertEqual(w._ident_, ident)
                pruefstand.zuruecksetzen()
                CZeptal.Datenbestand_IstLeer(w)
                self.assertEqual(pruefstand.aufrufe("ZeptalObjekt_SucheIdentifizierer")[0]["argumente"], [ident])
                self.assertEqual(flache_aufrufe(), [("Datenbestand_IstLeer", [{"objekt": ident}])])
                del w
                self.assertEqual(pruefstand.referenzen(ident), -1)

    def test_zwei_wrapper_zwei_referenzen(self):
        ident, erster = hole("Datenbestand")
        pruefstand.antworte("ZeptalObjekt_GibEnumerator", ergebnis={"objekt": ident})
        zweiter = CZeptal.ZeptalObjekt_GibEnumerator(Ref(ident))
        self.assertIsNot(erster, zweiter)
        self.assertEqual(pruefstand.referenzen(ident), 2)
        del erster
        gc.collect()
        self.assertEqual(pruefstand.referenzen(ident), 1)
        del zweiter
        self.assertEqual(pruefstand.referenzen(ident), -1)  # the last reference destroys it


class Befreie(pruefstand.Fall):
    def test_gibt_eine_referenz_zurueck(self):
        ident, w = hole("Datenbestand")
        pruefstand.antworte("ZeptalObjekt_GibEnumerator", ergebnis={"objekt": ident})
        noch_einer = CZeptal.ZeptalObjekt_GibEnumerator(Ref(ident))
        self.assertIsNone(CZeptal.Befreie(Ref(ident)))
        self.assertEqual(pruefstand.referenzen(ident), 1)
        noch_einer._ident_ = None  # its reference went above
        del noch_einer, w
        self.assertEqual(pruefstand.referenzen(ident), -1)

    def test_nichts_zu_befreien(self):
        weg = pruefstand.erzeuge("Datenbestand")
        CZeptal.ZeptalObjekt_Vernichte(Ref(weg))
        for argument in (None, Ref(weg), Ref(1)):
            with self.subTest(argument=argument):
                pruefstand.zuruecksetzen()
                self.assertIsNone(CZeptal.Befreie(argument))
                self.assertEqual(pruefstand.aufrufe("ZeptalObjekt_Dereferenziere"), [])

    def test_fehler(self):
        faelle = [((object(),), AttributeError), ((Ref("x"),), TypeError), ((Ref(-1),), OverflowError),
                  ((), TypeError), ((None, None), TypeError)]
        for argumente, fehler in faelle:
            with self.subTest(argumente=argumente):
                with self.assertRaises(fehler):
                    CZeptal.Befreie(*argumente)
        ident, w = hole("Datenbestand")
        pruefstand.antworte("ZeptalObjekt_Dereferenziere", ausnahme="NurLesen")
        with self.assertRaises(CZeptal.nurlesen):
            CZeptal.Befreie(w)

    def test_zwei_faeden_warten_nicht_aufeinander(self):
        # Befreie of a proxy's last reference lets go of its Python object, whose __del__ runs
        # Python code; meanwhile another thread builds wrappers. With the interpreter switching
        # threads as often as it can, any Python code run under the module lock deadlocks the
        # two within moments: in a process of its own, so that a hang fails the test.
        code = """
            import sys, threading, time
            import pruefstand, CZeptal
            sys.setswitchinterval(1e-6)
            ds = pruefstand.objekt()
            halt = threading.Event()

            def baue():
                while not halt.is_set():
                    CZeptal.Datenbestand_GibProfil(ds)

            faden = threading.Thread(target=baue)
            faden.start()
            ende, runden = time.monotonic() + 3, 0
            while time.monotonic() < ende:
                impl = pruefstand.implementierung("Transformierer")
                ident = impl._ident_
                del impl  # the proxy holds the last Python reference
                CZeptal.Befreie(pruefstand.Ref(ident))
                runden += 1
            halt.set()
            faden.join()
            print(runden > 0)
        """
        pfad = [pruefstand.MODUL_DIR, os.path.dirname(os.path.abspath(__file__)), pruefstand.PAKET_DIR]
        try:
            lauf = pruefstand.python_skript(textwrap.dedent(code), pfad, timeout=30)
        except subprocess.TimeoutExpired:
            self.fail("the two threads deadlocked")
        self.assertEqual((lauf.returncode, lauf.stdout.strip()), (0, "True"), lauf.stderr)


if __name__ == "__main__":
    unittest.main()
