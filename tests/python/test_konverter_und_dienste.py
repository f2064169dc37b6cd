"""The XML input converter, database import and export, the SQL converters' services and the
communication channel: overload choices and the order in which arguments are converted."""

import unittest

import pruefstand
from pruefstand import Listenelement, flache_aufrufe

import CZeptal
import zeptal.zeptal as z

LEER = "Empty parameter is not allowed"


def D(r):
    return {"objekt": r._ident_}


class Konverter(pruefstand.Fall):
    def test_lade_waehlt_nach_dem_ersten_fehlenden_filter(self):
        k = pruefstand.objekt("XMLEingabeKonverter")
        f, g = pruefstand.objekt("Objektartfilter"), pruefstand.objekt("Objektartfilter")
        faelle = [
            ((k,), "XMLEingabeKonverter_Lade_0", [D(k)]),
            ((k, f), "XMLEingabeKonverter_Lade_1", [D(k), D(f)]),
            ((k, f, None), "XMLEingabeKonverter_Lade_1", [D(k), D(f)]),
            ((k, f, g), "XMLEingabeKonverter_Lade_2", [D(k), D(f), D(g)]),
            ((k, None, g), "XMLEingabeKonverter_Lade_0", [D(k)]),  # g is resolved, then not passed
        ]
        for argumente, flach, erwartet in faelle:
            with self.subTest(argumente=argumente):
                pruefstand.zuruecksetzen()
                self.assertIsInstance(CZeptal.XMLEingabeKonverter_Lade(*argumente), z.Datenbestand)
                self.assertEqual(flache_aufrufe(), [(flach, erwartet)])
                gesucht = [e["argumente"] for e in pruefstand.aufrufe("ZeptalObjekt_SucheIdentifizierer")]
                self.assertEqual([g._ident_] in gesucht, g in argumente)  # a given filter is always resolved
        weg = pruefstand.objekt("Objektartfilter")
        CZeptal.ZeptalObjekt_Vernichte(weg)
        pruefstand.zuruecksetzen()
        with self.assertRaises(CZeptal.error):
            CZeptal.XMLEingabeKonverter_Lade(k, None, weg)
        self.assertEqual(flache_aufrufe(), [])

    def test_export_und_import(self):
        ds, e = pruefstand.objekt(), pruefstand.objekt("DBExporteur")
        i, a = pruefstand.objekt("DBImporteur"), pruefstand.objekt("AnyType")
        o = Listenelement(pruefstand.erzeuge("Objektart"), "Objektart")
        faelle = [
            (CZeptal.DBExporteur_GibEnumerator, (e,), "DBExporteur_GibEnumerator_0", [D(e)]),
            (CZeptal.DBExporteur_GibEnumerator, (e, None), "DBExporteur_GibEnumerator_0", [D(e)]),
            (CZeptal.DBExporteur_GibEnumerator, (e, []), "DBExporteur_GibEnumerator_1", [D(e), None]),
            (CZeptal.DBExporteur_GibEnumerator, (e, [o]), "DBExporteur_GibEnumerator_1", [D(e), [D(o)]]),
            (CZeptal.DBExporteur_Erzeuge, (ds, None), "DBExporteur_Erzeuge_1", [D(ds), 0]),
            (CZeptal.DBImporteur_Uebernimm, (i, "ä", a, "b", "c", a, True, 0), "DBImporteur_Uebernimm",
             [D(i), "ä", D(a), "b", "c", D(a), 1, 0]),
        ]
        for funktion, argumente, flach, erwartet in faelle:
            with self.subTest(funktion=funktion.__name__, argumente=argumente):
                pruefstand.zuruecksetzen()
                funktion(*argumente)
                self.assertEqual(flache_aufrufe(), [(flach, erwartet)])
        for funktion, argumente in ((CZeptal.DBExporteur_Erzeuge, (None,)),
                                    (CZeptal.DBImporteur_Verknuepfe, (i, "1", a, "2", "3", "4", None, "5", True)),
                                    (CZeptal.SQLAusgabeKonverter_SetzeAbbruchsignal, (pruefstand.objekt("SQLAusgabeKonverter"), None))):
            with self.subTest(funktion=funktion.__name__):
                pruefstand.zuruecksetzen()
                with self.assertRaises(CZeptal.error) as fehler:
                    funktion(*argumente)
                self.assertEqual(str(fehler.exception), LEER)
                self.assertEqual(flache_aufrufe(), [])

    def test_exportenumerator_laeuft(self):
        fachobjekt = pruefstand.erzeuge("Fachobjekt")
        pruefstand.antworte("DBExporteur_GibEnumerator_0", ergebnis={"neu": "ExportEnumerator", "elemente": [{"objekt": fachobjekt}]})
        e = CZeptal.DBExporteur_GibEnumerator(pruefstand.objekt("DBExporteur"))
        self.assertIs(type(e), z.ExportEnumerator)
        self.assertEqual(CZeptal.ExportEnumerator_GibObjekt_Fachobjekt(e)._ident_, fachobjekt)
        CZeptal.ExportEnumerator_Weiter(e)
        self.assertTrue(CZeptal.ExportEnumerator_IstBeendet(e))


class Kommunikationskanal(pruefstand.Fall):
    def test_erzeuge_und_parameter(self):
        faelle = [((), "Kommunikationskanal_Erzeuge_0", []), (("",), "Kommunikationskanal_Erzeuge_1", [""]),
                  (("Kanal-ä",), "Kommunikationskanal_Erzeuge_1", ["Kanal-ä"])]
        for argumente, flach, erwartet in faelle:
            with self.subTest(argumente=argumente):
                pruefstand.zuruecksetzen()
                CZeptal.Kommunikationskanal_Erzeuge(*argumente)
                self.assertEqual(flache_aufrufe(), [(flach, erwartet)])
        with self.assertRaises(TypeError):
            CZeptal.Kommunikationskanal_Erzeuge(None)
        with self.assertRaises(CZeptal.error) as fehler:
            CZeptal.Kommunikationskanal_Registriere(None)
        self.assertEqual(str(fehler.exception), LEER)

    def test_kennung_ohne_vorzeichen(self):
        k = pruefstand.objekt("Kommunikationskanal")
        for kennung in (2 ** 31, 2 ** 63, 2 ** 64 - 1):
            pruefstand.antworte("Kommunikationskanal_GibKennung", ergebnis=kennung)
            self.assertEqual(CZeptal.Kommunikationskanal_GibKennung(k), kennung)


if __name__ == "__main__":
    unittest.main()
