"""Library exceptions become the mapped module exception, raised with a wrapper of the library's
exception object; the exception object's operations read it."""

import unittest

import pruefstand
from test_modul import TYPEN

import CZeptal
import zeptal.zeptal as z


def wirf(**antwort):
    """Makes the next ZeptalObjekt_GibDokumentation fail as scripted; the raised exception."""
    ds = pruefstand.objekt()
    pruefstand.antworte("ZeptalObjekt_GibDokumentation", **antwort)
    try:
        CZeptal.ZeptalObjekt_GibDokumentation(ds)
    except Exception as e:  # noqa: BLE001
        return e
    raise AssertionError("nothing raised")


class Uebersetzung(pruefstand.Fall):
    def test_die_36_klassen(self):
        for attribut, klasse in TYPEN[2:]:
            with self.subTest(klasse):
                e = wirf(ausnahme=klasse)
                self.assertIs(type(e), getattr(CZeptal, attribut))
                self.assertIsInstance(e, CZeptal.ausnahme)
                (wert,) = e.args
                self.assertIs(type(wert), getattr(z, klasse))
                self.assertEqual(pruefstand.referenzen(wert._ident_), 1)
                del e, wert

    def test_nicht_abgebildet(self):
        for klasse in ("Ausnahme", "FehlerBewegen", "Unbekannt"):
            with self.subTest(klasse):
                e = wirf(ausnahme=klasse)
                self.assertIs(type(e), CZeptal.error)
                self.assertEqual(str(e), 'Fehler in der Zeptal-Ausnahmebehandlung, Ausnahmetyp "zeptal.%s" nicht gefunden.' % klasse)

    def test_klassenname_nicht_lesbar(self):
        pruefstand.antworte("ZeptalObjekt_GibKlassenname", ergebnis=None)
        e = wirf(ausnahme="ObjektGeloescht")
        self.assertIs(type(e), CZeptal.error)
        self.assertEqual(str(e), "Fehler in der Zeptal-Ausnahmebehandlung, Klassenname nicht gefunden.")

    def test_ein_ausnahmeobjekt_ohne_wert_geht(self):
        # An exception raised without a wrapper of the library's exception object lets that
        # object go as a wrapper made and dropped would have.
        def kaputt(ident):
            raise ZeroDivisionError(ident)

        ausnahmeklasse = z.ObjektGeloescht
        self.addCleanup(setattr, z, "ObjektGeloescht", ausnahmeklasse)
        faelle = [
            ("Unbekannt", {}, None),
            ("Ausnahme", {}, None),
            ("ObjektGeloescht", {"ZeptalObjekt_GibKlassenname": None}, None),
            ("ObjektGeloescht", {}, kaputt),
        ]
        for klasse, antworten, paketklasse in faelle:
            with self.subTest(klasse=klasse, antworten=antworten):
                for funktion, ergebnis in antworten.items():
                    pruefstand.antworte(funktion, ergebnis=ergebnis)
                z.ObjektGeloescht = paketklasse or ausnahmeklasse
                ausnahme = pruefstand.erzeuge("Marke") + 2  # made by the call, after its instance
                wirf(ausnahme=klasse)
                self.assertEqual(pruefstand.erzeuge("Marke"), ausnahme + 1)  # the exception object was made
                self.assertEqual(pruefstand.referenzen(ausnahme), -1)

    def test_ohne_wert_wenn_der_wrapper_nicht_entsteht(self):
        pruefstand.antworte("ZeptalObjekt_Referenziere", ausnahme="NurLesen")
        e = wirf(ausnahme="DatumUngueltig")
        self.assertIs(type(e), CZeptal.datumungueltig)
        self.assertEqual(e.args, ())

    def test_der_wert_gibt_auskunft(self):
        betroffen = pruefstand.erzeuge("Fachobjekt")
        e = wirf(ausnahme="ObjektGeloescht", code=3, schwere=2, text="Objekt gelöscht", objekt={"objekt": betroffen})
        wert = e.args[0]
        self.assertEqual(CZeptal.Ausnahme_GibMeldungstext(wert), "Objekt gelöscht")
        self.assertIs(CZeptal.Ausnahme_GibSchwere(wert), z.eMeldTyp.FEHLER)
        self.assertIs(CZeptal.Ausnahme_GibCode(wert), z.eAusnTyp.MODELL)
        objekt = CZeptal.Ausnahme_GibObjekt(wert)
        self.assertIs(type(objekt), z.Fachobjekt)
        self.assertEqual(objekt._ident_, betroffen)
        with self.assertRaises(CZeptal.error):
            CZeptal.Ausnahme_SchreibeReport(wert, None)


class NachDemFinalisierer(unittest.TestCase):
    def test_jede_ausnahme_nimmt_den_letzten_weg(self):
        from test_modul import skript

        r = skript("""
            import CZeptal, pruefstand
            pruefstand.rufe_finalisierer()
            pruefstand.antworte("ZeptalObjekt_GibDokumentation", ausnahme="ObjektGeloescht")
            try:
                CZeptal.ZeptalObjekt_GibDokumentation(pruefstand.objekt())
            except Exception as e:
                print(type(e).__name__, e)
        """)
        self.assertEqual(r.stdout.strip(),
                         'RuntimeError Fehler in der Zeptal-Ausnahmebehandlung, Ausnahmetyp "zeptal.ObjektGeloescht" nicht gefunden.',
                         r.stderr)


if __name__ == "__main__":
    unittest.main()
