"""Geometry base, paths and lines: the optional flags, the creators' enums and text, the
components and the forms that the caller chooses."""

import unittest

import pruefstand
from pruefstand import Member, flache_aufrufe

import CZeptal
import zeptal.zeptal as z

UNGUELTIG = "Fehler: Aufzählung hat ungültigen Wert"


def D(r):
    return {"objekt": r._ident_}


class Geometrie(pruefstand.Fall):
    def test_nur_ein_fehlender_schalter_waehlt_die_form_ohne(self):
        g = pruefstand.objekt("GeoLinie")
        for name in ("Geometrie_GibKoordRefSys", "Geometrie_GibHoehensystem", "Geometrie_GibAnzahlKomponenten"):
            funktion = getattr(CZeptal, name)
            for argumente, flach, erwartet in (((), "_0", []), ((None,), "_1", [0]), ((0,), "_1", [0]),
                                               (([],), "_1", [0]), ((True,), "_1", [1])):
                with self.subTest(name=name, argumente=argumente):
                    pruefstand.zuruecksetzen()
                    funktion(g, *argumente)
                    self.assertEqual(flache_aufrufe(), [(name + flach, [D(g)] + erwartet)])

    def test_erzeugen_mit_ungueltigem_enum_ruft_nichts(self):
        typ, sys = z.eGeoTyp.LINIE, z.eKoordRefSys.ETRS89_UTM32
        falsch = Member(2147483647)
        faelle = [
            (CZeptal.Geometrie_Erzeuge_1, (typ, sys, "LINESTRING(0 0,1 1)", falsch)),  # after the text was made
            (CZeptal.Geometrie_Erzeuge_3, (typ, sys, sys, "LINESTRING(0 0,1 1)", None)),
            (CZeptal.Geometrie_Erzeuge_0, (falsch, sys, "POINT(0 0)")),
            (CZeptal.Geometrie_Erzeuge_2, (typ, sys, object(), "POINT(0 0)")),
        ]
        for funktion, argumente in faelle:
            with self.subTest(funktion=funktion.__name__, argumente=argumente):
                pruefstand.zuruecksetzen()
                with self.assertRaises(CZeptal.error) as fehler:
                    funktion(*argumente)
                self.assertEqual(str(fehler.exception), UNGUELTIG)
                self.assertEqual(flache_aufrufe(), [])
        pruefstand.zuruecksetzen()
        self.assertIsInstance(CZeptal.Geometrie_Erzeuge_3(typ, sys, z.eKoordRefSys.DHHN2016, "Straße", z.eLinientyp.BOGEN),
                              z.Geometrie)
        self.assertEqual(flache_aufrufe(), [("Geometrie_Erzeuge_3", [2, 25832, 7837, "Straße", 1])])

    def test_komponenten_in_ihren_eigenen_klassen(self):
        g = pruefstand.objekt("Geometrie")
        pruefstand.antworte("Geometrie_GibKomponenten", ergebnis=[])
        self.assertEqual(CZeptal.Geometrie_GibKomponenten(g), [])
        pruefstand.antworte("Geometrie_GibKomponenten", ergebnis=[{"neu": "GeoPunkt"}, {"neu": "GeoLinie"}])
        self.assertEqual([type(k) for k in CZeptal.Geometrie_GibKomponenten(g)], [z.GeoPunkt, z.GeoLinie])
        pruefstand.antworte("Geometrie_GibKomponenten", ausnahme="ObjektGeloescht")
        with self.assertRaises(CZeptal.objektgeloescht):
            CZeptal.Geometrie_GibKomponenten(g)

    def test_hoehenwert_in_einfacher_genauigkeit(self):
        g = pruefstand.objekt("GeoPunkt")
        CZeptal.Geometrie_SetzeHoehenwert(g, 0.1)
        self.assertEqual(flache_aufrufe(), [("Geometrie_SetzeHoehenwert", [D(g), 0.10000000149011612])])


class Linie(pruefstand.Fall):
    def test_die_gewaehlte_form_gilt(self):
        # a point handed to the variant-value form is not redirected to the point form
        linie, punkt = pruefstand.objekt("GeoLinie"), pruefstand.objekt("GeoPunkt")
        faelle = [
            (CZeptal.GeoLinie_Erzeuge_2, (punkt,), [D(punkt)]),
            (CZeptal.GeoLinie_Setze_1, (linie, punkt), [D(linie), D(punkt)]),
            (CZeptal.GeoLinie_FuegeHinzu_1, (linie, punkt), [D(linie), D(punkt)]),
        ]
        for funktion, argumente, erwartet in faelle:
            with self.subTest(funktion.__name__):
                pruefstand.zuruecksetzen()
                funktion(*argumente)
                self.assertEqual(flache_aufrufe(), [(funktion.__name__, erwartet)])
        for funktion, argumente in ((CZeptal.GeoLinie_Erzeuge_1, (None,)), (CZeptal.GeoLinie_Setze_0, (linie, None))):
            with self.subTest(funktion.__name__):
                pruefstand.zuruecksetzen()
                with self.assertRaises(CZeptal.error):
                    funktion(*argumente)
                self.assertEqual(flache_aufrufe(), [])


if __name__ == "__main__":
    unittest.main()
