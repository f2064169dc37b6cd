"""Service interfaces: the library's iconv transcoder, and loggers, transcoders, transformers and
the other services implemented in Python, called through the module functions."""

import sys
import unittest

import pruefstand
from pruefstand import Member, Ref, flache_aufrufe

import CZeptal
import zeptal.zeptal as z

K = z.eKodierung


class Protokollanten(pruefstand.Fall):
    def test_melde_erreicht_python(self):
        gemeldet = []

        class Liste(z.Protokollant):
            def Melde(self, nummer, text, typ):
                gemeldet.append((nummer, text, typ))

        p = Liste()
        zaehler = sys.getrefcount(p)
        CZeptal.Protokollant_Melde(p, 3, "Straße gesperrt", z.eMeldTyp.WARNUNG)
        self.assertEqual(gemeldet, [(3, "Straße gesperrt", z.eMeldTyp.WARNUNG)])
        self.assertIs(type(gemeldet[0][2]), z.eMeldTyp)
        self.assertEqual(sys.getrefcount(p), zaehler)
        p.Befreie()

    def test_eine_ausnahme_in_melde_laesst_die_modulfunktion_scheitern(self):
        fehler = LookupError("kein Kanal")

        def melde(self, nummer, text, typ):
            raise fehler

        p = pruefstand.implementierung("Protokollant", Melde=melde)
        with self.assertRaises(LookupError) as e:
            CZeptal.Protokollant_Melde(p, 1, "x", z.eMeldTyp.INFO)
        self.assertIs(e.exception, fehler)
        self.assertEqual(flache_aufrufe(), [("Protokollant_Melde", [{"objekt": p._ident_}, 1, "x", 0])])
        p.Befreie()

    def test_kein_protokollant(self):
        kein = pruefstand.objekt("Protokollant")
        with self.assertRaises(CZeptal.typungueltig):
            CZeptal.Protokollant_Melde(kein, 1, "x", z.eMeldTyp.INFO)
        # the text is made before the enum is refused, and freed again (the bench counts it)
        pruefstand.zuruecksetzen()
        with self.assertRaises(CZeptal.error):
            CZeptal.Protokollant_Melde(kein, 1, "x", Member(2 ** 31 - 1))
        self.assertEqual(flache_aufrufe(), [])


class Transkodierer(pruefstand.Fall):
    def test_der_iconv_transkodierer(self):
        t = pruefstand.objekt("IconvTranskodierer")
        faelle = [
            ("Straße", K.ISO_8859_1, K.UTF_8, b"Stra\xc3\x9fe"),
            ("Straße", K.ISO_8859_1, K.WINDOWS_1252, b"Stra\xdfe"),
            ("€", K.ISO_8859_1, K.ISO_8859_15, b"?"),  # the library's texts have no euro sign
            ("S", K.ISO_8859_1, K.UNICODE, b"S"),  # UCS-4: the bytes end at the first NUL
        ]
        for text, von, nach, erwartet in faelle:
            with self.subTest(text=text, nach=nach):
                self.assertEqual(CZeptal.Transkodierer_Transkodiere_0(t, text, von, nach), erwartet)
        zeichen = [
            (0xE4, K.ISO_8859_1, K.UNICODE, 0xE4),
            (0x80, K.WINDOWS_1252, K.UNICODE, 0x20AC),
            (0x20AC, K.UNICODE, K.ISO_8859_15, 0xA4),
            (0x20AC, K.UNICODE, K.ISO_8859_1, ord("?")),
            (0x100, K.ISO_8859_1, K.UNICODE, 0x100),  # no character of the source: unchanged
        ]
        for code, von, nach, erwartet in zeichen:
            with self.subTest(code=hex(code), nach=nach):
                self.assertEqual(CZeptal.Transkodierer_Transkodiere_1(t, code, von, nach), erwartet)
        self.assertEqual([CZeptal.Transkodierer_IstUnterstuetzt(t, k) for k in K], [False] + [True] * 5)
        with self.assertRaises(CZeptal.nichtimplementiert):
            CZeptal.Transkodierer_Transkodiere_0(t, "x", K.UNBEKANNT, K.UTF_8)

    def test_ungueltige_kodierung_nach_dem_text(self):
        t = pruefstand.objekt("IconvTranskodierer")
        with self.assertRaises(CZeptal.error) as e:
            CZeptal.Transkodierer_Transkodiere_0(t, "x", K.UTF_8, Member(2 ** 31 - 1))
        self.assertEqual(str(e.exception), "Fehler: Aufzählung hat ungültigen Wert")
        self.assertEqual(flache_aufrufe(), [])

    def test_python_transkodierer_ohne_textmethode(self):
        t = pruefstand.implementierung("Transkodierer", IstUnterstuetzt=lambda self, k: k == K.UTF_8)
        with self.assertRaises(AttributeError):
            CZeptal.Transkodierer_Transkodiere_0(t, "abc", K.ISO_8859_1, K.UTF_8)
        # the library got the text back as it gave it
        self.assertEqual(pruefstand.rueckruf(t._ident_, 1, "Transkodiere", "abc", 1, 4)[0], {"ergebnis": "abc"})
        self.assertEqual([CZeptal.Transkodierer_IstUnterstuetzt(t, k) for k in (K.UTF_8, K.UNICODE)], [True, False])
        t.Befreie()


