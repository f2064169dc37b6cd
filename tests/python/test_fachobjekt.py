"""Domain objects: the overloads chosen by optional arguments, the data set that may be None,
the user attribute's unsigned range and the list results."""

import unittest

import pruefstand
from pruefstand import LEER, Ref

import CZeptal
import zeptal.zeptal as z


def D(ref):
    return {"objekt": ref._ident_}


class Fachobjekt(pruefstand.Fall):
    def test_ueberladungen_und_null_datenbestand(self):
        fo, ds, v, a = (pruefstand.objekt(k) for k in ("Fachobjekt", "Datenbestand", "Version", "AnyType"))
        faelle = [
            (CZeptal.Fachobjekt_Kopiere, (fo,), "Fachobjekt_Kopiere_0", [D(fo)]),
            (CZeptal.Fachobjekt_Kopiere, (fo, None), "Fachobjekt_Kopiere_0", [D(fo)]),
            (CZeptal.Fachobjekt_Kopiere, (fo, ds), "Fachobjekt_Kopiere_1", [D(fo), D(ds)]),
            (CZeptal.Fachobjekt_Loesche, (fo, "Name"), "Fachobjekt_Loesche_0", [D(fo), "Name"]),
            (CZeptal.Fachobjekt_Loesche, (fo, "Name", None), "Fachobjekt_Loesche_0", [D(fo), "Name"]),
            (CZeptal.Fachobjekt_Loesche, (fo, "Name", a), "Fachobjekt_Loesche_1", [D(fo), "Name", D(a)]),
            (CZeptal.Fachobjekt_GibEigenschaften, (fo,), "Fachobjekt_GibEigenschaften_0", [D(fo)]),
            (CZeptal.Fachobjekt_GibEigenschaften, (fo, None), "Fachobjekt_GibEigenschaften_1", [D(fo), 0]),
            (CZeptal.Fachobjekt_GibEigenschaften, (fo, 1), "Fachobjekt_GibEigenschaften_1", [D(fo), 1]),
            (CZeptal.Fachobjekt_Migriere_1, (fo, v, None), "Fachobjekt_Migriere_1", [D(fo), D(v), None]),
            (CZeptal.Fachobjekt_Migriere_1, (fo, v, ds), "Fachobjekt_Migriere_1", [D(fo), D(v), D(ds)]),
            (CZeptal.Fachobjekt_SetzeBenutzerattribut, (fo, 2 ** 64 - 1), "Fachobjekt_SetzeBenutzerattribut",
             [D(fo), 2 ** 64 - 1]),
            # any int, modulo 2**64
            (CZeptal.Fachobjekt_SetzeBenutzerattribut, (fo, -1), "Fachobjekt_SetzeBenutzerattribut", [D(fo), 2 ** 64 - 1]),
            (CZeptal.Fachobjekt_SetzeBenutzerattribut, (fo, 2 ** 64), "Fachobjekt_SetzeBenutzerattribut", [D(fo), 0]),
        ]
        for funktion, argumente, flach, erwartet in faelle:
            with self.subTest(funktion=funktion.__name__, argumente=argumente):
                self.assertRuft(funktion, argumente, flach, erwartet)

    def test_fehlende_und_falsche_argumente(self):
        fo, ds, v = (pruefstand.objekt(k) for k in ("Fachobjekt", "Datenbestand", "Version"))
        weg = Ref(pruefstand.erzeuge("Datenbestand"))
        CZeptal.ZeptalObjekt_Vernichte(weg)
        nicht_gefunden = "CZeptal: Method GibObjektPointer failed to obtain ZEPTAL-object pointer"
        faelle = [
            (CZeptal.Fachobjekt_Migriere_1, (fo, None, ds), LEER),
            (CZeptal.Fachobjekt_Migriere_1, (fo, v, weg), nicht_gefunden),
            (CZeptal.Fachobjekt_Kopiere, (fo, weg), nicht_gefunden),
            (CZeptal.Fachobjekt_Setze, (fo, "Name", None), LEER),  # after the name's text was made
            (CZeptal.Fachobjekt_IstEnthalten, (fo, "Name", weg), nicht_gefunden),
        ]
        for funktion, argumente, erwartet in faelle:
            with self.subTest(funktion=funktion.__name__, argumente=argumente):
                self.assertAbgelehnt(funktion, argumente, erwartet)

    def test_ergebnisse(self):
        fo = pruefstand.objekt("Fachobjekt")
        a, f = pruefstand.erzeuge("AnyType"), pruefstand.erzeuge("Fremdobjekt")
        faelle = [
            ("Fachobjekt_GibBenutzerattribut", 2 ** 64 - 1, 2 ** 64 - 1),
            ("Fachobjekt_GibEigenschaften_0", [], []),
            ("Fachobjekt_GibEigenschaften_0", None, []),
            ("Fachobjekt_GibEigenschaftsnamen", None, []),
            ("Fachobjekt_GibFremdobjekte", None, []),
            ("Fachobjekt_GibObjektartname", None, ""),
            # a set arrives as a list, in the library's order, duplicates kept
            ("Fachobjekt_GibFremdobjekte", [{"objekt": f}, {"objekt": f}], [(z.Fremdobjekt, f)] * 2),
            ("Fachobjekt_GibEigenschaften_0", [{"objekt": a}], [(z.AnyType, a)]),
        ]
        for flach, antwort, erwartet in faelle:
            with self.subTest(flach=flach, antwort=antwort):
                funktion = getattr(CZeptal, flach.replace("_0", ""))
                wert = self.assertRuft(funktion, (fo,), flach, [D(fo)], ergebnis=antwort)
                if isinstance(wert, list):
                    wert = [(type(w), w._ident_) for w in wert]
                self.assertEqual(wert, erwartet)


if __name__ == "__main__":
    unittest.main()
