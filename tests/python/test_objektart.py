"""Object types: the geometry test chooses its overload by the geometry type, the look-ups need
their version, and a type without relatives gives empty lists."""

import unittest

import pruefstand
from pruefstand import LEER, UNGUELTIG, Member

import CZeptal
import zeptal.zeptal as z


class Objektart(pruefstand.Fall):
    def test_hatgeometrie_waehlt_nach_dem_geometrietyp(self):
        o = pruefstand.objekt("Objektart")
        flaeche = z.eGeoTyp.FLAECHE
        faelle = [
            ((), "Objektart_HatGeometrie_0", []),
            ((None,), "Objektart_HatGeometrie_0", []),
            # no overload takes the flag without the type: it goes with the type
            ((None, True), "Objektart_HatGeometrie_0", []),
            ((flaeche,), "Objektart_HatGeometrie_1", [5]),
            ((flaeche, False), "Objektart_HatGeometrie_2", [5, 0]),
            ((flaeche, None), "Objektart_HatGeometrie_2", [5, 0]),
            ((flaeche, "ja"), "Objektart_HatGeometrie_2", [5, 1]),
        ]
        for argumente, flach, erwartet in faelle:
            with self.subTest(argumente=argumente):
                r = self.assertRuft(CZeptal.Objektart_HatGeometrie, (o,) + argumente, flach,
                                    [{"objekt": o._ident_}] + erwartet, ergebnis=1)
                self.assertIs(r, True)

    def test_abgelehnt_ohne_bibliotheksaufruf(self):
        o, v = pruefstand.objekt("Objektart"), pruefstand.objekt("Version")
        faelle = [
            (CZeptal.Objektart_Gib, ("Strasse", None), LEER),
            (CZeptal.Objektart_GibEnumerator, (None,), LEER),
            (CZeptal.Objektart_HatGeometrie, (o, Member(2 ** 31), True), UNGUELTIG),
            (CZeptal.Objektart_GibTypkennzeichner_Text, (o, None), UNGUELTIG),
            (CZeptal.Objektart_Gib, (None, v), TypeError),
            (CZeptal.Objektart_GibEintrag_int, (o, 2 ** 31), OverflowError),
        ]
        for funktion, argumente, erwartet in faelle:
            with self.subTest(funktion=funktion.__name__, argumente=argumente):
                self.assertAbgelehnt(funktion, argumente, erwartet)

    def test_ohne_verwandte_leere_listen(self):
        o = pruefstand.objekt("Objektart")
        for funktion in (CZeptal.Objektart_GibBasisobjektarten, CZeptal.Objektart_GibUnterobjektarten):
            for antwort in (None, []):
                with self.subTest(funktion=funktion.__name__, antwort=antwort):
                    pruefstand.antworte(funktion.__name__, ergebnis=antwort)
                    self.assertEqual(funktion(o), [])


if __name__ == "__main__":
    unittest.main()
