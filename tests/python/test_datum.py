"""Dates: the other date as an argument, the creators' arguments and today's date."""

import unittest

import pruefstand
from pruefstand import flache_aufrufe

import CZeptal
import zeptal.zeptal as z


class Datum(pruefstand.Fall):
    def test_ohne_anderes_datum_wird_nichts_gerufen(self):
        d = pruefstand.objekt("Datum")
        for funktion in (CZeptal.Datum_IstGleich, CZeptal.Datum_IstGroesser, CZeptal.Datum_IstKleiner, CZeptal.Datum_Minus):
            with self.subTest(funktion.__name__):
                pruefstand.zuruecksetzen()
                with self.assertRaises(CZeptal.error) as e:
                    funktion(d, None)
                self.assertEqual(str(e.exception), "Empty parameter is not allowed")
                self.assertEqual(flache_aufrufe(), [])

    def test_erzeugen(self):
        self.assertIsInstance(CZeptal.Datum_Erzeuge_1(2024, 2, 29, 23, 59, 58, 999), z.Datum)
        self.assertEqual(flache_aufrufe(), [("Datum_Erzeuge_1", [2024, 2, 29, 23, 59, 58, 999])])
        pruefstand.zuruecksetzen()
        for funktion, argumente in ((CZeptal.Datum_Erzeuge_1, (2024, 2, 29, 23, 59, 58)), (CZeptal.Datum_Heute, (0,)),
                                    (CZeptal.Datum_Erzeuge_0, (2024, 2, 29.5))):
            with self.subTest(funktion=funktion.__name__, argumente=argumente):
                with self.assertRaises(TypeError):
                    funktion(*argumente)
        self.assertEqual(flache_aufrufe(), [])
        pruefstand.antworte("Datum_Heute", ausnahme="DatumUngueltig")
        with self.assertRaises(CZeptal.datumungueltig):
            CZeptal.Datum_Heute()


if __name__ == "__main__":
    unittest.main()
