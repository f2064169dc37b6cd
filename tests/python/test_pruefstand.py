"""The bench itself: objects, references, the journal, scripted answers and record counts."""

import ctypes
import os
import textwrap
import unittest

import pruefstand

lib = pruefstand.bibliothek
Zeiger = ctypes.c_void_p

lib.ZeptalObjekt_SucheIdentifizierer.argtypes = [ctypes.POINTER(Zeiger), ctypes.POINTER(Zeiger), ctypes.c_uint64]
lib.ZeptalObjekt_GibKlassenname.argtypes = [Zeiger, ctypes.POINTER(Zeiger), ctypes.POINTER(Zeiger)]
lib.ZeptalObjekt_Referenziere.argtypes = [Zeiger, ctypes.POINTER(Zeiger)]
lib.ZeptalObjekt_Dereferenziere.argtypes = [Zeiger, ctypes.POINTER(Zeiger)]
lib.ZeptalCBefreieText.argtypes = [ctypes.POINTER(Zeiger)]


def suche(identifizierer):
    objekt, fehler = Zeiger(), Zeiger()
    lib.ZeptalObjekt_SucheIdentifizierer(ctypes.byref(objekt), ctypes.byref(fehler), identifizierer)
    return objekt.value, fehler.value


def klassenname(objekt):
    """The class name as the library gives it (its own bytes), or None; the record is freed."""
    text, fehler = Zeiger(), Zeiger()
    lib.ZeptalObjekt_GibKlassenname(objekt, ctypes.byref(text), ctypes.byref(fehler))
    if fehler.value:
        return ("Fehler", klassenname(fehler.value))
    if not text.value:
        return None
    wert = ctypes.string_at(text.value + 16)
    lib.ZeptalCBefreieText(ctypes.byref(text))
    return wert


