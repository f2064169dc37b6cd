"""Value and list conversions of results and arguments."""

import unittest

import pruefstand
from pruefstand import Listenelement, Ref, flache_aufrufe

import CZeptal
import zeptal.zeptal as z


class Werte(pruefstand.Fall):
    def test_texte(self):
        ds = pruefstand.objekt()
        faelle = [(None, ""), ("", ""), ("Grüße € \u00ff", "Grüße ? \u00ff"), ("a\u0000b", "a")]
        for antwort, erwartet in faelle:
            with self.subTest(antwort=antwort):
                pruefstand.antworte("Datenbestand_GibImportFblDefinition", ergebnis=antwort)
                self.assertEqual(CZeptal.Datenbestand_GibImportFblDefinition(ds), erwartet)

    def test_bytearray_des_puffers(self):
        b = CZeptal.Binaerdaten_Erzeuge()
        for antwort, erwartet in (("", bytearray()), ("\u0000\u0001\u0000", bytearray(b"\x00\x01\x00")),
                                  ("a\u00e4", bytearray(b"a\xe4"))):
            with self.subTest(antwort=antwort):
                pruefstand.antworte("Binaerdaten_GibPuffer", ergebnis=antwort)
                wert = CZeptal.Binaerdaten_GibPuffer(b)
                self.assertIs(type(wert), bytearray)
                self.assertEqual(wert, erwartet)
        pruefstand.antworte("Binaerdaten_GibAnzahl", ausnahme="FehlerLesen")
        with self.assertRaises(CZeptal.fehlerlesen):
            CZeptal.Binaerdaten_GibPuffer(b)
        # nothing is read that the library did not give: no buffer, or no bytes in it
        for puffer, anzahl in ((None, 64), ("abc", 0)):
            with self.subTest(puffer=puffer, anzahl=anzahl):
                pruefstand.antworte("Binaerdaten_GibPuffer", ergebnis=puffer)
                pruefstand.antworte("Binaerdaten_GibAnzahl", ergebnis=anzahl)
                self.assertEqual(CZeptal.Binaerdaten_GibPuffer(b), bytearray())
        pruefstand.antworte("Binaerdaten_GibPuffer", ergebnis="abc")
        pruefstand.antworte("Binaerdaten_GibAnzahl", ergebnis=-1)
        with self.assertRaises(CZeptal.error) as e:
            CZeptal.Binaerdaten_GibPuffer(b)
        self.assertEqual(str(e.exception), "CZeptal: Method BaueByteArray got a negative byte count")

    def test_enums_und_ihre_meldungen(self):
        ds = pruefstand.objekt()
        pruefstand.antworte("Datenbestand_GibKoordRefSys", ergebnis=25832)
        self.assertIs(CZeptal.Datenbestand_GibKoordRefSys(ds), z.eKoordRefSys.ETRS89_UTM32)
        alt = z.eKoordRefSys
        faelle = [("weg", " failed to obtain enum object"), (5, " cannot call enum object"),
                  (alt, " failed to call enum object")]
        try:
            for ersatz, ende in faelle:
                with self.subTest(ende):
                    if ersatz == "weg":
                        del z.eKoordRefSys
                    else:
                        z.eKoordRefSys = ersatz
                    pruefstand.antworte("Datenbestand_GibKoordRefSys", ergebnis=12345)
                    with self.assertRaises(CZeptal.error) as e:
                        CZeptal.Datenbestand_GibKoordRefSys(ds)
                    self.assertEqual(str(e.exception), "CZeptal: Method BaueEnum" + ende)
        finally:
            z.eKoordRefSys = alt

    def test_zahlen(self):
        ds, a = pruefstand.objekt(), pruefstand.objekt("Eigenschaft")
        p = pruefstand.objekt("Profil")
        pruefstand.antworte("Datenbestand_IstLeer", ergebnis=2)  # any byte but 0 is true
        self.assertIs(CZeptal.Datenbestand_IstLeer(ds), True)
        pruefstand.antworte("Datenbestand_GibAnzahl", ergebnis=-2 ** 31)
        self.assertEqual(CZeptal.Datenbestand_GibAnzahl(ds), -2 ** 31)
        pruefstand.antworte("Profil_GibLaenge_0", ergebnis=7)
        self.assertEqual(CZeptal.Profil_GibLaenge_0(p, a), 7)


