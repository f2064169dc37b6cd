"""Character streams: file inputs and outputs, Python-implemented streams, and the fixed
transcoding of every single character read (2 to 3) and written (3 to 1)."""

import os
import sys
import tempfile
import textwrap
import unittest

import pruefstand
from pruefstand import flache_aufrufe

import CZeptal
import zeptal.zeptal as z

TESTPFAD = os.path.dirname(os.path.abspath(__file__))


class Dateien(pruefstand.Fall):
    def setUp(self):
        super().setUp()
        self.verzeichnis = tempfile.TemporaryDirectory()
        self.pfad = os.path.join(self.verzeichnis.name, "Straße.txt")  # the library's texts are not UTF-8

    def tearDown(self):
        self.verzeichnis.cleanup()
        super().tearDown()

    def test_geschrieben_und_wieder_gelesen(self):
        aus = CZeptal.DateiAusgabe_Erzeuge(self.pfad)
        self.assertIs(type(aus), z.DateiAusgabe)
        CZeptal.DateiAusgabe_Oeffne(aus)
        # written as ISO-8859-1: what it cannot hold arrives as "?"
        for zeichen in "Aä€":
            CZeptal.DateiAusgabe_SchreibeZeichen(aus, ord(zeichen))
        CZeptal.Ausgabe_SchreibeZeichen(aus, 0xDF)
        CZeptal.DateiAusgabe_SchreibeZeile(aus, "Zeile")
        CZeptal.DateiAusgabe_Schliesse(aus)
        self.assertEqual([a[1][1] for a in flache_aufrufe() if a[0].endswith("SchreibeZeichen")], [65, 0xE4, 63, 0xDF])
        with open(self.pfad, "rb") as datei:
            self.assertEqual(datei.read(), b"A\xe4?\xdfZeile\n")
        self.assertEqual(CZeptal.DateiAusgabe_GibPfadname(aus), self.pfad)
        self.assertEqual(CZeptal.DateiAusgabe_GibBeschreibung(aus), "Datei " + self.pfad)
        self.assertEqual(CZeptal.DateiAusgabe_GibKodierung(aus), z.eKodierung.ISO_8859_1)
        CZeptal.DateiAusgabe_SetzeKodierung(aus, z.eKodierung.UTF_8)
        self.assertEqual(CZeptal.DateiAusgabe_GibKodierung(aus), z.eKodierung.UTF_8)

        # read as WINDOWS-1252 into UNICODE; the end (-1) is no character and passes as it is
        ein = CZeptal.DateiEingabe_Erzeuge(self.pfad)
        self.assertFalse(CZeptal.DateiEingabe_IstArchiv(ein))
        self.assertEqual(CZeptal.DateiEingabe_GibAnzahl(ein), 10)
        CZeptal.DateiEingabe_Oeffne(ein)
        gelesen = [CZeptal.DateiEingabe_LiesZeichen(ein) for _ in range(4)]
        self.assertEqual(gelesen, [65, 0xE4, 63, 0xDF])
        CZeptal.DateiEingabe_ZumAnfang(ein)
        self.assertEqual(CZeptal.Eingabe_LiesZeichen(ein), 65)
        while CZeptal.Eingabe_LiesZeichen(ein) != -1:
            pass
        self.assertTrue(CZeptal.Eingabe_IstBeendet(ein))
        self.assertEqual(CZeptal.Eingabe_GibBeschreibung(ein), "Datei " + self.pfad)
        CZeptal.DateiEingabe_Schliesse(ein)

    def test_lesen_uebersetzt_aus_windows_1252(self):
        with open(self.pfad, "wb") as datei:
            datei.write(b"\x80\x9f\xff")
        ein = CZeptal.DateiEingabe_Erzeuge(self.pfad)
        CZeptal.DateiEingabe_Oeffne(ein)
        self.assertEqual([CZeptal.DateiEingabe_LiesZeichen(ein) for _ in range(3)], [0x20AC, 0x178, 0xFF])

    def test_fehler_der_bibliothek(self):
        ein = CZeptal.DateiEingabe_Erzeuge(os.path.join(self.verzeichnis.name, "fehlt"))
        aus = CZeptal.DateiAusgabe_Erzeuge(os.path.join(self.verzeichnis.name, "fehlt", "x"))
        faelle = [
            (CZeptal.DateiEingabe_Oeffne, (ein,), CZeptal.fehleroeffnen),
            (CZeptal.Eingabe_LiesZeichen, (ein,), CZeptal.fehlerlesen),
            (CZeptal.DateiAusgabe_Oeffne, (aus,), CZeptal.fehleroeffnen),
            (CZeptal.DateiAusgabe_SchreibeZeichen, (aus, 65), CZeptal.fehlerschreiben),
            # a stream operation on what is no such stream
            (CZeptal.Ausgabe_Leere, (pruefstand.objekt("Datenbestand"),), CZeptal.typungueltig),
            (CZeptal.DateiAusgabe_GibPfadname, (ein,), CZeptal.typungueltig),
        ]
        for funktion, argumente, fehler in faelle:
            with self.subTest(funktion.__name__):
                with self.assertRaises(fehler):
                    funktion(*argumente)
        self.assertFalse(CZeptal.DateiEingabe_IstGueltig(ein))


