"""Properties: the look-up with an optional version, the values of the admissibility tests, the
bound pairs and empty lists."""

import unittest

import pruefstand
from pruefstand import LEER

import CZeptal


class Eigenschaft(pruefstand.Fall):
    def test_gib_mit_und_ohne_version(self):
        o, v = pruefstand.objekt("Objektart"), pruefstand.objekt("Version")
        O, V = {"objekt": o._ident_}, {"objekt": v._ident_}
        faelle = [
            (("Länge", o), "Eigenschaft_Gib_0", ["Länge", O]),
            (("Länge", o, None), "Eigenschaft_Gib_0", ["Länge", O]),
            (("Länge", o, v), "Eigenschaft_Gib_1", ["Länge", O, V]),
        ]
        for argumente, flach, erwartet in faelle:
            with self.subTest(argumente=argumente):
                self.assertRuft(CZeptal.Eigenschaft_Gib, argumente, flach, erwartet)
        for argumente, fehler in ((("Länge", None), LEER), (("Länge", None, v), LEER), ((None, o), TypeError)):
            with self.subTest(argumente=argumente):
                self.assertAbgelehnt(CZeptal.Eigenschaft_Gib, argumente, fehler)

    def test_vorzeichenlose_werte_modulo_2_hoch_64(self):
        # Unsigned 64-bit arguments take any int and keep its low 64 bits, as format "K" does.
        e = pruefstand.objekt("Eigenschaft")
        zugelassen = CZeptal.Eigenschaft_IstZugelassen_UINT64
        for wert, ankunft in ((0, 0), (2 ** 64 - 1, 2 ** 64 - 1), (-1, 2 ** 64 - 1), (2 ** 64 + 5, 5)):
            with self.subTest(wert=wert):
                self.assertRuft(zugelassen, (e, wert), "Eigenschaft_IstZugelassen_UINT64", [{"objekt": e._ident_}, ankunft])
        for wert in (1.0, None):
            with self.subTest(wert=wert):
                self.assertAbgelehnt(zugelassen, (e, wert), TypeError)

    def test_grenzen_zwischen_null_und_nicht_null(self):
        e = pruefstand.objekt("Eigenschaft")
        for flagge, erwartet in ((0.0, False), (-0.0, False), (5e-324, True)):
            with self.subTest(flagge=flagge):
                pruefstand.antworte("Eigenschaft_GibObergrenze_double", ergebnis=[2.5, flagge])
                self.assertEqual(CZeptal.Eigenschaft_GibObergrenze_double(e), [2.5, erwartet])
        pruefstand.antworte("Eigenschaft_GibUntergrenze_float", ergebnis=None)
        with self.assertRaises(CZeptal.error) as fehler:
            CZeptal.Eigenschaft_GibUntergrenze_float(e)
        self.assertEqual(str(fehler.exception), "CZeptal: Could not create new PyList object, pair needs 2 elements")

    def test_ohne_verbundene_eigenschaften_eine_leere_liste(self):
        e = pruefstand.objekt("Eigenschaft")
        for antwort in (None, []):
            with self.subTest(antwort=antwort):
                pruefstand.antworte("Eigenschaft_GibVerbundeneEigenschaften", ergebnis=antwort)
                self.assertEqual(CZeptal.Eigenschaft_GibVerbundeneEigenschaften(e), [])


if __name__ == "__main__":
    unittest.main()