class Unterbrechungen(pruefstand.Fall):
    def test_eine_unterbrechung_bleibt_was_sie_ist(self):
        # A KeyboardInterrupt (Ctrl-C) or SystemExit that Python code raises while a value is
        # converted is what the user or the program asked for, not a value that cannot be used:
        # the conversion's own message does not take its place, nor that of an argument before
        # it, nor the error whose handling it interrupts, nor the exception that the library
        # reports after a Python method raised it.
        ds, f = pruefstand.objekt(), pruefstand.objekt("Objektartfilter")
        o = pruefstand.erzeuge("Objektart")

        def wirft(ausnahme):
            def wirf(*_):
                raise ausnahme
            return wirf

        def mit_ersetzter_klasse(klasse, funktion, ersatz=wirft, **antwort):
            def aufruf(ausnahme):
                alt = getattr(z, klasse)
                setattr(z, klasse, ersatz(ausnahme))
                try:
                    pruefstand.antworte(funktion, **antwort)
                    getattr(CZeptal, funktion)(ds)
                finally:
                    setattr(z, klasse, alt)
            return aufruf

        def halb_gemacht(ausnahme):
            # fails before it stores the identifier; the module's question whether it did is
            # interrupted (the instance's own release asks again and finds none)
            class Halb(z.Datenbestand):
                gefragt = False

                def __init__(self, ident):
                    raise ValueError(ident)

                @property
                def _ident_(self):
                    if Halb.gefragt:
                        return None
                    Halb.gefragt = True
                    raise ausnahme
            return Halb

        def mit_eigenschaft(name, ausnahme, basis=object):
            return type("Wirft", (basis,), {name: property(wirft(ausnahme))})

        def abbruchsignal(ausnahme):
            antwort = mit_eigenschaft("__bool__", ausnahme)()
            impl = pruefstand.implementierung("Abbruchsignal", Empfange=lambda self: antwort)
            try:
                CZeptal.Abbruchsignal_Empfange(impl)
            finally:
                impl.Befreie()

        def python_methode_dann_bibliothek(ausnahme):
            k = pruefstand.implementierung("AusgabeKonverter", SetzeMetadaten=wirft(ausnahme))
            try:
                pruefstand.antworte("AusgabeKonverter_Entlade", ausnahme="FehlerSchreiben")
                CZeptal.AusgabeKonverter_Entlade(k, ds)
            finally:
                k.Befreie()

        faelle = [
            ("BaueEnum", mit_ersetzter_klasse("eKoordRefSys", "Datenbestand_GibKoordRefSys", ergebnis=4326), True),
            ("GibEnumWert", lambda a: CZeptal.IconvTranskodierer_IstUnterstuetzt(
                ds, mit_eigenschaft("_value_", a)()), False),
            ("GibEnumWert nach einem Wrapper ohne Objekt", lambda a: CZeptal.IconvTranskodierer_IstUnterstuetzt(
                Ref(1), mit_eigenschaft("_value_", a)()), False),
            ("Wert der Bibliotheksausnahme", mit_ersetzter_klasse(
                "ObjektGeloescht", "Datenbestand_IstLeer", ausnahme="ObjektGeloescht"), True),
            ("Python-Methode, dann Bibliotheksausnahme", python_methode_dann_bibliothek, True),
            ("halb gemachter Wrapper", mit_ersetzter_klasse(
                "Datenbestand", "ZeptalObjekt_GibEnumerator", halb_gemacht, ergebnis={"neu": "Datenbestand"}), True),
            ("GibObjektPointer", lambda a: CZeptal.Datenbestand_IstLeer(mit_eigenschaft("_ident_", a)()), False),
            ("BaueCollection", lambda a: CZeptal.Objektartfilter_Setze(
                f, [mit_eigenschaft("__class__", a, Listenelement)(o, "Objektart")]), False),
            ("GibBoolean", abbruchsignal, True),
        ]
        for ausnahme in (KeyboardInterrupt, SystemExit):
            for umwandlung, aufruf, gerufen in faelle:
                with self.subTest(umwandlung, ausnahme=ausnahme.__name__):
                    pruefstand.zuruecksetzen()
                    with self.assertRaises(ausnahme):
                        aufruf(ausnahme)
                    self.assertEqual(bool(flache_aufrufe()), gerufen)


