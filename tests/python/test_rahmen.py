"""The frame of the module functions: presets, parsing, overload choice, conversions in order,
release of records, and the checks around the flat call."""

import unittest

import pruefstand
from pruefstand import Listenelement, Member, Ref, flache_aufrufe

import CZeptal
import zeptal.zeptal as z

MARKER = 1263326797
MARKER_DOUBLE = 1263326848.0


def D(r):
    return {"objekt": r._ident_}


class Ueberladungen(pruefstand.Fall):
    def test_auswahl_durch_das_erste_ausgelassene_argument(self):
        ds, v, b, f = (pruefstand.objekt(k) for k in ("Datenbestand", "Version", "Datenbestand", "Objektartfilter"))
        g = pruefstand.objekt("XMLAusgabeGenerator")
        o, q = (Listenelement(pruefstand.erzeuge("Objektart"), "Objektart") for _ in range(2))
        D = lambda r: {"objekt": r._ident_}  # noqa: E731
        faelle = [
            # optional objects: omitted or None selects the overload without them
            (CZeptal.Datenbestand_GibEnumerator, (ds,), "Datenbestand_GibEnumerator_0", [D(ds)]),
            (CZeptal.Datenbestand_GibEnumerator, (ds, None), "Datenbestand_GibEnumerator_0", [D(ds)]),
            (CZeptal.Datenbestand_GibEnumerator, (ds, f), "Datenbestand_GibEnumerator_1", [D(ds), D(f)]),
            (CZeptal.Datenbestand_Migriere, (ds, v), "Datenbestand_Migriere_0", [D(ds), D(v)]),
            (CZeptal.Datenbestand_Migriere, (ds, v, None), "Datenbestand_Migriere_0", [D(ds), D(v)]),
            (CZeptal.Datenbestand_Migriere, (ds, v, b), "Datenbestand_Migriere_1", [D(ds), D(v), D(b)]),
            # bools: None is a given false; two overloads for two flags decide by the first
            (CZeptal.Datenbestand_IstGueltig, (ds,), "Datenbestand_IstGueltig_1", [D(ds)]),
            (CZeptal.Datenbestand_IstGueltig, (ds, False, True), "Datenbestand_IstGueltig_2", [D(ds), 0, 1]),
            (CZeptal.Datenbestand_IstGueltig, (ds, None, None), "Datenbestand_IstGueltig_2", [D(ds), 0, 0]),
            (CZeptal.Datenbestand_IstGueltig, (ds, False), "Datenbestand_IstGueltig_2", [D(ds), 0, 1]),
            (CZeptal.AnyType_Erzeuge, (), "AnyType_Erzeuge_0", []),
            (CZeptal.AnyType_Erzeuge, (None,), "AnyType_Erzeuge_1", [0]),
            (CZeptal.AnyType_Erzeuge, ([1],), "AnyType_Erzeuge_1", [1]),
            # the typed creators: the flat function of their own name, then _1
            (CZeptal.AnyType_Erzeuge_int, (5,), "AnyType_Erzeuge_int", [5]),
            (CZeptal.AnyType_Erzeuge_int, (5, True), "AnyType_Erzeuge_int_1", [5, 1]),
            (CZeptal.AnyType_Erzeuge_int, (MARKER,), "AnyType_Erzeuge_int", [MARKER]),
            (CZeptal.AnyType_Erzeuge_bool, (True,), "AnyType_Erzeuge_bool", [1]),
            # doubles: omitted only while the slot holds exactly the preset
            (CZeptal.XMLAusgabeGenerator_Oeffne, (g, v), "XMLAusgabeGenerator_Oeffne_0", [D(g), D(v)]),
            (CZeptal.XMLAusgabeGenerator_Oeffne, (g, v, 1.5), "XMLAusgabeGenerator_Oeffne_1",
             [D(g), D(v), 1.5, MARKER_DOUBLE, MARKER_DOUBLE, MARKER_DOUBLE]),
            (CZeptal.XMLAusgabeGenerator_Oeffne, (g, v, MARKER_DOUBLE, 2.0), "XMLAusgabeGenerator_Oeffne_0", [D(g), D(v)]),
            (CZeptal.XMLAusgabeGenerator_Oeffne, (g, v, MARKER), "XMLAusgabeGenerator_Oeffne_1",
             [D(g), D(v), float(MARKER), MARKER_DOUBLE, MARKER_DOUBLE, MARKER_DOUBLE]),
            # object lists: an empty list is a null collection
            (CZeptal.Objektartfilter_Erzeuge, (), "Objektartfilter_Erzeuge_0", []),
            (CZeptal.Objektartfilter_Erzeuge, (None,), "Objektartfilter_Erzeuge_0", []),
            (CZeptal.Objektartfilter_Erzeuge, ([],), "Objektartfilter_Erzeuge_1", [None]),
            (CZeptal.Objektartfilter_Erzeuge, ([o, q],), "Objektartfilter_Erzeuge_1", [[D(o), D(q)]]),
            (CZeptal.Objektartfilter_Invertiere, (f, None), "Objektartfilter_Invertiere", [D(f), 0]),
            (CZeptal.Binaerdaten_GibEingabe, (b,), "Binaerdaten_GibEingabe_0", [D(b)]),
            (CZeptal.Binaerdaten_GibEingabe, (b, False), "Binaerdaten_GibEingabe_1", [D(b), 0]),
        ]
        for funktion, argumente, flach, erwartet in faelle:
            with self.subTest(funktion=funktion.__name__, argumente=argumente):
                pruefstand.zuruecksetzen()
                funktion(*argumente)
                self.assertEqual(flache_aufrufe(), [(flach, erwartet)])

    def test_zahlen_und_texte_kommen_genau_an(self):
        faelle = [
            (CZeptal.AnyType_Erzeuge_double, 0.1, 0.1),
            (CZeptal.AnyType_Erzeuge_float, 0.1, 0.10000000149011612),  # through single precision
            (CZeptal.AnyType_Erzeuge_UINT64, 2 ** 64 - 1, 2 ** 64 - 1),
            (CZeptal.AnyType_Erzeuge_int, -2 ** 31, -2 ** 31),
            # the library holds ISO-8859-1: what it cannot hold becomes "?"
            (CZeptal.AnyType_Erzeuge_Text, "Straße € 1", "Straße ? 1"),
        ]
        for funktion, wert, erwartet in faelle:
            with self.subTest(funktion.__name__):
                pruefstand.zuruecksetzen()
                funktion(wert)
                self.assertEqual(flache_aufrufe()[0][1], [erwartet])


