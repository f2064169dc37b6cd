"""The interface protocol: proxies made through their factories, the bridges registered for the
first interface of the binding order, the Python object bound, and the package base classes
that run it."""

import sys
import unittest

import pruefstand
from pruefstand import Ref

import CZeptal
import zeptal.zeptal as z

# The interfaces and how many bridges a proxy of each gets.
SCHNITTSTELLEN = [
    ("Abbruchsignal", 1), ("Ausgabe", 5), ("AusgabeKonverter", 12), ("Eingabe", 8),
    ("EingabeKonverter", 11), ("Fortschrittswaechter", 1), ("Protokollant", 1),
    ("Transformierer", 2), ("ObjektWandler", 1), ("Transkodierer", 3), ("Verarbeiter", 2),
]

NICHT_GEFUNDEN = "CZeptal interface object pointer not found"


class Aufzeichner:
    """A Python object for a proxy made by hand: records the calls it gets."""

    def __init__(self, ident):
        self._ident_ = ident
        self.aufrufe = []

    def __getattr__(self, name):
        if name.startswith("_"):
            raise AttributeError(name)
        return lambda *argumente: self.aufrufe.append((name, argumente))


def proxy(name):
    """A proxy made and bound by hand, and its Python object."""
    ident = CZeptal.InitInterface(name)
    objekt = Aufzeichner(ident)
    CZeptal.FinishInterface(objekt)
    return ident, objekt


class Protokoll(pruefstand.Fall):
    def test_jede_schnittstelle_bekommt_ihre_bruecken(self):
        for name, slots in SCHNITTSTELLEN:
            with self.subTest(name):
                impl = pruefstand.implementierung(name)
                ident = impl._ident_
                self.assertEqual(CZeptal.ZeptalObjekt_GibKlassenname(impl), "PY_" + name)
                self.assertEqual(pruefstand.referenzen(ident), 1)
                for slot in (0, slots + 1):
                    self.assertEqual(pruefstand.rueckruf(ident, slot, "X"), ({"fehler": "no such slot"}, None))
                antwort, _ = pruefstand.rueckruf(ident, slots, "X", *range(5))
                self.assertIn("arguments", antwort["fehler"])  # the slot exists; no bridge takes five
                zaehler = sys.getrefcount(impl)
                impl.Befreie()
                self.assertEqual(pruefstand.referenzen(ident), -1)  # the proxy went, and let go of impl
                self.assertEqual(sys.getrefcount(impl), zaehler - 1)

    def test_jeder_aufruf_ruft_die_fabrik_neu(self):
        erster, zweiter = CZeptal.InitInterface("Protokollant"), CZeptal.InitInterface("Protokollant")
        self.assertNotEqual(erster, zweiter)
        for ident in (erster, zweiter):
            self.assertEqual(pruefstand.referenzen(ident), 1)
            self.assertEqual(pruefstand.rueckruf(ident, 1, "Melde", 1, "x", 0), ({"fehler": "no Python object bound"}, None))
            CZeptal.Befreie(Ref(ident))
        self.assertEqual([e["funktion"] for e in pruefstand.protokoll()[:2]],
                         ["ZeptalObjekt_GibIdentifizierer", "ZeptalObjekt_Referenziere"])

    def test_doppelte_schnittstelle_bekommt_nur_die_erste(self):
        ident, objekt = proxy("TestDoppel")
        # slot 5 of Ausgabe sets the encoding; Eingabe's slot 5 would ask for a bool
        self.assertEqual(pruefstand.rueckruf(ident, 5, "SetzeKodierung", 4), ({"ergebnis": None}, None))
        self.assertEqual(objekt.aufrufe, [("SetzeKodierung", (z.eKodierung.UTF_8,))])
        self.assertEqual(pruefstand.rueckruf(ident, 6, "X"), ({"fehler": "no such slot"}, None))
        CZeptal.Ausgabe_Oeffne(objekt)
        self.assertEqual(objekt.aufrufe[-1], ("Oeffne", ()))
        with self.assertRaises(CZeptal.nichtimplementiert):
            CZeptal.Eingabe_Oeffne(objekt)
        CZeptal.Befreie(objekt)

    def test_fabrik_ohne_schnittstelle_und_ohne_objekt(self):
        ident = CZeptal.InitInterface("TestOhne")
        self.assertEqual(pruefstand.referenzen(ident), 1)
        CZeptal.FinishInterface(Aufzeichner(ident))  # still a proxy that can hold an object
        self.assertEqual(pruefstand.rueckruf(ident, 1, "X"), ({"fehler": "the proxy has no bridges"}, None))
        CZeptal.Befreie(Ref(ident))
        pruefstand.zuruecksetzen()
        with self.assertRaises(CZeptal.error) as e:
            CZeptal.InitInterface("TestNull")
        self.assertEqual(str(e.exception), 'Erzeuge-Funktion für Interfaceklasse "TestNull" lieferte kein Objekt.')
        self.assertEqual(pruefstand.protokoll(), [])

    def test_name_ohne_fabrik(self):
        faelle = [
            (("ausgabe",), CZeptal.error, 'Erzeuge-Funktion für Interfaceklasse "ausgabe" nicht gefunden.'),
            (("Straße",), CZeptal.error, 'Erzeuge-Funktion für Interfaceklasse "Straße" nicht gefunden.'),
            (("Aus\0gabe",), ValueError, None),
            ((b"Ausgabe",), TypeError, None),
            ((), TypeError, None),
        ]
        for argumente, fehler, meldung in faelle:
            with self.subTest(argumente=argumente):
                with self.assertRaises(fehler) as e:
                    CZeptal.InitInterface(*argumente)
                if meldung:
                    self.assertEqual(str(e.exception), meldung)
                self.assertEqual(pruefstand.protokoll(), [])

    def test_bibliothek_versagt_beim_anlegen(self):
        for funktion in ("ZeptalObjekt_GibIdentifizierer", "ZeptalObjekt_Referenziere"):
            with self.subTest(funktion):
                pruefstand.zuruecksetzen()
                pruefstand.antworte(funktion, ausnahme="ObjektGeloescht")
                with self.assertRaises(CZeptal.objektgeloescht) as e:
                    CZeptal.InitInterface("Ausgabe")
                CZeptal.Befreie(e.exception.args[0])
                # the new proxy, which nothing can name, does not stay behind
                proxy = pruefstand.aufrufe("ZeptalObjekt_GibIdentifizierer")[0]["argumente"][0]["objekt"]
                self.assertEqual(pruefstand.referenzen(proxy), -1)

    def test_finish_ohne_proxy(self):
        weg = pruefstand.erzeuge("Datenbestand")
        CZeptal.ZeptalObjekt_Vernichte(Ref(weg))
        for objekt in (None, object(), Ref("x"), Ref(weg), pruefstand.objekt("Datenbestand"), pruefstand.objekt("PY_Ausgabe")):
            with self.subTest(objekt=objekt):
                pruefstand.zuruecksetzen()
                with self.assertRaises(CZeptal.error) as e:
                    CZeptal.FinishInterface(objekt)
                self.assertEqual(str(e.exception), NICHT_GEFUNDEN)
                self.assertEqual(pruefstand.aufrufe("ZeptalObjekt_Referenziere"), [])

    def test_proxy_kommt_als_sein_python_objekt_zurueck(self):
        ident = CZeptal.InitInterface("Verarbeiter")
        self.assertIsNone(pruefstand.wrapper(ident))  # not yet bound: None, the reference given back
        self.assertEqual(pruefstand.referenzen(ident), 1)
        objekt = Aufzeichner(ident)
        vorher = sys.getrefcount(objekt)
        CZeptal.FinishInterface(objekt)
        self.assertEqual(sys.getrefcount(objekt), vorher + 1)
        self.assertIs(pruefstand.wrapper(ident), objekt)
        self.assertEqual(pruefstand.referenzen(ident), 2)  # each hand-back takes one, as every wrapper
        # Bound again: the proxy lets go of the object it held.
        zweites = Aufzeichner(ident)
        CZeptal.FinishInterface(zweites)
        self.assertEqual(sys.getrefcount(objekt), vorher)
        self.assertIs(pruefstand.wrapper(ident), zweites)
        for _ in range(3):
            CZeptal.Befreie(Ref(ident))
        self.assertEqual(pruefstand.referenzen(ident), -1)


