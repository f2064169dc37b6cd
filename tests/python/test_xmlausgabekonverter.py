"""The XML output converter: the default metadata step of its unload and its switches."""

import unittest

import pruefstand

import CZeptal


def D(r):
    return {"objekt": r._ident_}


class Entladen(pruefstand.Entladeschritt, pruefstand.Fall):
    klasse = "XMLAusgabeKonverter"


class Schalter(pruefstand.Fall):
    def test_nur_ein_fehlender_schalter_waehlt_die_ueberladung_ohne(self):
        k = pruefstand.objekt("XMLAusgabeKonverter")
        for operation in ("TransportiereErweiterungen", "SetzeProfilerkennung"):
            funktion, flach = getattr(CZeptal, "XMLAusgabeKonverter_" + operation), "XMLAusgabeKonverter_" + operation
            # None, 0 and an empty container are given arguments with the value false
            for argumente, ueberladung, erwartet in (((), "_0", [D(k)]), ((None,), "_1", [D(k), 0]),
                                                     ((0,), "_1", [D(k), 0]), (([],), "_1", [D(k), 0]),
                                                     (("ja",), "_1", [D(k), 1])):
                with self.subTest(operation=operation, argumente=argumente):
                    self.assertRuft(funktion, (k,) + argumente, flach + ueberladung, erwartet)

    def test_pflichtschalter_gehen_als_wahrheitswert(self):
        k = pruefstand.objekt("XMLAusgabeKonverter")
        for operation in ("Komprimiere", "BetteSchluesseltabellenEin", "EntladeWFSFormat"):
            with self.subTest(operation):
                funktion = getattr(CZeptal, "XMLAusgabeKonverter_" + operation)
                with self.assertRaises(TypeError):
                    funktion(k)
                self.assertRuft(funktion, (k, [0]), "XMLAusgabeKonverter_" + operation, [D(k), 1])
                self.assertRuft(funktion, (k, ""), "XMLAusgabeKonverter_" + operation, [D(k), 0])


if __name__ == "__main__":
    unittest.main()