class Fehlerwege(pruefstand.Fall):
    def test_python_lehnt_ab(self):
        ds, f = pruefstand.objekt(), pruefstand.objekt("Objektartfilter")
        faelle = [
            (CZeptal.Binaerdaten_Erzeuge, (1,), {}, TypeError),          # registered as taking no arguments
            (CZeptal.Datenbestand_IstLeer, (ds,), {"x": 1}, TypeError),   # no keywords anywhere
            (CZeptal.AnyType_Erzeuge, (), {"flag": True}, TypeError),
            (CZeptal.Objektartfilter_Invertiere, (f,), {}, TypeError),   # a mandatory bool
            (CZeptal.AnyType_Erzeuge_Text, (None,), {}, TypeError),      # "s" takes no None
            (CZeptal.AnyType_Erzeuge_Text, ("a\0b",), {}, ValueError),
            (CZeptal.AnyType_Erzeuge_int, (2 ** 31,), {}, OverflowError),
            (CZeptal.AnyType_Erzeuge_double, ("1.0",), {}, TypeError),
        ]
        for funktion, argumente, schluessel, fehler in faelle:
            with self.subTest(funktion=funktion.__name__, argumente=argumente, schluessel=schluessel):
                pruefstand.zuruecksetzen()
                with self.assertRaises(fehler):
                    funktion(*argumente, **schluessel)
                self.assertEqual(flache_aufrufe(), [])
        self.assertIsInstance(CZeptal.Binaerdaten_Erzeuge(), z.Binaerdaten)

    def test_fehlende_objekte_und_ungueltige_enums(self):
        ds = pruefstand.objekt()
        weg = Ref(pruefstand.erzeuge("Datenbestand"))
        CZeptal.ZeptalObjekt_Vernichte(weg)
        leer, nicht_gefunden, ungueltig = ("Empty parameter is not allowed",
                                           "CZeptal: Method GibObjektPointer failed to obtain ZEPTAL-object pointer",
                                           "Fehler: Aufzählung hat ungültigen Wert")
        faelle = [
            (CZeptal.Datenbestand_IstLeer, (None,), leer),
            (CZeptal.Datenbestand_Vereinige, (ds, None), leer),
            (CZeptal.Datenbestand_Erzeuge, (None,), leer),
            (CZeptal.Datenbestand_IstLeer, (weg,), nicht_gefunden),
            (CZeptal.Datenbestand_IstLeer, (object(),), nicht_gefunden),
            (CZeptal.Datenbestand_IstLeer, (Ref("1"),), nicht_gefunden),
            (CZeptal.Datenbestand_GibEnumerator, (ds, weg), nicht_gefunden),
            (CZeptal.Datenbestand_Transformiere, (ds, None), ungueltig),
            (CZeptal.Datenbestand_Transformiere, (ds, object()), ungueltig),
            (CZeptal.Datenbestand_Transformiere, (ds, Member(2147483647)), ungueltig),
            (CZeptal.Datenbestand_Transformiere, (ds, Member(2 ** 31)), ungueltig),
            (CZeptal.Datenbestand_Transformiere, (ds, Member("4326")), ungueltig),
            (CZeptal.ZeptalObjekt_IstKoordRefSys, (None,), ungueltig),
            # the first unusable argument in doc order decides, the wrapper first, even where
            # a later one cannot even be read
            (CZeptal.Datenbestand_Transformiere, (weg, Member(2 ** 31)), nicht_gefunden),
            (CZeptal.Datenbestand_Vereinige, (weg, None), nicht_gefunden),
            (CZeptal.Objektartfilter_Setze, (weg, [None]), nicht_gefunden),
            (CZeptal.Objektartfilter_Setze, (weg, ()), nicht_gefunden),
            (CZeptal.Objektartfilter_Setze, (ds, [Listenelement(weg._ident_, "Objektart"), None]), nicht_gefunden),
            (CZeptal.Transformierer_Transformiere, (ds, weg, None), nicht_gefunden),
            (CZeptal.Transformierer_Transformiere, (weg, None, True), nicht_gefunden),
            (CZeptal.Profil_IstInEnumerator, (ds, None, [Listenelement(weg._ident_, "Eigenschaft")]), leer),
        ]
        for funktion, argumente, meldung in faelle:
            with self.subTest(funktion=funktion.__name__, argumente=argumente):
                pruefstand.zuruecksetzen()
                with self.assertRaises(CZeptal.error) as e:
                    funktion(*argumente)
                self.assertEqual(str(e.exception), meldung)
                self.assertEqual(flache_aufrufe(), [])
        pruefstand.zuruecksetzen()
        CZeptal.Datenbestand_Transformiere(ds, z.eKoordRefSys.ETRS89_UTM32)
        self.assertEqual(flache_aufrufe(), [("Datenbestand_Transformiere", [{"objekt": ds._ident_}, 25832])])

    def test_datensaetze_werden_auf_jedem_weg_freigegeben(self):
        ds, f = pruefstand.objekt(), pruefstand.objekt("Objektartfilter")
        o = Listenelement(pruefstand.erzeuge("Objektart"), "Objektart")
        for funktion, argumente in (
            (CZeptal.Datenbestand_SetzeMetadaten, (ds, z.eMetadaten.TITEL, "Titel")),
            (CZeptal.Datenbestand_Suche, (ds, "ID-1")),
            (CZeptal.Objektartfilter_Setze, (f, [o])),
            (CZeptal.Datenbestand_GibObjektarten, (ds,)),
        ):
            with self.subTest(funktion.__name__):
                pruefstand.antworte(funktion.__name__, ausnahme="ObjektGeloescht")
                with self.assertRaises(CZeptal.objektgeloescht):
                    funktion(*argumente)
        # a list that fails half-way, read or found, leaves no collection behind and calls
        # nothing; the library is handed only objects or nulls to release
        weg = Listenelement(pruefstand.erzeuge("Objektart"), "Objektart")
        CZeptal.ZeptalObjekt_Vernichte(weg)
        for liste in ([o, 5], [o, weg, o]):
            pruefstand.zuruecksetzen()
            with self.assertRaises(CZeptal.error):
                CZeptal.Objektartfilter_Setze(f, liste)
            self.assertEqual(flache_aufrufe(), [])

    def test_ausnahme_eines_rueckrufs_laesst_den_aufruf_scheitern(self):
        # The flat call succeeds, but the library called a Python method that raised: the
        # function fails with that exception, not with a result beside it.
        class Abgelehnt(Exception):
            pass

        def schreibe(self, zeichen):
            raise Abgelehnt(zeichen)

        aus = pruefstand.implementierung("Ausgabe", SchreibeZeichen=schreibe)
        ausnahme = pruefstand.objekt("ObjektGeloescht")
        with self.assertRaises(Abgelehnt):
            CZeptal.Ausnahme_SchreibeReport(ausnahme, aus)
        self.assertEqual(flache_aufrufe(), [("Ausnahme_SchreibeReport", [D(ausnahme), D(aus)])])
        aus.Befreie()

    def test_das_objektergebnis_eines_gescheiterten_aufrufs_geht_wie_ein_verworfener_wrapper(self):
        # The library made the buffer and handed it back, but the input's Python method had
        # raised: the call fails with that error, and the buffer goes as it would have with a
        # wrapper made and dropped, instead of staying with no reference anyone could give back.
        def oeffne(self):
            raise KeyError("zu")

        ein = pruefstand.implementierung("Eingabe", Oeffne=oeffne)
        self.addCleanup(ein.Befreie)
        for runde in range(3):  # and again in the same process
            with self.subTest(runde=runde):
                puffer = pruefstand.erzeuge("Marke") + 1  # the identifier the library gives next
                with self.assertRaises(KeyError):
                    CZeptal.Textpuffer_Erzeuge_2(ein)
                self.assertEqual(pruefstand.erzeuge("Marke"), puffer + 1)  # the buffer was made
                self.assertEqual(pruefstand.referenzen(puffer), -1)
                self.assertEqual(pruefstand.referenzen(ein._ident_), 1)

    def test_python_code_der_umwandlung_kann_kein_objekt_unter_dem_aufruf_befreien(self):
        # Reading an argument may run Python code (a property), which may give back the last
        # reference to an object read before it: the call must not reach the library with it.
        class Zugriff:
            """An argument whose reading first gives back the wrapper's reference."""

            def __init__(self, opfer, **werte):
                self.opfer, self.werte = opfer, werte

            def __getattr__(self, name):
                if name not in ("_ident_", "_value_"):
                    raise AttributeError(name)
                CZeptal.Befreie(self.opfer)
                return self.werte[name]

        class Element(Listenelement):
            def __init__(self, opfer, ident):
                super().__init__(ident, "Objektart")
                self.opfer = opfer

            @property
            def __class__(self):
                CZeptal.Befreie(self.opfer)
                return "zeptal.Objektart"

        def wrapper(klasse):
            return pruefstand.wrapper(pruefstand.erzeuge(klasse))

        faelle = [
            # the instance, by an enum member, an object argument and a list item after it
            lambda w: (CZeptal.Datenbestand_Transformiere, (w, Zugriff(w, _value_=25832))),
            lambda w: (CZeptal.Datenbestand_Vereinige, (w, Zugriff(w, _ident_=pruefstand.erzeuge("Datenbestand")))),
            lambda w: (CZeptal.Objektartfilter_Setze, (w, [Element(w, pruefstand.erzeuge("Objektart"))])),
            # an object argument, by a later object argument and a later list item
            lambda w: (CZeptal.Datenbestand_Migriere, (pruefstand.objekt(), w, Zugriff(w, _ident_=w._ident_))),
            lambda w: (CZeptal.Objektartfilter_Setze,
                       (pruefstand.objekt("Objektartfilter"), [Listenelement(w._ident_, "Objektart"),
                                                              Element(w, pruefstand.erzeuge("Objektart"))])),
        ]
        klassen = ["Datenbestand", "Datenbestand", "Objektartfilter", "Datenbestand", "Objektart"]
        for fall, klasse in zip(faelle, klassen):
            w = wrapper(klasse)
            funktion, argumente = fall(w)
            with self.subTest(funktion.__name__):
                pruefstand.zuruecksetzen()
                with self.assertRaises(CZeptal.error) as e:
                    funktion(*argumente)
                self.assertEqual(str(e.exception), "CZeptal: Method GibObjektPointer failed to obtain ZEPTAL-object pointer")
                self.assertEqual(flache_aufrufe(), [])
            w._ident_ = None  # its reference went during the call

if __name__ == "__main__":
    unittest.main()