class AndereDienste(pruefstand.Fall):
    def test_transformierer_ueberladungen(self):
        k = pruefstand.objekt("Koordinate")
        pruefstand.referenziere(k._ident_)
        erhalten = []

        def transformiere(self, koordinate, system, schalter):
            erhalten.append((koordinate._ident_, system, schalter))
            return schalter

        t = pruefstand.implementierung("Transformierer", Transformiere=transformiere)
        self.assertFalse(CZeptal.Transformierer_Transformiere(t, k, z.eKoordRefSys.WGS84))
        self.assertTrue(CZeptal.Transformierer_Transformiere(t, k, z.eKoordRefSys.WGS84, True))
        self.assertEqual(erhalten, [(k._ident_, z.eKoordRefSys.WGS84, False), (k._ident_, z.eKoordRefSys.WGS84, True)])
        self.assertEqual([f for f, _ in flache_aufrufe()], ["Transformierer_Transformiere_0", "Transformierer_Transformiere_1"])
        self.assertEqual(pruefstand.referenzen(k._ident_), 1)
        t.Befreie()
        CZeptal.Befreie(k)

    def test_abbruchsignal_fortschritt_wandler_verarbeiter(self):
        gemeldet = []
        signal = pruefstand.implementierung("Abbruchsignal", Empfange=lambda self: signal.antwort)
        for antwort, erwartet in (([1], True), ([], False), (None, False)):
            signal.antwort = antwort
            self.assertIs(CZeptal.Abbruchsignal_Empfange(signal), erwartet)
        waechter = pruefstand.implementierung("Fortschrittswaechter", Melde=lambda self, n, typ: gemeldet.append((n, typ)))
        CZeptal.Fortschrittswaechter_Melde(waechter, 100, z.eFortTyp.ENDE)
        wandler = pruefstand.implementierung("ObjektWandler", Wandle=lambda self, f, d: gemeldet.append((type(f), type(d))))
        fo, ds = pruefstand.objekt("Fachobjekt"), pruefstand.objekt("Datenbestand")
        for o in (fo, ds):
            pruefstand.referenziere(o._ident_)
        CZeptal.ObjektWandler_Wandle(wandler, fo, ds)
        with self.assertRaises(CZeptal.error):
            CZeptal.ObjektWandler_Wandle(wandler, fo, None)
        self.assertEqual(gemeldet, [(100, z.eFortTyp.ENDE), (z.Fachobjekt, z.Datenbestand)])
        verarbeiter = pruefstand.implementierung("Verarbeiter", FuehreAus=lambda self: "erledigt",
                                                 Kopiere=lambda self: verarbeiter.kopie)
        self.assertEqual(CZeptal.Verarbeiter_FuehreAus(verarbeiter), "erledigt")
        for kopie in (None, verarbeiter):
            verarbeiter.kopie = kopie
            self.assertIs(CZeptal.Verarbeiter_Kopiere(verarbeiter), kopie)
        CZeptal.Befreie(Ref(verarbeiter._ident_))  # the reference its hand-back took
        pruefstand.antworte("Verarbeiter_GibKennung", ergebnis=2 ** 64 - 1)
        self.assertEqual(CZeptal.Verarbeiter_GibKennung(verarbeiter), 2 ** 64 - 1)
        for o in (signal, waechter, wandler, verarbeiter):
            o.Befreie()
        for o in (fo, ds):
            CZeptal.Befreie(o)


if __name__ == "__main__":
    unittest.main()