class Pruefstand(unittest.TestCase):
    def setUp(self):
        pruefstand.zuruecksetzen()
        self.offen = pruefstand.offene_datensaetze()

    def tearDown(self):
        self.assertEqual(pruefstand.offene_datensaetze(), self.offen)

    def test_objekte_und_identifizierer(self):
        a, b = pruefstand.erzeuge("Datenbestand"), pruefstand.erzeuge("Profil::ProfilEnumerator")
        self.assertGreater(a, 2 ** 32)
        self.assertNotEqual(a, b)
        gewuenscht = 2 ** 40 + 7
        self.assertEqual(pruefstand.erzeuge("Fachobjekt", gewuenscht), gewuenscht)
        self.assertEqual(pruefstand.erzeuge("Fachobjekt", gewuenscht), 0)
        self.assertEqual(pruefstand.referenzen(gewuenscht), 0)
        self.assertEqual(pruefstand.referenzen(1), -1)
        self.assertEqual(klassenname(suche(b)[0]), b"Profil::ProfilEnumerator")
        self.assertEqual(suche(gewuenscht & 0xFFFFFFFF), (None, None))

    def test_referenzen_bis_zum_letzten(self):
        ident = pruefstand.erzeuge("AnyType")
        objekt, _ = suche(ident)
        fehler = Zeiger()
        for erwartet in (1, 2):
            lib.ZeptalObjekt_Referenziere(objekt, ctypes.byref(fehler))
            self.assertEqual(pruefstand.referenzen(ident), erwartet)
        lib.ZeptalObjekt_Dereferenziere(objekt, ctypes.byref(fehler))
        self.assertEqual(pruefstand.referenzen(ident), 1)
        lib.ZeptalObjekt_Dereferenziere(objekt, ctypes.byref(fehler))
        self.assertEqual((pruefstand.referenzen(ident), fehler.value), (-1, None))  # the last one destroys it

    def test_protokoll(self):
        ident = pruefstand.erzeuge("Datenbestand")
        objekt, _ = suche(ident)
        klassenname(objekt)
        self.assertEqual(pruefstand.protokoll(), [
            {"funktion": "ZeptalObjekt_SucheIdentifizierer", "argumente": [ident]},
            {"funktion": "ZeptalObjekt_GibKlassenname", "argumente": [{"objekt": ident}]},
        ])
        klassenname(None)
        self.assertEqual(pruefstand.protokoll()[-1]["argumente"], [None])
        pruefstand.protokolliere(False)
        try:
            klassenname(objekt)
        finally:
            pruefstand.protokolliere(True)
        self.assertEqual(len(pruefstand.protokoll()), 3)
        pruefstand.zuruecksetzen()
        self.assertEqual(pruefstand.protokoll(), [])

    def test_antworten_reihen_sich_auf(self):
        objekt, _ = suche(pruefstand.erzeuge("Datenbestand"))
        pruefstand.antworte("ZeptalObjekt_GibKlassenname", ergebnis="Erste")
        pruefstand.antworte("ZeptalObjekt_GibKlassenname", ergebnis=None)
        pruefstand.antworte("ZeptalObjekt_GibKlassenname", ergebnis="a\u20ac\u00e4\u0000b")
        self.assertEqual(klassenname(objekt), b"Erste")
        self.assertIsNone(klassenname(objekt))
        # the library holds ISO-8859-1: what it cannot hold becomes "?"; the text ends at its NUL
        self.assertEqual(klassenname(objekt), b"a?\xe4")
        self.assertEqual(klassenname(objekt), b"Datenbestand")

    def test_ausnahme_als_antwort(self):
        pruefstand.antworte("ZeptalObjekt_SucheIdentifizierer", ausnahme="Fehlerbewegen")
        objekt, fehler = suche(pruefstand.erzeuge("Datenbestand"))
        self.assertIsNone(objekt)
        self.assertEqual(klassenname(fehler), b"Fehlerbewegen")
        pruefstand.antworte("ZeptalObjekt_SucheIdentifizierer", ausnahme="Gibt es nicht")
        self.assertEqual(klassenname(suche(1)[1]), b"Gibt es nicht")

    def test_zuruecksetzen_vergisst_antworten(self):
        pruefstand.antworte("ZeptalObjekt_SucheIdentifizierer", ergebnis=None)
        pruefstand.zuruecksetzen()
        ident = pruefstand.erzeuge("Datenbestand")
        self.assertIsNotNone(suche(ident)[0])

    def test_stehende_antwort_gilt_bis_zum_zuruecksetzen(self):
        objekt, _ = suche(pruefstand.erzeuge("Datenbestand"))
        pruefstand.antworte_stets("ZeptalObjekt_GibKlassenname", ergebnis="Stets")
        pruefstand.antworte("ZeptalObjekt_GibKlassenname", ergebnis="Erste")
        self.assertEqual([klassenname(objekt) for _ in range(3)], [b"Erste", b"Stets", b"Stets"])
        pruefstand.zuruecksetzen()
        self.assertEqual(klassenname(objekt), b"Datenbestand")
        pruefstand.antworte_stets("ZeptalObjekt_SucheIdentifizierer", ausnahme="NurLesen")
        for _ in range(2):
            gefunden, fehler = suche(1)
            self.assertEqual((gefunden, klassenname(fehler)), (None, b"NurLesen"))

    def test_stehende_textliste_wird_jedes_mal_neu_gemacht(self):
        import CZeptal

        ds = pruefstand.objekt()
        pruefstand.antworte_stets("Datenbestand_GibObjektarten", ergebnis=["Straße", None, ""])
        for _ in range(2):
            self.assertEqual(CZeptal.Datenbestand_GibObjektarten(ds), ["Straße", "", ""])
        self.assertEqual(pruefstand.offene_datensaetze(), self.offen)

    def test_datensaetze_werden_gezaehlt(self):
        objekt, _ = suche(pruefstand.erzeuge("Datenbestand"))
        text, fehler = Zeiger(), Zeiger()
        lib.ZeptalObjekt_GibKlassenname(objekt, ctypes.byref(text), ctypes.byref(fehler))
        self.assertEqual(pruefstand.offene_datensaetze()[0], self.offen[0] + 1)
        lib.ZeptalCBefreieText(ctypes.byref(text))
        self.assertIsNone(text.value)
        lib.ZeptalCBefreieText(ctypes.byref(text))  # the address of a null pointer is harmless

    def test_was_kein_datensatz_ist_bricht_die_freigabe_mit_einer_meldung_ab(self):
        # The library would misread it; the bench stops and says what it was handed.
        vorspann = """
            import ctypes, pruefstand
            from test_pruefstand import Zeiger, lib, suche
            objekt = suche(pruefstand.erzeuge("Datenbestand"))[0]
        """
        faelle = [
            # an object where a text belongs
            ("lib.ZeptalCBefreieText(ctypes.byref(Zeiger(objekt)))",
             r"ZeptalCBefreieText: no text of this library at 0x[0-9a-f]+, its first word is 0x[0-9a-f]+\n"),
            # an identifier where an object belongs
            ("""
                lib.ErzeugeCollection.restype = Zeiger
                liste = lib.ErzeugeCollection(2, 98, 2, True)
                ctypes.cast(liste + 16, ctypes.POINTER(Zeiger))[0] = objekt
                ctypes.cast(liste + 16, ctypes.POINTER(ctypes.c_uint64))[1] = 2 ** 32 + 1
                lib.VernichteCollection(Zeiger(liste))
            """, r"VernichteCollection: element 1 of a list of Typcode 98 is no library object: 0x100000001\n"),
        ]
        pfad = [pruefstand.MODUL_DIR, os.path.dirname(os.path.abspath(__file__))]
        for code, meldung in faelle:
            with self.subTest(meldung=meldung):
                lauf = pruefstand.python_skript(textwrap.dedent(vorspann) + textwrap.dedent(code), pfad, timeout=60)
                self.assertNotEqual(lauf.returncode, 0)
                self.assertRegex(lauf.stderr, meldung)


if __name__ == "__main__":
    unittest.main()
