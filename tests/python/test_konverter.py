"""Converter interfaces: the default metadata step before an unload, the overloads, the text
coding of binary data, and converters implemented in Python."""

import unittest

import pruefstand
from pruefstand import Ref, flache_aufrufe

import CZeptal
import zeptal.zeptal as z

ERZEUGER = z.eMetadaten.ERZEUGER


def D(r):
    return {"objekt": r._ident_}


def speichern(k):
    return ("XMLAusgabeKonverter_SetzeMetadaten", [D(k), 4, "ZEPTAL-Python"])


class Metadatenschritt(pruefstand.Fall):
    def assertSchreibfehlerMitKontext(self, k, ds, kontext):
        """The unload, scripted to fail, raises the library's exception with its value, and the
        error that the Python converter left is its context."""
        pruefstand.antworte("AusgabeKonverter_Entlade", ausnahme="FehlerSchreiben", text="voll")
        with self.assertRaises(CZeptal.fehlerschreiben) as e:
            CZeptal.AusgabeKonverter_Entlade(k, ds)
        wert = e.exception.args[0]
        self.assertIs(type(wert), z.FehlerSchreiben)
        self.assertEqual(CZeptal.Ausnahme_GibMeldungstext(wert), "voll")
        self.assertIs(type(e.exception.__context__), kontext)
        self.assertEqual(pruefstand.referenzen(wert._ident_), 1)

    def test_der_erzeugereintrag_bekommt_einen_vorgabetext(self):
        ds = pruefstand.objekt()
        faelle = [
            # converter class, what kind 4 holds before, whether the default is stored
            ("XMLAusgabeKonverter", None, True),
            ("CTEAusgabeKonverter", None, True),  # the XML converter's store serves every kind
            ("SpatialiteAusgabeKonverter", "", True),
            ("XMLAusgabeKonverter", "Werkzeug", False),
        ]
        for klasse, vorher, gespeichert in faelle:
            with self.subTest(klasse=klasse, vorher=vorher):
                k = pruefstand.objekt(klasse)
                CZeptal.AusgabeKonverter_SetzeMetadaten(k, z.eMetadaten.TITEL, "Titel")  # another kind: not looked at
                if vorher is not None:
                    CZeptal.AusgabeKonverter_SetzeMetadaten(k, ERZEUGER, vorher)
                pruefstand.zuruecksetzen()
                self.assertIsNone(CZeptal.AusgabeKonverter_Entlade(k, ds))
                entladen = ("AusgabeKonverter_Entlade", [D(k), D(ds)])
                self.assertEqual(flache_aufrufe(), [speichern(k), entladen] if gespeichert else [entladen])
                self.assertEqual(pruefstand.metadaten(k._ident_, ERZEUGER), ["ZEPTAL-Python" if gespeichert else vorher])
                # what was stored is read back: the next unload stores nothing
                pruefstand.zuruecksetzen()
                CZeptal.AusgabeKonverter_Entlade(k, ds)
                self.assertEqual(flache_aufrufe(), [entladen])

    def test_fehlschlaege(self):
        k, ds = pruefstand.objekt("XMLAusgabeKonverter"), pruefstand.objekt()
        # the store fails: no unload without the metadata
        pruefstand.antworte("XMLAusgabeKonverter_SetzeMetadaten", ausnahme="FehlerSchreiben")
        with self.assertRaises(CZeptal.fehlerschreiben):
            CZeptal.AusgabeKonverter_Entlade(k, ds)
        self.assertEqual([f for f, _ in flache_aufrufe()], ["XMLAusgabeKonverter_SetzeMetadaten"])
        # the unload fails: the default stays stored
        pruefstand.zuruecksetzen()
        pruefstand.antworte("AusgabeKonverter_Entlade", ausnahme="FehlerOeffnen")
        with self.assertRaises(CZeptal.fehleroeffnen):
            CZeptal.AusgabeKonverter_Entlade(k, ds)
        self.assertEqual(pruefstand.metadaten(k._ident_, ERZEUGER), ["ZEPTAL-Python"])
        # what is no output converter is refused by the library at the store
        pruefstand.zuruecksetzen()
        with self.assertRaises(CZeptal.typungueltig):
            CZeptal.AusgabeKonverter_Entlade(ds, ds)
        self.assertEqual([f for f, _ in flache_aufrufe()], ["XMLAusgabeKonverter_SetzeMetadaten"])
        # nothing is read or written for a missing object
        for argumente in ((None, ds), (k, None)):
            pruefstand.zuruecksetzen()
            with self.assertRaises(CZeptal.error) as e:
                CZeptal.AusgabeKonverter_Entlade(*argumente)
            self.assertEqual(str(e.exception), "Empty parameter is not allowed")
            self.assertEqual(flache_aufrufe(), [])

    def test_ein_python_konverter(self):
        erhalten = []

        class Konverter(z.AusgabeKonverter):
            scheitert = False

            def SetzeMetadaten(self, art, text):
                erhalten.append((art, text))
                if self.scheitert:
                    raise KeyError(text)

            def Entlade(self, datenbestand):
                erhalten.append(datenbestand._ident_)

        ds = pruefstand.objekt()
        pruefstand.referenziere(ds._ident_)
        k = Konverter()
        CZeptal.AusgabeKonverter_Entlade(k, ds)
        self.assertEqual(erhalten, [(ERZEUGER, "ZEPTAL-Python"), ds._ident_])
        self.assertEqual(pruefstand.referenzen(ds._ident_), 1)
        # The converter keeps what was stored through it: the next unload stores nothing, and
        # a creator text of the user's own is not replaced.
        erhalten.clear()
        CZeptal.AusgabeKonverter_Entlade(k, ds)
        self.assertEqual(erhalten, [ds._ident_])
        eigener = Konverter()
        CZeptal.AusgabeKonverter_SetzeMetadaten(eigener, ERZEUGER, "MeinWerkzeug")
        pruefstand.zuruecksetzen()
        CZeptal.AusgabeKonverter_Entlade(eigener, ds)
        self.assertEqual([f for f, _ in flache_aufrufe()], ["AusgabeKonverter_Entlade"])
        self.assertEqual(pruefstand.metadaten(eigener._ident_, ERZEUGER), ["MeinWerkzeug"])
        # The store raised: the unload's bridge calls nothing while that is pending, and the
        # module function fails with it...
        scheitern = [Konverter(), Konverter()]
        for s in scheitern:
            s.scheitert = True
        erhalten.clear()
        with self.assertRaises(KeyError):
            CZeptal.AusgabeKonverter_Entlade(scheitern[0], ds)
        self.assertEqual(erhalten, [(ERZEUGER, "ZEPTAL-Python")])
        self.assertEqual([f for f, _ in flache_aufrufe()][-1], "AusgabeKonverter_Entlade")
        # ...unless the library reports an exception of its own: that one is raised with its
        # value, and the Python error stays reachable as its context.
        self.assertSchreibfehlerMitKontext(scheitern[1], ds, KeyError)
        for konverter in (k, eigener, *scheitern):
            konverter.Befreie()
        CZeptal.Befreie(ds)

    def test_ein_python_fehler_aus_c_code_bleibt_der_kontext(self):
        # Raised by C code, a Python error may still be a bare type and value when the library's
        # exception comes (on 3.9 it is): it must not be lost, nor the library's exception.
        class Schlicht:  # the package's protocol without its base class, and no SetzeMetadaten
            def __init__(self):
                self._ident_ = CZeptal.InitInterface("AusgabeKonverter")
                CZeptal.FinishInterface(self)

            def Entlade(self, datenbestand):
                pass

        class NichtAufrufbar(z.AusgabeKonverter):
            SetzeMetadaten = 5

        class Zahl(z.AusgabeKonverter):
            def SetzeMetadaten(self, art, text):
                int(text)

        ds = pruefstand.objekt()
        for klasse, kontext in ((Schlicht, AttributeError), (NichtAufrufbar, TypeError), (Zahl, ValueError)):
            with self.subTest(klasse=klasse.__name__):
                k = klasse()
                self.assertSchreibfehlerMitKontext(k, ds, kontext)
                CZeptal.Befreie(Ref(k._ident_))

    def test_was_der_speicherschritt_freigibt_wird_nicht_entladen(self):
        # The store runs the Python converter's method, which may give back the last reference
        # of the data set or of the converter itself: the unload then finds it gone, and the
        # library is never handed the freed object. An error of the method stays the call's.
        nicht_gefunden = "CZeptal: Method GibObjektPointer failed to obtain ZEPTAL-object pointer"
        for was, scheitert in (("datenbestand", False), ("konverter", False), ("datenbestand", True)):
            with self.subTest(was=was, scheitert=scheitert):
                ds = pruefstand.wrapper(pruefstand.erzeuge("Datenbestand"))

                class Konverter(z.AusgabeKonverter):
                    def SetzeMetadaten(self, art, text):
                        CZeptal.Befreie(ds if was == "datenbestand" else Ref(self._ident_))
                        if scheitert:
                            raise KeyError(text)

                k = Konverter()
                pruefstand.zuruecksetzen()
                with self.assertRaises(KeyError if scheitert else CZeptal.error) as e:
                    CZeptal.AusgabeKonverter_Entlade(k, ds)
                if not scheitert:
                    self.assertEqual(str(e.exception), nicht_gefunden)
                self.assertEqual([f for f, _ in flache_aufrufe()], ["XMLAusgabeKonverter_SetzeMetadaten"])
                k.Befreie()
                del e, ds


