"""Coordinates: X and Y in double, Z in single precision, the reference systems in order and
the text forms."""

import unittest

import pruefstand
from pruefstand import UNGUELTIG, Member, flache_aufrufe

import CZeptal
import zeptal.zeptal as z

EINFACH_01 = 0.10000000149011612  # 0.1 through single precision


class Koordinate(pruefstand.Fall):
    def test_genauigkeit_in_beide_richtungen(self):
        k = pruefstand.objekt("Koordinate")
        for funktion, wert, erwartet in ((CZeptal.Koordinate_X_1, 0.1, 0.1), (CZeptal.Koordinate_Y_1, 7, 7.0),
                                         (CZeptal.Koordinate_Z_1, 0.1, EINFACH_01), (CZeptal.Koordinate_Z_1, 3, 3.0)):
            with self.subTest(funktion=funktion.__name__, wert=wert):
                self.assertRuft(funktion, (k, wert), funktion.__name__, [{"objekt": k._ident_}, erwartet])
        for funktion, erwartet in ((CZeptal.Koordinate_X_0, 0.1), (CZeptal.Koordinate_Z_0, EINFACH_01)):
            with self.subTest(funktion.__name__):
                self.assertEqual(self.assertRuft(funktion, (k,), funktion.__name__, [{"objekt": k._ident_}], ergebnis=0.1),
                                 erwartet)
        self.assertRuft(CZeptal.Koordinate_Erzeuge_1, (0.1, 2, 0.1), "Koordinate_Erzeuge_1", [0.1, 2.0, EINFACH_01])

    def test_bezugssysteme_in_der_gegebenen_reihenfolge(self):
        utm, dhhn = z.eKoordRefSys.ETRS89_UTM32, Member(7837)
        pruefstand.zuruecksetzen()
        CZeptal.Koordinate_Erzeuge_4(1, 2, dhhn, utm)
        CZeptal.Koordinate_Erzeuge_5(1, 2, 3, utm, dhhn)
        self.assertEqual(flache_aufrufe(), [("Koordinate_Erzeuge_4", [1.0, 2.0, 7837, utm.value]),
                                            ("Koordinate_Erzeuge_5", [1.0, 2.0, 3.0, utm.value, 7837])])
        self.assertAbgelehnt(CZeptal.Koordinate_Erzeuge_5, (1, 2, 3, utm, Member("x")), UNGUELTIG)

    def test_textformen(self):
        k = pruefstand.objekt("Koordinate")
        for funktion, antwort, erwartet in ((CZeptal.Koordinate_GibWKB, "0101000000", "0101000000"),
                                            (CZeptal.Koordinate_GibWKB, None, ""), (CZeptal.Koordinate_GibWKT, None, "")):
            with self.subTest(funktion=funktion.__name__, antwort=antwort):
                pruefstand.antworte(funktion.__name__, ergebnis=antwort)
                wert = funktion(k)
                self.assertIs(type(wert), str)
                self.assertEqual(wert, erwartet)


if __name__ == "__main__":
    unittest.main()
