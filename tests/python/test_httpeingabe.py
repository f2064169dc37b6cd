"""The HTTP input: its access settings pass through as texts and a bool, and the characters it
delivers are transcoded from 2 to 3 as every input's are. Without a network the stand-in
delivers what a data URL holds."""

import unittest

import pruefstand
from pruefstand import flache_aufrufe

import CZeptal


class HttpEingabe(pruefstand.Fall):
    def test_einstellungen_hin_und_zurueck(self):
        h = CZeptal.HttpEingabe_Erzeuge()
        faelle = [
            ("URL", "https://example.org/straße?id=1"),
            ("Request", "GET"),
            ("Payload", ""),  # an empty text is a text
            ("User", "Jürgen"),
            ("Password", "geheim €"),  # the library's texts hold no euro sign
        ]
        for name, text in faelle:
            with self.subTest(name):
                pruefstand.zuruecksetzen()
                getattr(CZeptal, "HttpEingabe_Setze" + name)(h, text)
                gespeichert = text.replace("€", "?")
                self.assertEqual(flache_aufrufe(), [("HttpEingabe_Setze" + name, [{"objekt": h._ident_}, gespeichert])])
                self.assertEqual(getattr(CZeptal, "HttpEingabe_Gib" + name)(h), gespeichert)
        for schalter, erwartet in ((True, True), (None, False), ([], False), ("ja", True)):
            with self.subTest(schalter=schalter):
                CZeptal.HttpEingabe_SetzePostRequest(h, schalter)
                self.assertIs(CZeptal.HttpEingabe_GibPostRequest(h), erwartet)
        self.assertEqual(CZeptal.HttpEingabe_GibPfadname(h), "https://example.org/straße?id=1")

    def test_abgelehnte_argumente(self):
        h = pruefstand.objekt("HttpEingabe")
        faelle = [
            (CZeptal.HttpEingabe_Erzeuge, (1,), TypeError),
            (CZeptal.HttpEingabe_SetzeURL, (h, "data:,a\0b"), ValueError),
            (CZeptal.HttpEingabe_SetzeUser, (h, b"bytes"), TypeError),
            (CZeptal.HttpEingabe_SetzePassword, (h, None), TypeError),
            (CZeptal.HttpEingabe_LiesZeichen, (None,), pruefstand.LEER),
        ]
        for funktion, argumente, erwartet in faelle:
            with self.subTest(funktion.__name__):
                self.assertAbgelehnt(funktion, argumente, erwartet)

    def test_eine_data_url_wird_gelesen(self):
        h = CZeptal.HttpEingabe_Erzeuge()
        CZeptal.HttpEingabe_SetzeURL(h, "data:text/plain,Stra%DFe%80ä")
        self.assertTrue(CZeptal.HttpEingabe_IstGueltig(h))
        self.assertEqual(CZeptal.HttpEingabe_GibAnzahl(h), 8)
        CZeptal.HttpEingabe_Oeffne(h)
        gelesen = [CZeptal.HttpEingabe_LiesZeichen(h) for _ in range(9)]
        # read as WINDOWS-1252: the byte 0x80 is the euro sign
        self.assertEqual(gelesen, [ord(c) for c in "Straße"] + [0x20AC, 0xE4, -1])
        self.assertTrue(CZeptal.Eingabe_IstBeendet(h))
        self.assertEqual(CZeptal.HttpEingabe_GibFehlermeldung(h), "")
        self.assertEqual(CZeptal.Eingabe_GibBeschreibung(h), "HTTP data:text/plain,Stra%DFe%80ä")

    def test_ohne_netz(self):
        h = CZeptal.HttpEingabe_Erzeuge()
        for url, meldung in (("https://example.org/", "cannot reach https://example.org/: there is no network"),
                             ("data:,%4", "malformed percent escape in the data URL")):
            with self.subTest(url):
                CZeptal.HttpEingabe_SetzeURL(h, url)
                self.assertFalse(CZeptal.HttpEingabe_IstGueltig(h))
                with self.assertRaises(CZeptal.fehleroeffnen):
                    CZeptal.HttpEingabe_Oeffne(h)
                # the message is a text to read, not an exception
                self.assertEqual(CZeptal.HttpEingabe_GibFehlermeldung(h), meldung)
                with self.assertRaises(CZeptal.fehlerlesen):
                    CZeptal.HttpEingabe_LiesZeichen(h)

    def test_zeichen_nur_nach_erfolg_transkodiert(self):
        h = pruefstand.objekt("HttpEingabe")
        pruefstand.antworte("HttpEingabe_LiesZeichen", ausnahme="FehlerLesen")
        with self.assertRaises(CZeptal.fehlerlesen):
            CZeptal.HttpEingabe_LiesZeichen(h)
        pruefstand.antworte("HttpEingabe_LiesZeichen", ergebnis=0x9F)
        self.assertEqual(CZeptal.HttpEingabe_LiesZeichen(h), 0x178)


if __name__ == "__main__":
    unittest.main()