class Konverterfunktionen(pruefstand.Fall):
    def test_ueberladungen(self):
        e, a = pruefstand.objekt("XMLEingabeKonverter"), pruefstand.objekt("XMLAusgabeKonverter")
        f = pruefstand.objekt("Objektartfilter")
        faelle = [
            (CZeptal.EingabeKonverter_Lade, (e,), "EingabeKonverter_Lade_0", [D(e)]),
            (CZeptal.EingabeKonverter_Lade, (e, None), "EingabeKonverter_Lade_0", [D(e)]),
            (CZeptal.EingabeKonverter_Lade, (e, f), "EingabeKonverter_Lade_1", [D(e), D(f)]),
            (CZeptal.EingabeKonverter_GibVersion, (e,), "EingabeKonverter_GibVersion_0", [D(e)]),
            (CZeptal.EingabeKonverter_GibVersion, (e, False), "EingabeKonverter_GibVersion_1", [D(e), 0]),
            (CZeptal.EingabeKonverter_VerschmelzeSymbolischeObjekte, (e,), "EingabeKonverter_VerschmelzeSymbolischeObjekte_0",
             [D(e)]),
            (CZeptal.AusgabeKonverter_TransportiereErweiterungen, (a, True), "AusgabeKonverter_TransportiereErweiterungen_1",
             [D(a), 1]),
            (CZeptal.AusgabeKonverter_SetzeKonkordanz, (a, a, "x", "ü", ""), "AusgabeKonverter_SetzeKonkordanz",
             [D(a), D(a), "x", "ü", ""]),
        ]
        for funktion, argumente, flach, erwartet in faelle:
            with self.subTest(funktion=funktion.__name__, argumente=argumente):
                pruefstand.zuruecksetzen()
                ergebnis = funktion(*argumente)
                self.assertEqual(flache_aufrufe(), [(flach, erwartet)])
                del ergebnis
        with self.assertRaises(TypeError):
            CZeptal.AusgabeKonverter_Komprimiere(a)
        CZeptal.AusgabeKonverter_SetzeDimension(a, 3)
        self.assertEqual(CZeptal.AusgabeKonverter_GibDimension(a), 3)
        self.assertIs(type(CZeptal.EingabeKonverter_Lade(e)), z.Datenbestand)

    def test_binaerdaten_als_text(self):
        daten = CZeptal.EingabeKonverter_Dekodiere("AAEC/w==")
        self.assertIs(type(daten), z.Binaerdaten)
        self.assertEqual(CZeptal.Binaerdaten_GibPuffer(daten), bytearray(b"\x00\x01\x02\xff"))
        self.assertEqual(CZeptal.AusgabeKonverter_Enkodiere(daten), "AAEC/w==")
        for text in ("", "QQ==", "QUI=", "QUJD"):
            with self.subTest(text):
                self.assertEqual(CZeptal.AusgabeKonverter_Enkodiere(CZeptal.EingabeKonverter_Dekodiere(text)), text)
        for text in ("QQ", "Q===", "QQ=A", "Q!=="):
            with self.subTest(text):
                with self.assertRaises(CZeptal.fehlerlesen):
                    CZeptal.EingabeKonverter_Dekodiere(text)
        with self.assertRaises(CZeptal.error):
            CZeptal.AusgabeKonverter_Enkodiere(None)

    def test_ein_python_eingabekonverter(self):
        ds = pruefstand.erzeuge("Datenbestand")

        class Konverter(z.EingabeKonverter):
            def Lade(self, filter, zweiter):
                self.filter = (filter, zweiter)
                return Ref(ds)

            def GibObjektarten(self):
                return ["Strasse", "Weg"]

            def GibAnzahlObjekte(self, objektart):
                return len(objektart)

        k = Konverter()
        geladen = CZeptal.EingabeKonverter_Lade(k)
        self.assertEqual((type(geladen), geladen._ident_, k.filter), (z.Datenbestand, ds, (None, None)))
        self.assertEqual(CZeptal.EingabeKonverter_GibObjektarten(k), ["Strasse", "Weg"])
        self.assertEqual(CZeptal.EingabeKonverter_GibAnzahlObjekte(k, "Strasse"), 7)
        with self.assertRaises(AttributeError):
            CZeptal.EingabeKonverter_GibEingabe(k)
        k.Befreie()


if __name__ == "__main__":
    unittest.main()