class Transkodierung(pruefstand.Fall):
    def test_gelesen_nur_nach_erfolg(self):
        ein = pruefstand.objekt("DateiEingabe")
        pruefstand.antworte("Eingabe_LiesZeichen", ausnahme="EndeErreicht")
        with self.assertRaises(CZeptal.endeerreicht):
            CZeptal.Eingabe_LiesZeichen(ein)
        pruefstand.antworte("Eingabe_LiesZeichen", ergebnis=0x80)
        self.assertEqual(CZeptal.Eingabe_LiesZeichen(ein), 0x20AC)

    def test_geschrieben_erst_nach_der_aufloesung(self):
        aus = pruefstand.objekt("DateiAusgabe")
        for argumente, fehler in (((aus, "A"), TypeError), ((aus, 2 ** 31), OverflowError), ((None, 65), CZeptal.error)):
            with self.subTest(argumente=argumente):
                with self.assertRaises(fehler):
                    CZeptal.DateiAusgabe_SchreibeZeichen(*argumente)
                self.assertEqual(flache_aufrufe(), [])

    def test_der_transkodierer_wird_einmal_gemacht(self):
        # A fresh interpreter: the first character makes the transcoder, the finaliser disposes
        # of it, the next character makes a new one.
        code = """
            import pruefstand, CZeptal
            aus = pruefstand.objekt("DateiAusgabe")
            pruefstand.antworte("DateiAusgabe_SchreibeZeichen", ergebnis=None)
            pruefstand.antworte("DateiAusgabe_SchreibeZeichen", ergebnis=None)
            pruefstand.antworte("DateiAusgabe_SchreibeZeichen", ergebnis=None)
            zaehler = [pruefstand.transkodierer()]
            for _ in range(2):
                CZeptal.DateiAusgabe_SchreibeZeichen(aus, 65)
                zaehler.append(pruefstand.transkodierer())
            pruefstand.rufe_finalisierer()
            zaehler.append(pruefstand.transkodierer())
            CZeptal.DateiAusgabe_SchreibeZeichen(aus, 65)
            zaehler.append(pruefstand.transkodierer())
            print(zaehler)
        """
        lauf = pruefstand.python_skript(textwrap.dedent(code), [pruefstand.MODUL_DIR, TESTPFAD, pruefstand.PAKET_DIR])
        self.assertEqual(lauf.returncode, 0, lauf.stderr)
        self.assertEqual(lauf.stdout.strip(), "[0, 1, 1, 0, 1]")


class PythonStroeme(pruefstand.Fall):
    def test_eine_python_ausgabe_bekommt_die_zeichen(self):
        geschrieben = []

        class Liste(z.Ausgabe):
            def Oeffne(self):
                geschrieben.append("auf")

            def SchreibeZeichen(self, zeichen):
                geschrieben.append(zeichen)

        aus = Liste()
        zaehler = sys.getrefcount(aus)
        CZeptal.Ausgabe_Oeffne(aus)
        for zeichen in "ä€":
            CZeptal.Ausgabe_SchreibeZeichen(aus, ord(zeichen))
        CZeptal.DateiAusgabe_SchreibeZeichen(aus, 65)  # through the Ausgabe it also is
        self.assertEqual(geschrieben, ["auf", 0xE4, 63, 65])
        self.assertEqual(sys.getrefcount(aus), zaehler)
        with self.assertRaises(AttributeError):  # no Leere: the module function fails with it
            CZeptal.Ausgabe_Leere(aus)
        with self.assertRaises(CZeptal.typungueltig):  # no file output
            CZeptal.DateiAusgabe_GibPfadname(aus)
        aus.Befreie()

    def test_eine_python_eingabe(self):
        antworten = [0x80, None]
        ein = pruefstand.implementierung("Eingabe", LiesZeichen=lambda self: antworten.pop(0),
                                         IstArchiv=lambda self: True, GibAnzahl=lambda self: 3)
        self.assertEqual(CZeptal.Eingabe_LiesZeichen(ein), 0x20AC)
        with self.assertRaises(TypeError):
            CZeptal.Eingabe_LiesZeichen(ein)
        self.assertTrue(CZeptal.Eingabe_IstArchiv(ein))
        self.assertEqual(CZeptal.DateiEingabe_GibAnzahl(ein), 3)
        self.assertEqual(CZeptal.Eingabe_GibBeschreibung(ein), "")  # no slot serves it
        ein.Befreie()


if __name__ == "__main__":
    unittest.main()
