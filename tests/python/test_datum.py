"""Dates: the other date as an argument, the creators' arguments and today's date."""

import unittest

import pruefstand
from pruefstand import LEER

import CZeptal
import zeptal.zeptal as z


class Datum(pruefstand.Fall):
    def test_abgelehnte_aufrufe(self):
        d = pruefstand.objekt("Datum")
        faelle = [(f, (d, None), LEER) for f in (CZeptal.Datum_IstGleich, CZeptal.Datum_IstGroesser,
                                                 CZeptal.Datum_IstKleiner, CZeptal.Datum_Minus)]
        faelle += [(CZeptal.Datum_Erzeuge_1, (2024, 2, 29, 23, 59, 58), TypeError), (CZeptal.Datum_Heute, (0,), TypeError),
                   (CZeptal.Datum_Erzeuge_0, (2024, 2, 29.5), TypeError)]
        for funktion, argumente, erwartet in faelle:
            with self.subTest(funktion=funktion.__name__, argumente=argumente):
                self.assertAbgelehnt(funktion, argumente, erwartet)

    def test_erzeugen(self):
        d = self.assertRuft(CZeptal.Datum_Erzeuge_1, (2024, 2, 29, 23, 59, 58, 999), "Datum_Erzeuge_1",
                            [2024, 2, 29, 23, 59, 58, 999])
        self.assertIsInstance(d, z.Datum)
        pruefstand.antworte("Datum_Heute", ausnahme="DatumUngueltig")
        with self.assertRaises(CZeptal.datumungueltig):
            CZeptal.Datum_Heute()


if __name__ == "__main__":
    unittest.main()
