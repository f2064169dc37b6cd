"""Model extensions: every argument is mandatory, and the ten arguments of a new property are
converted in doc order, the first failure ending the call."""

import unittest

import pruefstand
from pruefstand import LEER, UNGUELTIG

import CZeptal
import zeptal.zeptal as z


class Gelesen:
    """Records which argument the binding reads, in order: a wrapper's identifier, an enum
    member's value."""

    def __init__(self):
        self.reihenfolge = []

    def wrapper(self, name, klasse):
        protokoll = self.reihenfolge
        ident = pruefstand.erzeuge(klasse)

        class Sonde:
            @property
            def _ident_(self):
                protokoll.append(name)
                return ident

        return Sonde(), {"objekt": ident}

    def member(self, name, wert):
        protokoll = self.reihenfolge

        class Sonde:
            @property
            def _value_(self):
                protokoll.append(name)
                return wert

        return Sonde()


class Modellerweiterung(pruefstand.Fall):
    def test_eigenschaft_wandelt_in_doc_reihenfolge(self):
        text = int(z.eTyp.TEXT)
        faelle = [
            # the second object type missing: name, first type and eTyp are converted first
            (text, False, ["m", "objektart", "eTyp"], LEER),
            # an unusable eTyp stops before the second object type is looked at
            (2 ** 31, True, ["m", "objektart", "eTyp"], UNGUELTIG),
            (text, True, ["m", "objektart", "eTyp", "assoziation"], None),
        ]
        for typ, zweite, gelesen, fehler in faelle:
            with self.subTest(typ=typ, zweite=zweite):
                g = Gelesen()
                (m, M), (o, O), (a, A) = (g.wrapper(n, k) for n, k in (("m", "Modellerweiterung"), ("objektart", "Objektart"),
                                                                       ("assoziation", "Objektart")))
                argumente = (m, "Breite", o, g.member("eTyp", typ), a if zweite else None, 1, 2, 3, True, None, [0])
                if fehler:
                    self.assertAbgelehnt(CZeptal.Modellerweiterung_GibEigenschaft, argumente, fehler)
                else:
                    self.assertRuft(CZeptal.Modellerweiterung_GibEigenschaft, argumente, "Modellerweiterung_GibEigenschaft",
                                    [M, "Breite", O, text, A, 1, 2, 3, 1, 0, 1])
                self.assertEqual(g.reihenfolge, gelesen)

    def test_objektart_nimmt_drei_flaggen_als_byte(self):
        m, v = pruefstand.objekt("Modellerweiterung"), pruefstand.objekt("Version")
        self.assertRuft(CZeptal.Modellerweiterung_GibObjektart, (m, "Schacht", v, None, 2, [1]),
                        "Modellerweiterung_GibObjektart",
                        [{"objekt": m._ident_}, "Schacht", {"objekt": v._ident_}, 0, 1, 1])

    def test_nichts_ist_optional(self):
        m, o = pruefstand.objekt("Modellerweiterung"), pruefstand.objekt("Objektart")
        faelle = [
            (CZeptal.Modellerweiterung_GibVersion, (m, 1, 2, 3, None), LEER),
            (CZeptal.Modellerweiterung_GibVersion, (m, 1, 2, 3), TypeError),
            (CZeptal.Modellerweiterung_SetzeBasisObjektart, (m, o, None), LEER),
            (CZeptal.Modellerweiterung_SetzeDokumentation_1, (m, None, "Text"), LEER),
            (CZeptal.Modellerweiterung_GibFachmodell, (None, "OKSTRA", 1), LEER),
            (CZeptal.Modellerweiterung_GibFachmodell, (m, None, 1), TypeError),
            (CZeptal.Modellerweiterung_Gib, (None,), TypeError),
        ]
        for funktion, argumente, erwartet in faelle:
            with self.subTest(funktion=funktion.__name__, argumente=argumente):
                self.assertAbgelehnt(funktion, argumente, erwartet)


if __name__ == "__main__":
    unittest.main()