class Listen(pruefstand.Fall):
    def test_listenergebnisse(self):
        ds, p, a = pruefstand.objekt(), pruefstand.objekt("Profil"), pruefstand.objekt("Eigenschaft")
        faelle = [
            (CZeptal.Datenbestand_GibObjektarten, (ds,), ["Straße", None, "b"], ["Straße", "", "b"]),
            (CZeptal.Datenbestand_GibObjektarten, (ds,), [], []),
            (CZeptal.Datenbestand_GibObjektarten, (ds,), None, []),
            (CZeptal.Profil_GibKardinalitaet_0, (p, a), [0, 1], [0, 1]),
            (CZeptal.Profil_GibKardinalitaet_0, (p, a), None, []),
        ]
        for funktion, argumente, antwort, erwartet in faelle:
            with self.subTest(funktion=funktion.__name__, antwort=antwort):
                pruefstand.antworte(funktion.__name__, ergebnis=antwort)
                self.assertEqual(funktion(*argumente), erwartet)

    def test_objektlisten_nehmen_jede_referenz_vor_dem_ersten_wrapper(self):
        # Building a wrapper runs package code, which may let go of the last reference of an
        # element further down the list: here element 0's package class does.
        fo, e, a = pruefstand.objekt("Fremdobjekt"), pruefstand.objekt("Eigenschaft"), pruefstand.objekt("AnyType")
        halter = []

        def vorlaeufer(ident):
            halter.clear()
            return z.Fachobjekt(ident)

        z.Vorlaeufer = vorlaeufer
        self.addCleanup(delattr, z, "Vorlaeufer")
        faelle = [
            (CZeptal.Fremdobjekt_GibFachobjekte, (fo,), "Fremdobjekt_GibFachobjekte", {}),
            (CZeptal.Eigenschaft_GibVerbundeneEigenschaften, (e,), "Eigenschaft_GibVerbundeneEigenschaften", {}),
            (CZeptal.AnyType_GibAlle, (a,), "AnyType_GibAlle_Fachobjekt",
             {"AnyType_GibTyp": 18, "AnyType_GibAnzahl": 2}),
        ]
        for funktion, argumente, flach, vorher in faelle:
            with self.subTest(funktion.__name__):
                v, x = pruefstand.erzeuge("Vorlaeufer"), pruefstand.erzeuge("Fachobjekt")
                halter.append(pruefstand.wrapper(x))  # the only reference of x
                for f, ergebnis in vorher.items():
                    pruefstand.antworte(f, ergebnis=ergebnis)
                pruefstand.antworte(flach, ergebnis=[{"objekt": v}, {"objekt": x}])
                liste = funktion(*argumente)
                self.assertEqual([(w._ident_, pruefstand.referenzen(w._ident_)) for w in liste], [(v, 1), (x, 1)])
                del liste
                self.assertEqual([pruefstand.referenzen(v), pruefstand.referenzen(x)], [-1, -1])

    def kaputt(self):
        """The package class Kaputt, which raises ZeroDivisionError, for this test."""

        def kaputt(ident):
            raise ZeroDivisionError(ident)

        z.Kaputt = kaputt
        self.addCleanup(delattr, z, "Kaputt")

    def test_eine_objektliste_die_scheitert_gibt_jede_referenz_zurueck(self):
        # A wrapper that cannot be made fails the list with its error, and every reference
        # taken for an element goes back; the list the library gave is released as it is,
        # though element 0 went with its reference.
        e = pruefstand.objekt("Eigenschaft")
        self.kaputt()
        faelle = [
            # element 0's class, scripted answers, the error
            ("Kaputt", {}, ZeroDivisionError, None),
            ("Eigenschaft", {"ZeptalObjekt_GibIdentifizierer": {"ausnahme": "Ausnahme"}}, CZeptal.error,
             "CZeptal: Class Eigenschaft failed to obtain ZEPTAL-object identifier"),
        ]
        for klasse, antworten, fehler, meldung in faelle:
            with self.subTest(klasse=klasse, antworten=antworten):
                y = pruefstand.erzeuge("Eigenschaft")
                pruefstand.referenziere(y)  # held elsewhere in the library
                self.addCleanup(CZeptal.Befreie, Ref(y))
                pruefstand.zuruecksetzen()
                pruefstand.antworte("Eigenschaft_GibVerbundeneEigenschaften", ergebnis=[{"neu": klasse}, {"objekt": y}])
                for funktion, antwort in antworten.items():
                    pruefstand.antworte(funktion, **antwort)
                with self.assertRaises(fehler) as f:
                    CZeptal.Eigenschaft_GibVerbundeneEigenschaften(e)
                if meldung:
                    self.assertEqual(str(f.exception), meldung)
                neu = pruefstand.aufrufe("ZeptalObjekt_Referenziere")[0]["argumente"][0]["objekt"]
                self.assertEqual((pruefstand.referenzen(neu), pruefstand.referenzen(y)), (-1, 1))
        # the reference of element 1 cannot be taken: element 0's goes back, and no wrapper is
        # begun (the answer stands for the library taking it, so the test takes it instead)
        pruefstand.referenziere(y)
        pruefstand.zuruecksetzen()
        pruefstand.antworte("Eigenschaft_GibVerbundeneEigenschaften", ergebnis=[{"objekt": y}, {"neu": "Eigenschaft"}])
        pruefstand.antworte("ZeptalObjekt_Referenziere", ergebnis=None)
        pruefstand.antworte("ZeptalObjekt_Referenziere", ausnahme="Ausnahme")
        with self.assertRaises(CZeptal.error) as f:
            CZeptal.Eigenschaft_GibVerbundeneEigenschaften(e)
        self.assertEqual(str(f.exception), "CZeptal: Class Eigenschaft failed to set reference to ZEPTAL-object")
        self.assertEqual((pruefstand.referenzen(y), pruefstand.aufrufe("ZeptalObjekt_GibIdentifizierer")), (1, []))

    def test_eine_liste_die_scheitert_gibt_die_referenz_eines_proxys_zurueck(self):
        # A proxy's element is its Python object, whose release gives back nothing: the list
        # that fails after it gives back the reference taken for it, on every such call.
        e = pruefstand.objekt("Eigenschaft")
        self.kaputt()
        impl = pruefstand.implementierung("Protokollant")
        self.addCleanup(impl.Befreie)
        faelle = [
            (CZeptal.Eigenschaft_GibVerbundeneEigenschaften, (e,), "Eigenschaft_GibVerbundeneEigenschaften", {}),
            (CZeptal.AnyType_GibAlle, (pruefstand.objekt("AnyType"),), "AnyType_GibAlle_Fachobjekt",
             {"AnyType_GibTyp": 18, "AnyType_GibAnzahl": 2}),
        ]
        for funktion, argumente, flach, vorher in faelle:
            with self.subTest(funktion.__name__):
                referenzen = []
                for _ in range(3):
                    for f, ergebnis in vorher.items():
                        pruefstand.antworte(f, ergebnis=ergebnis)
                    pruefstand.antworte(flach, ergebnis=[{"objekt": impl._ident_}, {"neu": "Kaputt"}])
                    with self.assertRaises(ZeroDivisionError):
                        funktion(*argumente)
                    referenzen.append(pruefstand.referenzen(impl._ident_))
                self.assertEqual(referenzen, [1, 1, 1])

    def test_eine_liste_wird_nur_nach_ihrem_typcode_gelesen(self):
        ds, p, a = pruefstand.objekt(), pruefstand.objekt("Profil"), pruefstand.objekt("Eigenschaft")
        g = pruefstand.objekt("Geometrie")
        faelle = [
            (CZeptal.Datenbestand_GibObjektarten, (ds,), [1, 2], 11, "BaueListeString"),
            (CZeptal.Profil_GibKardinalitaet_0, (p, a), [1], 17, "BaueListeInt"),
            (CZeptal.Profil_GibKoordRefSys, (p,), [4326.0], 12, "BaueListeEnum"),
            (CZeptal.Geometrie_GibKomponenten, (g,), [5], 11, "BaueListeObjekt"),
            # the elements are what the Typcode says, and are released as such
            (CZeptal.Geometrie_GibKomponenten, (g,), [{"neu": "Geometrie"}], 17, "BaueListeObjekt"),
            (CZeptal.Datenbestand_GibObjektarten, (ds,), ["a"], 18, "BaueListeString"),
        ]
        for funktion, argumente, antwort, typcode, bauer in faelle:
            with self.subTest(funktion=funktion.__name__, typcode=typcode):
                pruefstand.antworte(funktion.__name__, ergebnis=antwort, typcode=typcode)
                with self.assertRaises(CZeptal.error) as e:
                    funktion(*argumente)
                self.assertEqual(str(e.exception), "CZeptal: Method %s cannot read a collection of Typcode %d"
                                 % (bauer, typcode))
                # an empty collection holds nothing to misread
                pruefstand.antworte(funktion.__name__, ergebnis=[], typcode=typcode)
                self.assertEqual(funktion(*argumente), [])

    def test_paare(self):
        p, a = pruefstand.objekt("Profil"), pruefstand.objekt("Eigenschaft")
        faelle = [
            ("Profil_GibObergrenze_double_0", {"ergebnis": [9.5, 0.0]}, [9.5, False]),
            ("Profil_GibObergrenze_double_0", {"ergebnis": [2.5, 1.0]}, [2.5, True]),
            ("Profil_GibUntergrenze_int_0", {"ergebnis": [3, 1]}, [3, True]),
            ("Profil_GibUntergrenze_UINT64_0", {"ergebnis": [2 ** 64 - 1, 0]}, [2 ** 64 - 1, False]),
            ("Profil_GibObergrenze_float_0", {"ergebnis": [0.5, -2.0]}, [0.5, True]),
            # the Typcode the library gives decides, not the function's instance
            ("Profil_GibUntergrenze_float_0", {"ergebnis": [0.1, 0], "typcode": 12}, [0.1, False]),
        ]
        for funktion, antwort, erwartet in faelle:
            with self.subTest(funktion=funktion, antwort=antwort):
                pruefstand.antworte(funktion, **antwort)
                self.assertEqual(getattr(CZeptal, funktion)(p, a), erwartet)
        for antwort in ([1.0], [1.0, 2.0, 3.0], None):
            with self.subTest(antwort=antwort):
                pruefstand.antworte("Profil_GibObergrenze_double_0", ergebnis=antwort)
                with self.assertRaises(CZeptal.error) as e:
                    CZeptal.Profil_GibObergrenze_double_0(p, a)
                self.assertEqual(str(e.exception), "CZeptal: Could not create new PyList object, pair needs 2 elements")

    def test_objektlisten_zur_bibliothek(self):
        f = pruefstand.objekt("Objektartfilter")
        o = Listenelement(pruefstand.erzeuge("Objektart"), "Objektart")
        e = Listenelement(pruefstand.erzeuge("Eigenschaft"), "Eigenschaft")
        weg = Listenelement(pruefstand.erzeuge("Objektart"), "Objektart")
        CZeptal.ZeptalObjekt_Vernichte(weg)
        faelle = [
            ((o,), "CZeptal: Need PyList object"),
            ((o, o), "CZeptal: Need PyList object"),
            ([None], "CZeptal: Data type <null> ist not supported."),
            ([o, e], "CZeptal: Data type zeptal.Eigenschaft ist not supported."),
            ([o, Ref(o._ident_)], "CZeptal: Data type <null> ist not supported."),
            # a class text is compared whole: one cut at a NUL would pass for the expected class
            ([Listenelement(o._ident_, "Objektart\0Eigenschaft")], "CZeptal: Data type <null> ist not supported."),
            ([weg], "CZeptal: Method GibObjektPointer failed to obtain ZEPTAL-object pointer"),
        ]
        for liste, meldung in faelle:
            with self.subTest(liste=liste):
                pruefstand.zuruecksetzen()
                with self.assertRaises(CZeptal.error) as fehler:
                    CZeptal.Objektartfilter_Setze(f, liste)
                self.assertEqual(str(fehler.exception), meldung)
                self.assertEqual(flache_aufrufe(), [])
        # the package's own wrappers are accepted by their class text
        pruefstand.antworte("ZeptalObjekt_GibEnumerator", ergebnis={"neu": "Objektart"})
        objektart = CZeptal.ZeptalObjekt_GibEnumerator(f)
        self.assertIs(type(objektart), z.Objektart)
        pruefstand.zuruecksetzen()
        CZeptal.Objektartfilter_Setze(f, [objektart, o])
        self.assertEqual(flache_aufrufe(), [("Objektartfilter_Setze", [{"objekt": f._ident_},
                                                                        [{"objekt": objektart._ident_}, {"objekt": o._ident_}]])])

    def test_liste_die_sich_beim_lesen_aendert(self):
        # Reading an item's class runs package code, which may change the list: one that
        # shrinks or grows, at any item, is refused before the library is called.
        f = pruefstand.objekt("Objektartfilter")
        liste = []

        def neues():
            return Listenelement(pruefstand.erzeuge("Objektart"), "Objektart")

        class Raeuber(Listenelement):
            def __init__(self, aendere):
                super().__init__(pruefstand.erzeuge("Objektart"), "Objektart")
                self.aendere = aendere

            @property
            def __class__(self):
                self.aendere()
                return "zeptal.Objektart"

        faelle = [
            ("geleert", lambda: [Raeuber(liste.clear), neues()]),
            ("vorne eingefuegt", lambda: [Raeuber(lambda: liste.insert(0, neues())), neues()]),
            ("beim letzten angehaengt", lambda: [neues(), Raeuber(lambda: liste.append(neues()))]),
            ("beim letzten gekuerzt", lambda: [neues(), neues(), Raeuber(lambda: liste.pop(0))]),
        ]
        for fall, elemente in faelle:
            with self.subTest(fall):
                liste[:] = elemente()
                self.assertAbgelehnt(CZeptal.Objektartfilter_Setze, (f, liste),
                                     "CZeptal: List changed size during conversion")


if __name__ == "__main__":
    unittest.main()
