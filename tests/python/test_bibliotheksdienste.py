"""The library's own services: the file logger on a file output, the iconv transcoder, whose
transcoded texts come back as bytes up to their first NUL, and the PROJ transformer."""

import os
import tempfile
import unittest

import pruefstand
from pruefstand import LEER, UNGUELTIG, Member

import CZeptal
import zeptal.zeptal as z

K = z.eKodierung
S = z.eKoordRefSys


class DateiProtokollant(pruefstand.Fall):
    def test_meldungen_gehen_in_die_datei(self):
        with tempfile.TemporaryDirectory() as verzeichnis:
            pfad = os.path.join(verzeichnis, "protokoll.txt")
            aus = CZeptal.DateiAusgabe_Erzeuge(pfad)
            p = CZeptal.DateiProtokollant_Erzeuge(aus)
            self.assertIs(type(p), z.DateiProtokollant)
            CZeptal.DateiProtokollant_Melde(p, 3, "Straße gesperrt", z.eMeldTyp.WARNUNG)
            del aus  # the logger keeps its output
            CZeptal.Protokollant_Melde(p, 4, "frei", z.eMeldTyp.INFO)  # it is a Protokollant
            with open(pfad, "rb") as datei:  # each line is flushed
                self.assertEqual(datei.read(), b"WARNUNG 3: Stra\xdfe gesperrt\nINFO 4: frei\n")
            self.assertEqual(CZeptal.DateiProtokollant_GibKodierung(p), K.ISO_8859_1)
            del p

            unerreichbar = CZeptal.DateiAusgabe_Erzeuge(os.path.join(verzeichnis, "fehlt", "x"))
            with self.assertRaises(CZeptal.fehleroeffnen):
                CZeptal.DateiProtokollant_Erzeuge(unerreichbar)

    def test_abgelehnte_argumente(self):
        p = pruefstand.objekt("DateiProtokollant")
        for funktion, argumente, erwartet in (
            (CZeptal.DateiProtokollant_Erzeuge, (None,), LEER),
            # the text is made before the kind is refused, and freed again (the bench counts it)
            (CZeptal.DateiProtokollant_Melde, (p, 1, "x", Member(2 ** 31 - 1)), UNGUELTIG),
            (CZeptal.DateiProtokollant_Melde, (p, 1, None, z.eMeldTyp.INFO), TypeError),
        ):
            with self.subTest(funktion.__name__, argumente=argumente):
                self.assertAbgelehnt(funktion, argumente, erwartet)


class IconvTranskodierer(pruefstand.Fall):
    def test_bytes_der_zielkodierung_bis_zum_ersten_nul(self):
        pruefstand.antworte("Umgebung_GibTranskodierer", ergebnis={"neu": "IconvTranskodierer"})
        t = CZeptal.Umgebung_GibTranskodierer()
        self.assertIs(type(t), z.IconvTranskodierer)
        faelle = [
            ("Straße", K.ISO_8859_1, K.UTF_8, b"Stra\xc3\x9fe"),
            ("Straße", K.ISO_8859_1, K.WINDOWS_1252, b"Stra\xdfe"),
            ("", K.ISO_8859_1, K.UTF_8, b""),
        ]
        for text, von, nach, erwartet in faelle:
            with self.subTest(text=text, nach=nach):
                self.assertEqual(CZeptal.IconvTranskodierer_Transkodiere_0(t, text, von, nach), erwartet)
        for antwort, erwartet in (("ab\0cd", b"ab"), ("\0ab", b""), (None, b"")):
            with self.subTest(antwort=antwort):
                pruefstand.antworte("IconvTranskodierer_Transkodiere_0", ergebnis=antwort)
                self.assertEqual(CZeptal.IconvTranskodierer_Transkodiere_0(t, "x", K.UTF_8, K.UNICODE), erwartet)
        with self.assertRaises(CZeptal.nichtimplementiert):
            CZeptal.IconvTranskodierer_Transkodiere_0(t, "x", K.UNBEKANNT, K.UTF_8)

    def test_zeichen_und_unterstuetzung(self):
        t = pruefstand.objekt("IconvTranskodierer")
        self.assertEqual(CZeptal.IconvTranskodierer_Transkodiere_1(t, 0x80, K.WINDOWS_1252, K.UNICODE), 0x20AC)
        self.assertEqual([CZeptal.IconvTranskodierer_IstUnterstuetzt(t, k) for k in K], [False] + [True] * 5)

    def test_ungueltige_kodierung_nach_dem_text(self):
        t = pruefstand.objekt("IconvTranskodierer")
        for von, nach in ((Member(2 ** 31 - 1), K.UTF_8), (K.UTF_8, None)):
            with self.subTest(von=von, nach=nach):
                self.assertAbgelehnt(CZeptal.IconvTranskodierer_Transkodiere_0, (t, "x", von, nach), UNGUELTIG)


class ProjTransformierer(pruefstand.Fall):
    def test_eine_triviale_transformation(self):
        pruefstand.antworte("Umgebung_GibTransformierer", ergebnis={"neu": "OGRTransformierer"})
        t = CZeptal.Umgebung_GibTransformierer()
        self.assertIs(type(t), z.ProjTransformierer)
        k = CZeptal.Koordinate_Erzeuge_0(1.5, 2.5)
        self.assertTrue(CZeptal.ProjTransformierer_Transformiere(t, k, S.ETRS89_UTM32))
        self.assertEqual(CZeptal.Koordinate_GibKoordRefSys(k), S.ETRS89_UTM32)
        # a height system is no target: the coordinate stays as it was
        self.assertFalse(CZeptal.ProjTransformierer_Transformiere(t, k, S.DHHN2016, True))
        self.assertEqual(CZeptal.Koordinate_GibKoordRefSys(k), S.ETRS89_UTM32)
        self.assertEqual([s for s in S if CZeptal.ProjTransformierer_IstUnterstuetzt(t, s)],
                         [s for s in S if s not in (S.UNBEKANNT, S.DHHN92, S.DHHN2016)])
        with self.assertRaises(CZeptal.typungueltig):
            CZeptal.ProjTransformierer_Transformiere(t, pruefstand.objekt("Datenbestand"), S.WGS84)

    def test_der_schalter_waehlt_die_ueberladung(self):
        t, k = pruefstand.objekt("ProjTransformierer"), pruefstand.objekt("Koordinate")
        ziel = [{"objekt": t._ident_}, {"objekt": k._ident_}, S.WGS84.value]
        for schalter, flach, erwartet in (
            ((), "ProjTransformierer_Transformiere_0", ziel),
            ((True,), "ProjTransformierer_Transformiere_1", ziel + [1]),
            ((None,), "ProjTransformierer_Transformiere_1", ziel + [0]),
            ((0,), "ProjTransformierer_Transformiere_1", ziel + [0]),
            (([],), "ProjTransformierer_Transformiere_1", ziel + [0]),
        ):
            with self.subTest(schalter=schalter):
                self.assertTrue(self.assertRuft(CZeptal.ProjTransformierer_Transformiere, (t, k, S.WGS84) + schalter,
                                                flach, erwartet))
        self.assertAbgelehnt(CZeptal.ProjTransformierer_Transformiere, (t, None, S.WGS84), LEER)


if __name__ == "__main__":
    unittest.main()
