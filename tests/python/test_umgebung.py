"""The global environment: class-level settings and the registration and use of services."""

import unittest

import pruefstand
from pruefstand import Member, flache_aufrufe

import CZeptal
import zeptal.zeptal as z

UNGUELTIG = "Fehler: Aufzählung hat ungültigen Wert"


class Einstellungen(pruefstand.Fall):
    def test_float_geht_beide_wege_durch_einfache_genauigkeit(self):
        CZeptal.Umgebung_SetzeEinstellung_float(z.eEinstellung.GENAUIGKEIT, 0.1)
        self.assertEqual(flache_aufrufe(), [("Umgebung_SetzeEinstellung_float", [4, 0.10000000149011612])])
        pruefstand.antworte("Umgebung_GibEinstellung_float", ergebnis=0.1)
        self.assertEqual(CZeptal.Umgebung_GibEinstellung_float(z.eEinstellung.GENAUIGKEIT), 0.10000000149011612)

    def test_schalter_nehmen_den_wahrheitswert(self):
        for wert, byte in ((None, 0), (0, 0), ([], 0), ("x", 1), (True, 1)):
            with self.subTest(wert=wert):
                pruefstand.zuruecksetzen()
                CZeptal.Umgebung_SetzeNebenlaeufigkeit(wert)
                self.assertEqual(flache_aufrufe(), [("Umgebung_SetzeNebenlaeufigkeit", [byte])])
        with self.assertRaises(TypeError):
            CZeptal.Umgebung_SetzeNebenlaeufigkeit()

    def test_abgelehnte_argumente_erreichen_die_bibliothek_nicht(self):
        faelle = [
            (CZeptal.Umgebung_SetzeFbVerzeichnis, (None,), TypeError),
            (CZeptal.Umgebung_SetzeEinstellung_Text, (z.eEinstellung.SPRACHE, None), TypeError),
            (CZeptal.Umgebung_SetzeEinstellung_Text, (None, "de"), CZeptal.error),
            (CZeptal.Umgebung_GibTextZuWert, (Member(2147483647), 1), CZeptal.error),
            (CZeptal.Umgebung_GibLaengengenauigkeit, (object(),), CZeptal.error),
        ]
        for funktion, argumente, fehler in faelle:
            with self.subTest(funktion=funktion.__name__, argumente=argumente):
                pruefstand.zuruecksetzen()
                with self.assertRaises(fehler):
                    funktion(*argumente)
                self.assertEqual(flache_aufrufe(), [])

    def test_ohne_argumente(self):
        pruefstand.antworte("Umgebung_GibZEPTALReleaseVersion", ergebnis="2.0.1")
        self.assertEqual(CZeptal.Umgebung_GibZEPTALReleaseVersion(), "2.0.1")
        pruefstand.antworte("Umgebung_GibGeometrieformat", ergebnis=1)
        self.assertIs(CZeptal.Umgebung_GibGeometrieformat(), z.eGeoFormat.WKT)
        with self.assertRaises(TypeError):
            CZeptal.Umgebung_SchreibeSpeicherverbrauch(None)


class Dienste(pruefstand.Fall):
    def test_registrieren_mit_none(self):
        protokollant = pruefstand.objekt("Protokollant")
        pruefstand.antworte("Umgebung_Registriere_0", ergebnis=None)
        self.assertIsNone(CZeptal.Umgebung_Registriere_0(None))
        pruefstand.antworte("Umgebung_Registriere_0", ergebnis={"objekt": protokollant._ident_})
        alt = CZeptal.Umgebung_Registriere_0(None)
        self.assertIs(type(alt), z.Protokollant)
        self.assertEqual(flache_aufrufe(), [("Umgebung_Registriere_0", [None])] * 2)

    def test_registrierregel(self):
        objektart, wandler = pruefstand.objekt("Objektart"), pruefstand.objekt("ObjektWandler")
        protokollant = pruefstand.objekt("Protokollant")
        weg = pruefstand.objekt("Protokollant")
        CZeptal.ZeptalObjekt_Vernichte(weg)
        faelle = [
            (CZeptal.Umgebung_Registriere_5, (None, wandler), [("Umgebung_Registriere_5", [None, {"objekt": wandler._ident_}])]),
            (CZeptal.Umgebung_Registriere_5, (objektart, None), "Empty parameter is not allowed"),
            (CZeptal.Umgebung_Registriere_1, (None, z.eProtokollTyp.DATEI), [("Umgebung_Registriere_1", [None, 1])]),
            (CZeptal.Umgebung_Registriere_1, (protokollant, None), UNGUELTIG),
            (CZeptal.Umgebung_Registriere_0, (weg,), "CZeptal: Method GibObjektPointer failed to obtain ZEPTAL-object pointer"),
            (CZeptal.Umgebung_Transformiere, (None, z.eKoordRefSys.WGS84), "Empty parameter is not allowed"),
            (CZeptal.Umgebung_Transkodiere, ("Text", z.eKodierung.UTF_8, None), UNGUELTIG),
            (CZeptal.Umgebung_Melde, (1, "Text", z.eMeldTyp.INFO, Member("?")), UNGUELTIG),
        ]
        for funktion, argumente, erwartet in faelle:
            with self.subTest(funktion=funktion.__name__, argumente=argumente):
                pruefstand.zuruecksetzen()
                if isinstance(erwartet, str):
                    with self.assertRaises(CZeptal.error) as e:
                        funktion(*argumente)
                    self.assertEqual(str(e.exception), erwartet)
                    self.assertEqual(flache_aufrufe(), [])
                else:
                    funktion(*argumente)
                    self.assertEqual(flache_aufrufe(), erwartet)

    def test_transkodiere_gibt_str(self):
        pruefstand.antworte("Umgebung_Transkodiere", ergebnis="Stra\u00dfe")
        wert = CZeptal.Umgebung_Transkodiere("Straße", z.eKodierung.ISO_8859_1, z.eKodierung.UTF_8)
        self.assertEqual(wert, "Straße")
        self.assertEqual(flache_aufrufe(), [("Umgebung_Transkodiere", ["Straße", 1, 4])])


if __name__ == "__main__":
    unittest.main()
