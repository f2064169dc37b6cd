"""Foreign data sets and foreign objects: positions as given, and results without records."""

import unittest

import pruefstand
from pruefstand import flache_aufrufe

import CZeptal


class Fremdobjekte(pruefstand.Fall):
    def test_position_geht_unveraendert_zur_bibliothek(self):
        fd = pruefstand.objekt("Fremddatenbestand")
        pruefstand.antworte("Fremddatenbestand_GibObjekt", ergebnis=None)
        self.assertIsNone(CZeptal.Fremddatenbestand_GibObjekt(fd, -1))
        pruefstand.antworte("Fremddatenbestand_GibObjekt", ausnahme="UnerlaubterBereich")
        with self.assertRaises(CZeptal.unerlaubterbereich):
            CZeptal.Fremddatenbestand_GibObjekt(fd, 2 ** 31 - 1)
        self.assertEqual(flache_aufrufe(), [("Fremddatenbestand_GibObjekt", [{"objekt": fd._ident_}, p]) for p in (-1, 2 ** 31 - 1)])
        self.assertAbgelehnt(CZeptal.Fremddatenbestand_GibObjekt, (fd, 2 ** 31), OverflowError)

    def test_ergebnisse_ohne_datensatz(self):
        fd, fr = pruefstand.objekt("Fremddatenbestand"), pruefstand.objekt("Fremdobjekt")
        faelle = [
            (CZeptal.Fremddatenbestand_GibObjekte, fd, None, []),
            (CZeptal.Fremddatenbestand_GibObjekte, fd, [], []),
            (CZeptal.Fremdobjekt_GibFachobjekte, fr, None, []),
            (CZeptal.Fremdobjekt_GibID, fr, None, ""),
            (CZeptal.Fremdobjekt_GibVersion, fr, "3.1", "3.1"),
        ]
        for funktion, objekt, antwort, erwartet in faelle:
            with self.subTest(funktion=funktion.__name__, antwort=antwort):
                pruefstand.antworte(funktion.__name__, ergebnis=antwort)
                self.assertEqual(funktion(objekt), erwartet)


if __name__ == "__main__":
    unittest.main()