class Basisklassen(pruefstand.Fall):
    def test_eine_python_klasse_implementiert_eine_schnittstelle(self):
        class Zaehler(z.Abbruchsignal):
            def __init__(self):
                super().__init__()
                self.gefragt = 0

            def Empfange(self):
                self.gefragt += 1
                return self.gefragt > 1

        zaehler = Zaehler()
        self.assertIsInstance(zaehler, z.Abbruchsignal)
        self.assertEqual([CZeptal.Abbruchsignal_Empfange(zaehler) for _ in range(2)], [False, True])
        ident = zaehler._ident_
        zaehler.Befreie()
        self.assertIsNone(zaehler._ident_)
        zaehler.Befreie()  # once is enough
        self.assertEqual(pruefstand.referenzen(ident), -1)

    def test_misslungenes_binden_gibt_den_proxy_zurueck(self):
        pruefstand.antworte("ZeptalObjekt_SucheIdentifizierer", ergebnis=None)
        with self.assertRaises(CZeptal.error) as e:
            pruefstand.implementierung("Protokollant")
        self.assertEqual(str(e.exception), NICHT_GEFUNDEN)
        ident = pruefstand.aufrufe("ZeptalObjekt_GibIdentifizierer")[0]["argumente"][0]["objekt"]
        self.assertEqual(pruefstand.referenzen(ident), -1)

    def test_mit_identifizierer_ein_wrapper(self):
        ident = pruefstand.erzeuge("Eingabe")
        pruefstand.antworte("DateiEingabe_Erzeuge", ergebnis={"objekt": ident})
        eingabe = CZeptal.DateiEingabe_Erzeuge("x")
        self.assertIs(type(eingabe), z.Eingabe)
        self.assertEqual((eingabe._ident_, pruefstand.referenzen(ident)), (ident, 1))
        del eingabe
        self.assertEqual(pruefstand.referenzen(ident), -1)


if __name__ == "__main__":
    unittest.main()
