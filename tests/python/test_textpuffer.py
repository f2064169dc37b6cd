"""Text buffers: what the output side writes, the input side and the buffer itself read back;
single characters are transcoded as every stream's are (3 to 1 written, 2 to 3 read)."""

import os
import tempfile
import unittest

import pruefstand
from pruefstand import LEER

import CZeptal
import zeptal.zeptal as z


def alles_gelesen(eingabe):
    zeichen = []
    while (code := CZeptal.TextpufferEingabe_LiesZeichen(eingabe)) != -1:
        zeichen.append(code)
    return zeichen


class Textpuffer(pruefstand.Fall):
    def test_geschrieben_und_wieder_gelesen(self):
        puffer = CZeptal.Textpuffer_Erzeuge_1("alt")
        aus = CZeptal.Textpuffer_GibAusgabe(puffer)
        self.assertIs(type(aus), z.TextpufferAusgabe)
        CZeptal.TextpufferAusgabe_Oeffne(aus)  # starts the text anew
        # written as ISO-8859-1, which holds no euro sign; 0x80 is a control character there
        for code in (ord("A"), 0xE4, 0x20AC, 0x80):
            CZeptal.TextpufferAusgabe_SchreibeZeichen(aus, code)
        CZeptal.Ausgabe_SchreibeZeichen(aus, 0xDF)
        CZeptal.TextpufferAusgabe_SchreibeZeile(aus, "Straße")
        CZeptal.TextpufferAusgabe_Schliesse(aus)
        self.assertEqual(CZeptal.Textpuffer_GibPuffer(puffer), "Aä?\x80ßStraße\n")
        self.assertEqual(CZeptal.TextpufferAusgabe_GibPuffer(aus), "Aä?\x80ßStraße\n")
        with self.assertRaises(CZeptal.fehlerschreiben):
            CZeptal.TextpufferAusgabe_SchreibeZeichen(aus, 65)

        # read as WINDOWS-1252 into UNICODE: the control character comes back as the euro sign
        for ein in (CZeptal.Textpuffer_GibEingabe(puffer), CZeptal.TextpufferEingabe_Erzeuge(puffer)):
            with self.subTest(type(ein)):
                self.assertIs(type(ein), z.TextpufferEingabe)
                with self.assertRaises(CZeptal.fehlerlesen):
                    CZeptal.TextpufferEingabe_LiesZeichen(ein)
                CZeptal.TextpufferEingabe_Oeffne(ein)
                self.assertEqual(alles_gelesen(ein), [65, 0xE4, 63, 0x20AC, 0xDF] + [ord(c) for c in "Straße\n"])
                self.assertTrue(CZeptal.TextpufferEingabe_IstBeendet(ein))
                CZeptal.TextpufferEingabe_ZumAnfang(ein)
                self.assertEqual(CZeptal.Eingabe_LiesZeichen(ein), 65)
                self.assertEqual(CZeptal.TextpufferEingabe_GibAnzahl(ein), 12)
                self.assertEqual(CZeptal.Eingabe_GibBeschreibung(ein), "Textpuffer")

    def test_der_text_geht_durch_transscript(self):
        puffer = CZeptal.Textpuffer_Erzeuge_0()
        ein = CZeptal.Textpuffer_GibEingabe(puffer)
        CZeptal.Textpuffer_SetzePuffer(puffer, "Grüße €")
        self.assertEqual(CZeptal.Textpuffer_GibPuffer(puffer), "Grüße ?")
        self.assertEqual(pruefstand.aufrufe("Textpuffer_SetzePuffer")[0]["argumente"][1], "Grüße ?")
        # the input reads the text as it stands
        CZeptal.TextpufferEingabe_Oeffne(ein)
        self.assertEqual(CZeptal.TextpufferEingabe_GibAnzahl(ein), 7)
        self.assertEqual(alles_gelesen(ein)[2], 0xFC)

    def test_aus_einer_eingabe(self):
        with tempfile.TemporaryDirectory() as verzeichnis:
            pfad = os.path.join(verzeichnis, "daten.txt")
            with open(pfad, "wb") as datei:
                datei.write(b"Stra\xdfe")
            datei = CZeptal.DateiEingabe_Erzeuge(pfad)
            self.assertEqual(CZeptal.Textpuffer_GibPuffer(CZeptal.Textpuffer_Erzeuge_2(datei)), "Straße")
            fehlt = CZeptal.DateiEingabe_Erzeuge(os.path.join(verzeichnis, "fehlt"))
            with self.assertRaises(CZeptal.fehleroeffnen):
                CZeptal.Textpuffer_Erzeuge_2(fehlt)

        zeichen = [ord("x"), 0xE4, -1]
        aufrufe = []
        ein = pruefstand.implementierung("Eingabe", Oeffne=lambda self: aufrufe.append("auf"),
                                         LiesZeichen=lambda self: zeichen.pop(0),
                                         Schliesse=lambda self: aufrufe.append("zu"))
        self.assertEqual(CZeptal.Textpuffer_GibPuffer(CZeptal.Textpuffer_Erzeuge_2(ein)), "xä")
        self.assertEqual(aufrufe, ["auf", "zu"])
        ein.Befreie()
        with self.assertRaises(CZeptal.typungueltig):
            CZeptal.Textpuffer_Erzeuge_2(pruefstand.objekt("Datenbestand"))

    def test_transkodierschalter(self):
        for erzeugt, erwartet in ((CZeptal.Textpuffer_Erzeuge_0(), False), (CZeptal.Textpuffer_Erzeuge_3(True), True)):
            self.assertIs(CZeptal.Textpuffer_Transkodiert(erzeugt), erwartet)
            CZeptal.Textpuffer_Transkodiere(erzeugt, not erwartet)
            self.assertIs(CZeptal.Textpuffer_Transkodiert(erzeugt), not erwartet)

    def test_abgelehnte_argumente(self):
        puffer = pruefstand.objekt("Textpuffer")
        aus = pruefstand.objekt("TextpufferAusgabe")
        faelle = [
            (CZeptal.Textpuffer_Erzeuge_0, (1,), TypeError),
            (CZeptal.Textpuffer_Erzeuge_3, (), TypeError),
            (CZeptal.Textpuffer_Transkodiere, (puffer,), TypeError),
            (CZeptal.TextpufferEingabe_Erzeuge, (None,), LEER),
            (CZeptal.Textpuffer_Erzeuge_2, (None,), LEER),
            # the stream is resolved before the character is transcoded
            (CZeptal.TextpufferAusgabe_SchreibeZeichen, (None, 65), LEER),
            (CZeptal.TextpufferAusgabe_SchreibeZeichen, (aus, "A"), TypeError),
        ]
        for funktion, argumente, erwartet in faelle:
            with self.subTest(funktion.__name__, argumente=argumente):
                self.assertAbgelehnt(funktion, argumente, erwartet)

    def test_zeichen_nur_nach_erfolg_transkodiert(self):
        ein = pruefstand.objekt("TextpufferEingabe")
        pruefstand.antworte("TextpufferEingabe_LiesZeichen", ausnahme="EndeErreicht")
        with self.assertRaises(CZeptal.endeerreicht):
            CZeptal.TextpufferEingabe_LiesZeichen(ein)
        pruefstand.antworte("TextpufferEingabe_LiesZeichen", ergebnis=0x80)
        self.assertEqual(CZeptal.TextpufferEingabe_LiesZeichen(ein), 0x20AC)
        aus = pruefstand.objekt("TextpufferAusgabe")
        self.assertRuft(CZeptal.TextpufferAusgabe_SchreibeZeichen, (aus, 0x20AC), "TextpufferAusgabe_SchreibeZeichen",
                        [{"objekt": aus._ident_}, ord("?")], ergebnis=None)


if __name__ == "__main__":
    unittest.main()
