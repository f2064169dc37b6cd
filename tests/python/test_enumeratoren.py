"""Enumerators: the generic one and the typed ones, walked over real elements."""

import unittest

import pruefstand

import CZeptal
import zeptal.zeptal as z


def enumerator(klassenname, elemente):
    pruefstand.antworte("ZeptalObjekt_GibEnumerator", ergebnis={"neu": klassenname, "elemente": elemente})
    return CZeptal.ZeptalObjekt_GibEnumerator(pruefstand.objekt())


def laufe(e, klasse, getter):
    werte = []
    getattr(CZeptal, klasse + "_ZumAnfang")(e)
    while not getattr(CZeptal, klasse + "_IstBeendet")(e):
        werte.append(getattr(CZeptal, getter)(e))
        getattr(CZeptal, klasse + "_Weiter")(e)
    return werte


class Enumeratoren(pruefstand.Fall):
    def test_paketklasse_und_bibliotheksklasse(self):
        profile = [pruefstand.erzeuge("Profil") for _ in range(2)]
        e = enumerator("Profil::ProfilEnumerator", [{"objekt": p} for p in profile])
        self.assertIs(type(e), z.Enumerator)
        self.assertEqual(CZeptal.ZeptalObjekt_GibKlassenname(e), "Profil::ProfilEnumerator")
        werte = laufe(e, "Enumerator", "Enumerator_GibObjekt_Version")
        self.assertEqual([(type(w), w._ident_) for w in werte], [(z.Profil, p) for p in profile])
        self.assertIs(CZeptal.Enumerator_GibEnumeratorTyp(e), z.eEnumeratorTyp.ALLGEMEIN)

    def test_typisierte_enumeratoren(self):
        fachobjekte = [pruefstand.erzeuge("Fachobjekt") for _ in range(3)]
        faelle = [
            ("FachobjektEnumerator", [{"objekt": f} for f in fachobjekte], z.DatenbestandEnumerator,
             "DatenbestandEnumerator", "DatenbestandEnumerator_GibObjekt_Fachobjekt", fachobjekte),
            ("TextEnumerator", ["Straße", "", "Weg"], z.TextEnumerator, "TextEnumerator",
             "TextEnumerator_GibObjekt_Text", ["Straße", "", "Weg"]),
            ("Enumerator", [2 ** 32, 2 ** 64 - 1], z.Enumerator, "Enumerator", "Enumerator_GibObjekt_UINT64",
             [2 ** 32, 2 ** 64 - 1]),
            ("Enumerator", [0.5, -1], z.Enumerator, "Enumerator", "Enumerator_GibObjekt_double", [0.5, -1.0]),
            ("Enumerator", [True, 0], z.Enumerator, "Enumerator", "Enumerator_GibObjekt_bool", [True, False]),
            ("Enumerator", [], z.Enumerator, "Enumerator", "Enumerator_GibObjekt_int", []),
        ]
        for klassenname, elemente, paketklasse, klasse, getter, erwartet in faelle:
            with self.subTest(getter=getter, elemente=elemente):
                e = enumerator(klassenname, elemente)
                self.assertIs(type(e), paketklasse)
                werte = laufe(e, klasse, getter)
                self.assertEqual([w._ident_ if isinstance(w, z.ZeptalObjekt) else w for w in werte], erwartet)

    def test_der_falsche_getter_scheitert_wie_die_bibliothek_sagt(self):
        e = enumerator("Enumerator", ["kein int"])
        with self.assertRaises(CZeptal.typungueltig):
            CZeptal.Enumerator_GibObjekt_int(e)
        CZeptal.Enumerator_Weiter(e)
        with self.assertRaises(CZeptal.endeerreicht):
            CZeptal.Enumerator_GibObjekt_int(e)


if __name__ == "__main__":
    unittest.main()
