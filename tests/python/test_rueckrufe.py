"""The callback bridges: the library calls each slot of a proxy, the bridge converts the
arguments, calls the Python method, and converts its result back, or falls back to its default
and leaves the Python exception pending."""

import enum
import gc
import json
import sys
import threading
import unittest

import pruefstand
from pruefstand import Ref

import CZeptal
import zeptal.zeptal as z


class Neu:
    """A library object made for the case; its JSON form in the arguments, its wrapper's form in
    what Python sees."""

    def __init__(self, klasse):
        self.klasse = klasse


class Selbst:
    """The implementation itself, as a method's result."""


FEHLT = object()  # the method does not exist


def form(wert):
    """A value as Python received it, comparable after the call: the type and the value, the
    class and identifier of a wrapper."""
    if wert is None:
        return None
    if isinstance(wert, enum.Enum):
        return (type(wert).__name__, wert.value)
    if isinstance(wert, z.ZeptalObjekt):
        return (type(wert).__name__, wert._ident_)
    return (type(wert).__name__, wert)


def E(klasse, wert):
    return (klasse, wert)


D, F, K, FO, FV, AU = (Neu(k) for k in ("Datenbestand", "Objektartfilter", "Koordinate", "Fachobjekt", "FblVersion",
                                         "DateiAusgabe"))
AK, EK = "AusgabeKonverter", "EingabeKonverter"

# bridge, interface, slot, method, the library's arguments, what Python receives, what the
# method returns (an exception: raises it), what the library gets
GELINGT = [
    ("GibBool", "Abbruchsignal", 1, "Empfange", [], [], [0], 1),
    ("OhneArgumente", "Ausgabe", 1, "Oeffne", [], [], None, None),
    ("IntReferenz", "Ausgabe", 3, "SchreibeZeichen", [-65], [("int", -65)], None, None),
    ("Kodierung", "Ausgabe", 5, "SetzeKodierung", [4], [E("eKodierung", 4)], None, None),
    ("Datenbestand", AK, 1, "Entlade", [D], [D], None, None),
    ("Sort", AK, 2, "SetzeSortierung", [1], [E("eSort", 1)], None, None),
    ("Int", AK, 3, "SetzeDimension", [2 ** 31 - 1], [("int", 2 ** 31 - 1)], None, None),
    ("GibInt", AK, 4, "GibDimension", [], [], -2 ** 31, -2 ** 31),
    ("Float", AK, 5, "SetzeGenauigkeit", [0.1], [("float", 0.10000000149011612)], None, None),
    ("GibFloat", AK, 6, "GibGenauigkeit", [], [], 0.1, 0.10000000149011612),
    ("Bool", AK, 7, "Komprimiere", [1], [("bool", True)], None, None),
    ("MetadatenText", AK, 10, "SetzeMetadaten", [4, "Straße"], [E("eMetadaten", 4), ("str", "Straße")], None, None),
    ("FblVersion", AK, 11, "SetzeFblVersion", [FV], [FV], None, None),
    ("AusgabeTextTextText", AK, 12, "SetzeKonkordanz", [AU, "a", "", "c"], [AU, ("str", "a"), ("str", ""), ("str", "c")],
     None, None),
    ("ObjektartfilterObjektartfilterGibObjekt", EK, 1, "Lade", [None, F], [None, F], D, D),
    ("BoolGibObjekt", EK, 2, "GibVersion", [0], [("bool", False)], None, None),
    ("KoordRefSys", EK, 6, "Transformiere", [25832], [E("eKoordRefSys", 25832)], None, None),
    ("MetadatenGibTextliste", EK, 7, "GibMetadaten", [1], [E("eMetadaten", 1)], ["a", "bc"], ["a", "bc"]),
    ("GibObjekt", EK, 8, "GibFblVersion", [], [], FV, FV),
    ("GibTextliste", EK, 9, "GibObjektarten", [], [], [], []),
    ("TextGibInt", EK, 10, "GibAnzahlObjekte", ["Strasse"], [("str", "Strasse")], -5, -5),
    ("IntFortTyp", "Fortschrittswaechter", 1, "Melde", [50, 2], [("int", 50), E("eFortTyp", 2)], None, None),
    ("IntTextMeldTyp", "Protokollant", 1, "Melde", [7, "Hallo", 2], [("int", 7), ("str", "Hallo"), E("eMeldTyp", 2)],
     None, None),
    ("KoordinateKoordRefSysBoolGibBool", "Transformierer", 1, "Transformiere", [K, 4326, 1],
     [K, E("eKoordRefSys", 4326), ("bool", True)], True, 1),
    ("KoordRefSysGibBool", "Transformierer", 2, "IstUnterstuetzt", [4326], [E("eKoordRefSys", 4326)], 0, 0),
    ("FachobjektDatenbestand", "ObjektWandler", 1, "Wandle", [FO, None], [FO, None], None, None),
    ("TextKodierungKodierungGibText", "Transkodierer", 1, "Transkodiere", ["abc", 1, 4],
     [("str", "abc"), E("eKodierung", 1), E("eKodierung", 4)], "xyz", "xyz"),
    ("IntKodierungKodierungGibInt", "Transkodierer", 2, "Transkodiere", [228, 1, 3],
     [("int", 228), E("eKodierung", 1), E("eKodierung", 3)], 229, 229),
    ("KodierungGibBool", "Transkodierer", 3, "IstUnterstuetzt", [3], [E("eKodierung", 3)], "ja", 1),
    ("GibText", "Verarbeiter", 1, "FuehreAus", [], [], "fertig", "fertig"),
    ("GibObjektInZeiger", "Verarbeiter", 2, "Kopiere", [], [], Selbst, Selbst),
    # further cases of the same bridges
    ("GibBool", "Eingabe", 5, "IstGueltig", [], [], [], 0),
    ("GibObjektInZeiger", "Verarbeiter", 2, "Kopiere", [], [], None, None),
    # a proxy handed to Python is its own Python object
    ("AusgabeTextTextText", AK, 12, "SetzeKonkordanz", [Selbst, "a", "b", "c"],
     [Selbst, ("str", "a"), ("str", "b"), ("str", "c")], None, None),
    # texts handed back are the str's UTF-8 bytes as they are, which the library does not
    # read as its own form
    ("GibText", "Verarbeiter", 1, "FuehreAus", [], [], "ä", "Ã¤"),
    ("GibTextliste", EK, 9, "GibObjektarten", [], [], ["ä"], ["Ã¤"]),
    # the logger's bridge makes the method name a str as every library text; the others hand it
    # to Python as UTF-8
    ("IntTextMeldTyp", "Protokollant", 1, "Meldeä", [1, "", 0], [("int", 1), ("str", ""), E("eMeldTyp", 0)], None, None),
]

DATENTYP = "CZeptal: Method GibObjektPointer failed to obtain ZEPTAL-object pointer"
NUL = "embedded null character"  # as the parse unit "s" refuses an argument
ENUM = "CZeptal: Method BaueEnum failed to call enum object"


class Unwahr:
    def __bool__(self):
        raise ZeroDivisionError


# bridge, interface, slot, method, the library's arguments, what the method returns or raises
# (an exception class; FEHLT: the method does not exist), whether it was called, what the library gets, the exception
# pending, its message when it is the binding's
SCHEITERT = [
    ("GibBool", "Abbruchsignal", 1, "Empfange", [], ValueError, True, 0, ValueError, None),
    ("OhneArgumente", "Ausgabe", 1, "Oeffne", [], ValueError, True, None, ValueError, None),
    ("OhneArgumente", "Ausgabe", 1, "Oeffneä", [], None, False, None, UnicodeDecodeError, None),
    ("IntReferenz", "Ausgabe", 3, "SchreibeZeichen", [65], FEHLT, False, None, AttributeError, None),
    ("Kodierung", "Ausgabe", 5, "SetzeKodierung", [99], None, False, None, CZeptal.error, ENUM),
    ("Datenbestand", AK, 1, "Entlade", [Neu("Unbekannt")], None, False, None, CZeptal.error,
     "CZeptal: Class Datenbestand is not python-callable"),
    ("Sort", AK, 2, "SetzeSortierung", [1], ValueError, True, None, ValueError, None),
    ("Int", AK, 3, "SetzeDimension", [3], ValueError, True, None, ValueError, None),
    ("GibInt", AK, 4, "GibDimension", [], "3", True, -1, TypeError, None),
    ("GibInt", AK, 4, "GibDimension", [], 2 ** 31, True, -1, OverflowError, None),
    ("GibInt", AK, 4, "GibDimension", [], 1.5, True, -1, TypeError, None),  # on every Python
    ("GibInt", "Eingabe", 3, "LiesZeichen", [], None, True, -1, TypeError, None),
    ("Float", AK, 5, "SetzeGenauigkeit", [1.5], ValueError, True, None, ValueError, None),
    ("GibFloat", AK, 6, "GibGenauigkeit", [], "1.5", True, -1.0, TypeError, None),
    ("Bool", AK, 7, "Komprimiere", [0], ValueError, True, None, ValueError, None),
    ("MetadatenText", AK, 10, "SetzeMetadaten", [0, "x"], None, False, None, CZeptal.error, ENUM),
    ("FblVersion", AK, 11, "SetzeFblVersion", [None], ValueError, True, None, ValueError, None),
    ("AusgabeTextTextText", AK, 12, "SetzeKonkordanz", [None, "a", "b", "c"], ValueError, True, None, ValueError,
     None),
    ("ObjektartfilterObjektartfilterGibObjekt", EK, 1, "Lade", [None, None], 5, True, None, CZeptal.error, DATENTYP),
    ("BoolGibObjekt", EK, 2, "GibVersion", [1], ValueError, True, None, ValueError, None),
    ("KoordRefSys", EK, 6, "Transformiere", [4326], ValueError, True, None, ValueError, None),
    ("MetadatenGibTextliste", EK, 7, "GibMetadaten", [1], ("a",), True, [], TypeError,
     "GibMetadaten() must return a list, not tuple"),
    ("GibTextliste", EK, 9, "GibObjektarten", [], "ab", True, [], TypeError,
     "GibObjektarten() must return a list, not str"),
    ("GibObjekt", EK, 11, "GibEingabe", [], Ref(1), True, None, CZeptal.error, DATENTYP),
    ("GibTextliste", EK, 9, "GibObjektarten", [], ["x", 5, b"y"], True, ["x", "", ""], TypeError,
     "GibObjektarten() must return a list of str, not one holding int at 1"),
    ("GibTextliste", EK, 9, "GibObjektarten", [], ValueError, True, [], ValueError, None),
    # a text with a NUL, which the library would take only up to it, is refused as a module
    # function refuses such an argument; such an item is left empty, as one of the wrong type is
    ("GibText", "Verarbeiter", 1, "FuehreAus", [], "Kopf\0Rest", True, "", ValueError, NUL),
    ("TextKodierungKodierungGibText", "Transkodierer", 1, "Transkodiere", ["abc", 1, 4], "x\0", True, "abc",
     ValueError, NUL),
    ("GibTextliste", EK, 9, "GibObjektarten", [], ["a", "Strasse\0Weg", "b"], True, ["a", "", "b"], ValueError, NUL),
    ("MetadatenGibTextliste", EK, 7, "GibMetadaten", [1], ["\0"], True, [""], ValueError, NUL),
    # the first item that fails is the one reported, whatever fails after it
    ("GibTextliste", EK, 9, "GibObjektarten", [], ["x", 5, "\ud800", "a\0b", "y"], True, ["x", "", "", "", "y"],
     TypeError, "GibObjektarten() must return a list of str, not one holding int at 1"),
    ("GibTextliste", EK, 9, "GibObjektarten", [], ["x\0", "\ud800", 5], True, ["", "", ""], ValueError, NUL),
    ("TextGibInt", EK, 10, "GibAnzahlObjekte", ["a"], ValueError, True, 0, ValueError, None),
    ("TextGibInt", EK, 10, "GibAnzahlObjekte", ["a"], -2 ** 31 - 1, True, -1, OverflowError, None),
    ("IntFortTyp", "Fortschrittswaechter", 1, "Melde", [1, 0], ValueError, True, None, ValueError, None),
    ("IntTextMeldTyp", "Protokollant", 1, "Melde", [1, "x", 99], None, False, None, CZeptal.error, ENUM),
    ("IntTextMeldTyp", "Protokollant", 1, "Melde", [1, "x", 0], FEHLT, False, None, AttributeError, None),
    ("KoordinateKoordRefSysBoolGibBool", "Transformierer", 1, "Transformiere", [None, 4326, 0], ValueError, True,
     0, ValueError, None),
    ("KoordRefSysGibBool", "Transformierer", 2, "IstUnterstuetzt", [4326], Unwahr(), True, 0, CZeptal.error,
     "CZeptal: Method GibBoolean failed to obtain bool object"),
    ("FachobjektDatenbestand", "ObjektWandler", 1, "Wandle", [None, None], ValueError, True, None, ValueError, None),
    ("TextKodierungKodierungGibText", "Transkodierer", 1, "Transkodiere", ["abc", 1, 4], FEHLT, False, "abc",
     AttributeError, None),
    ("TextKodierungKodierungGibText", "Transkodierer", 1, "Transkodiere", ["abc", 1, 4], b"x", True, "abc", TypeError,
     "Transkodiere() must return a str, not bytes"),
    ("IntKodierungKodierungGibInt", "Transkodierer", 2, "Transkodiere", [1, 1, 3], ValueError, True, -1,
     ValueError, None),
    ("KodierungGibBool", "Transkodierer", 3, "IstUnterstuetzt", [3], ValueError, True, 0, ValueError, None),
    ("GibText", "Verarbeiter", 1, "FuehreAus", [], 5, True, "", TypeError, "FuehreAus() must return a str, not int"),
    ("GibObjektInZeiger", "Verarbeiter", 2, "Kopiere", [], ValueError, True, None, ValueError, None),
]


def implementierung(interface, methode, antwort, aufrufe):
    """A Python implementation whose method of that name records what it receives and answers."""

    def aufruf(self, *argumente):
        aufrufe.append([Selbst if a is self else form(a) for a in argumente])
        if isinstance(antwort, type) and issubclass(antwort, BaseException):
            raise antwort("aus Python")
        return self if antwort is Selbst else antwort

    return pruefstand.implementierung(interface, **({} if antwort is FEHLT else {methode: aufruf}))


class Bruecken(pruefstand.Fall):
    def fall(self, interface, slot, methode, argumente, antwort):
        """Calls the slot; gives what the library got, the pending exception and what the
        method received. Checks that nothing is left behind: library references of the
        arguments, the implementation's Python references, the proxy itself."""
        aufrufe, objekte = [], {}

        def json_wert(a):
            if a is Selbst:
                return {"objekt": impl._ident_}
            if isinstance(a, Neu):
                if id(a) not in objekte:
                    objekte[id(a)] = pruefstand.erzeuge(a.klasse)
                    pruefstand.referenziere(objekte[id(a)])  # held, as by the caller in the library
                return {"objekt": objekte[id(a)]}
            return a

        if isinstance(antwort, Neu):
            antwort = Ref(json_wert(antwort)["objekt"])
        impl = implementierung(interface, methode, antwort, aufrufe)
        argumente = [json_wert(a) for a in argumente]
        zaehler = sys.getrefcount(impl)
        ergebnis, ausnahme = pruefstand.rueckruf(impl._ident_, slot, methode, *argumente)
        # the exception's traceback holds the method's frame, and so the implementation
        fehler = (type(ausnahme), str(ausnahme)) if ausnahme else (None, None)
        del ausnahme
        gc.collect()
        # an object result that the bridge held for the library, called outside any module
        # function, is let go of when the next one ends
        CZeptal.Befreie(None)
        self.assertEqual(sys.getrefcount(impl), zaehler)
        for o in objekte.values():
            self.assertEqual(pruefstand.referenzen(o), 1)
            CZeptal.Befreie(Ref(o))
        self.assertIn("ergebnis", ergebnis)
        ident = impl._ident_
        # the reference taken for the proxy as an argument is given back after the call
        self.assertEqual(pruefstand.referenzen(ident), 1)
        impl.Befreie()
        self.assertEqual(pruefstand.referenzen(ident), -1)
        return ergebnis["ergebnis"], fehler, aufrufe, objekte, impl

    def test_argumente_und_ergebnisse(self):
        for bruecke, interface, slot, methode, argumente, python, antwort, erwartet in GELINGT:
            with self.subTest(bruecke=bruecke, methode=methode, antwort=antwort):
                ergebnis, ausnahme, erhalten, objekte, impl = self.fall(interface, slot, methode, argumente, antwort)

                def aufgeloest(w):
                    if isinstance(w, Neu):
                        return (w.klasse, objekte[id(w)])
                    return w

                self.assertEqual(ausnahme, (None, None))
                self.assertEqual(erhalten, [[aufgeloest(p) for p in python]])
                if erwartet is Selbst:
                    erwartet = {"objekt": ergebnis["objekt"]}  # the proxy itself, checked below
                    self.assertEqual(pruefstand.referenzen(ergebnis["objekt"]), -1)
                elif isinstance(erwartet, Neu):
                    erwartet = {"objekt": objekte[id(erwartet)]}
                self.assertEqual(ergebnis, erwartet)

    def test_fehlschlag_gibt_den_vorgabewert(self):
        for bruecke, interface, slot, methode, argumente, antwort, gerufen, erwartet, fehler, meldung in SCHEITERT:
            with self.subTest(bruecke=bruecke, methode=methode, antwort=antwort):
                ergebnis, (typ, text), erhalten, _, _ = self.fall(interface, slot, methode, argumente, antwort)
                self.assertEqual(ergebnis, erwartet)
                self.assertIs(typ, fehler)
                if meldung:
                    self.assertEqual(text, meldung)
                self.assertEqual(len(erhalten), 1 if gerufen else 0)

    def test_alle_bruecken_kommen_vor(self):
        self.assertEqual(len({f[0] for f in GELINGT}), 31)
        self.assertEqual({f[0] for f in SCHEITERT}, {f[0] for f in GELINGT})


class TextlistenUeberDieBruecke(unittest.TestCase):
    def test_eine_liste_die_der_sammler_beim_lesen_aendert(self):
        # Making an item's exception may run the collector on 3.9, whose finaliser here changes
        # the list the bridge reads; 3.12 defers it to the bytecode loop. In a fresh interpreter,
        # as reading freed items may kill it. The module function fails with the item's
        # exception on every Python; the library gets a list either way: on 3.9 an empty one,
        # as what was read is no longer the method's list.
        from test_modul import skript

        r = skript("""
            import gc, json
            import CZeptal, pruefstand

            class Zyklus:
                def __init__(self, liste, aendere):
                    self.selbst, self.liste, self.aendere = self, liste, aendere

                def __del__(self):
                    self.aendere(self.liste)

            behalten = []

            def methode(self, *_):
                # the cycle is left with the collector off, and with enough objects made since
                # it last ran that the bridge's first allocation runs it
                gc.disable()
                liste = ["\\ud800"] + ["t%d" % i for i in range(20)]
                Zyklus(liste, aendere)
                behalten.append([[] for _ in range(50)])
                gc.enable()
                return liste

            impl = pruefstand.implementierung("EingabeKonverter", GibObjektarten=methode, GibMetadaten=methode)
            offen = pruefstand.offene_datensaetze(), pruefstand.offene_textlisten()
            schwelle = gc.get_threshold()
            gc.set_threshold(1)
            try:
                for aendere in (list.clear, lambda liste: liste.__delitem__(slice(1, None))):
                    try:
                        CZeptal.EingabeKonverter_GibObjektarten(impl)
                        print(json.dumps(None))
                    except Exception as e:
                        print(json.dumps(type(e).__name__))
                    ergebnis, ausnahme = pruefstand.rueckruf(impl._ident_, 7, "GibMetadaten", 1)
                    print(json.dumps([ergebnis["ergebnis"], type(ausnahme).__name__]))
                    del ausnahme
            finally:
                gc.set_threshold(*schwelle)
            impl.Befreie()
            print(json.dumps((pruefstand.offene_datensaetze(), pruefstand.offene_textlisten()) == offen))
        """)
        self.assertEqual(r.returncode, 0, r.stderr)
        gelesen = [] if sys.version_info < (3, 12) else [""] + ["t%d" % i for i in range(20)]
        fehler = "UnicodeEncodeError"
        self.assertEqual([json.loads(z) for z in r.stdout.splitlines()], [fehler, [gelesen, fehler]] * 2 + [True])


class TexteUeberDieBruecke(pruefstand.Fall):
    def test_ein_text_mit_nul_laesst_die_modulfunktion_scheitern(self):
        # as it would fail with that text as its own argument, where it gave the part before the
        # NUL as its result
        with self.assertRaises(ValueError) as argument:
            CZeptal.Datenbestand_Suche(pruefstand.objekt(), "Kopf\0Rest")
        kodierung = z.eKodierung(1)
        faelle = [
            (CZeptal.Verarbeiter_FuehreAus, "Verarbeiter", "FuehreAus", (), "Kopf\0Rest"),
            (CZeptal.Transkodierer_Transkodiere_0, "Transkodierer", "Transkodiere", ("abc", kodierung, kodierung),
             "Kopf\0Rest"),
            (CZeptal.EingabeKonverter_GibObjektarten, "EingabeKonverter", "GibObjektarten", (), ["a", "Strasse\0Weg"]),
        ]
        for funktion, interface, methode, argumente, antwort in faelle:
            with self.subTest(methode):
                impl = pruefstand.implementierung(interface, **{methode: lambda self, *_, a=antwort: a})
                with self.assertRaises(ValueError) as e:
                    funktion(impl, *argumente)
                self.assertEqual(str(e.exception), str(argument.exception))
                impl.Befreie()


def frisches_objekt(gegeben):
    """A wrapper of a new library object that holds the object's only reference; its identifier
    goes to gegeben."""
    w = pruefstand.wrapper(pruefstand.erzeuge("Datenbestand"))
    gegeben.append(w._ident_)
    return w


def gebender_verarbeiter(gegeben):
    """A Python Verarbeiter whose Kopiere hands the library such an object on every call."""
    return pruefstand.implementierung("Verarbeiter", Kopiere=lambda self: frisches_objekt(gegeben))


class ObjekteUeberDieBruecke(pruefstand.Fall):
    """Library objects that cross a bridge during a module function's call."""

    def test_ein_frischer_wrapper_als_ergebnis_lebt_bis_zur_uebergabe(self):
        # The method's wrapper holds the object's only reference; the library still gets a live
        # object, and once the module function has handed it on nothing holds it but its result.
        faelle = [
            (CZeptal.EingabeKonverter_Lade, "EingabeKonverter", "Lade", ()),
            (CZeptal.EingabeKonverter_GibVersion, "EingabeKonverter", "GibVersion", (True,)),
            (CZeptal.EingabeKonverter_GibFblVersion, "EingabeKonverter", "GibFblVersion", ()),
            (CZeptal.EingabeKonverter_GibEingabe, "EingabeKonverter", "GibEingabe", ()),
            (CZeptal.Verarbeiter_Kopiere, "Verarbeiter", "Kopiere", ()),
        ]
        for funktion, interface, methode, argumente in faelle:
            with self.subTest(methode):
                gegeben = []
                impl = pruefstand.implementierung(interface, **{methode: lambda self, *_: frisches_objekt(gegeben)})
                ergebnis = funktion(impl, *argumente)
                self.assertEqual((type(ergebnis), ergebnis._ident_), (z.Datenbestand, gegeben[0]))
                self.assertEqual(pruefstand.referenzen(gegeben[0]), 1)
                del ergebnis
                self.assertEqual(pruefstand.referenzen(gegeben[0]), -1)
                impl.Befreie()

    def test_ein_ergebnis_ausserhalb_jeder_modulfunktion_lebt_bis_zur_naechsten(self):
        # The library may call a bridge while no module function runs on the thread (here the
        # bench's own slot call): the object it gets lives until the next module function that
        # Python calls on the thread has ended. One that the method runs is not that one: the
        # library may still use what an earlier call gave it.
        gegeben = []

        def kopiere(self):
            neu = CZeptal.AnyType_Erzeuge()
            gegeben.append(neu._ident_)
            return neu

        impl = pruefstand.implementierung("Verarbeiter", Kopiere=kopiere)
        for _ in range(1000):
            ergebnis, ausnahme = pruefstand.rueckruf(impl._ident_, 2, "Kopiere")
            self.assertIsNone(ausnahme)
            self.assertEqual(ergebnis["ergebnis"], {"objekt": gegeben[-1]})
        self.assertEqual({pruefstand.referenzen(i) for i in gegeben}, {1})
        CZeptal.Befreie(None)
        self.assertEqual({pruefstand.referenzen(i) for i in gegeben}, {-1})
        impl.Befreie()
        # or until the finaliser runs
        from test_modul import skript

        r = skript("""
            import CZeptal, pruefstand
            gegeben = []
            def kopiere(self):
                gegeben.append(CZeptal.AnyType_Erzeuge())
                return gegeben.pop()
            impl = pruefstand.implementierung("Verarbeiter", Kopiere=kopiere)
            ident = pruefstand.rueckruf(impl._ident_, 2, "Kopiere")[0]["ergebnis"]["objekt"]
            vorher = pruefstand.referenzen(ident)
            pruefstand.rufe_finalisierer()
            print(vorher, pruefstand.referenzen(ident))
        """)
        self.assertEqual(r.stdout.split(), ["1", "-1"], r.stderr)

    def test_was_eine_bruecke_haelt_ueberlebt_den_python_code_den_sie_ausfuehrt(self):
        # Outside any module function, every bridge with an object result hands the library a
        # live object whatever Python code runs in the bridge: a module function in the method,
        # the release of an argument's wrapper (its __del__ runs Befreie), the last reference
        # of a proxy argument (its Python object's __del__ runs a module function). Neither
        # this call's result nor an earlier call's goes before Python's next module function.
        loslassen = []  # proxies that the library lets go of during a call, one per call

        def filter():
            f = pruefstand.erzeuge("Objektartfilter")
            pruefstand.referenziere(f)  # the library's own
            self.addCleanup(CZeptal.Befreie, Ref(f))
            return {"objekt": f}

        def proxy():
            p = pruefstand.implementierung("Ausgabe", __del__=lambda self: CZeptal.Befreie(None))
            loslassen.append(p._ident_)
            pruefstand.referenziere(p._ident_)  # the library's own, and soon the only one
            p.Befreie()
            return {"objekt": loslassen[-1]}

        faelle = [
            # bridge, interface, slot, method, the library's arguments, whether the method runs a
            # module function
            ("GibObjektInZeiger", "Verarbeiter", 2, "Kopiere", lambda: [], True),
            ("GibObjekt", "EingabeKonverter", 8, "GibFblVersion", lambda: [], True),
            ("BoolGibObjekt", "EingabeKonverter", 2, "GibVersion", lambda: [1], True),
            ("ObjektartfilterObjektartfilterGibObjekt", "EingabeKonverter", 1, "Lade", lambda: [None, None], True),
            ("ObjektartfilterObjektartfilterGibObjekt", "EingabeKonverter", 1, "Lade", lambda: [filter(), filter()],
             False),
            ("ObjektartfilterObjektartfilterGibObjekt", "EingabeKonverter", 1, "Lade", lambda: [proxy(), None],
             False),
        ]
        for nummer, (bruecke, interface, slot, methode, argumente, ruft) in enumerate(faelle):
            with self.subTest(nummer, bruecke=bruecke):
                # made before the first call, as a module function that Python calls between
                # the two may let go of the first call's result
                vorrat = [pruefstand.wrapper(pruefstand.erzeuge("Datenbestand")) for _ in range(2)]
                gegeben = [w._ident_ for w in reversed(vorrat)]
                je_aufruf = [argumente() for _ in gegeben]

                def antwort(self, *_):
                    if loslassen:
                        pruefstand.dereferenziere(loslassen.pop(0))
                    if ruft:
                        CZeptal.Befreie(None)
                    return vorrat.pop()  # the only Python reference, and the object's only one

                impl = pruefstand.implementierung(interface, **{methode: antwort})
                erhalten = [pruefstand.rueckruf(impl._ident_, slot, methode, *a) for a in je_aufruf]
                self.assertEqual(erhalten, [({"ergebnis": {"objekt": i}}, None) for i in gegeben])
                self.assertEqual([pruefstand.referenzen(i) for i in gegeben], [1, 1])
                CZeptal.Befreie(None)
                self.assertEqual([pruefstand.referenzen(i) for i in gegeben], [-1, -1])
                impl.Befreie()

    def test_was_ein_faden_ausserhalb_haelt_geht_mit_ihm(self):
        # A thread on which Python calls no module function holds each result it hands the
        # library outside module functions until its thread state ends.
        w = CZeptal.AnyType_Erzeuge()
        impl = pruefstand.implementierung("Verarbeiter", Kopiere=lambda self: w)
        vorher = sys.getrefcount(w)
        gehalten = []

        def faden():
            for _ in range(1000):
                pruefstand.rueckruf(impl._ident_, 2, "Kopiere")
            gehalten.append(sys.getrefcount(w) - vorher)

        t = threading.Thread(target=faden)
        t.start()
        t.join()
        self.assertEqual((gehalten, sys.getrefcount(w) - vorher), ([1000], 0))
        impl.Befreie()

    def test_was_eine_freigabe_der_bibliothek_gibt_lebt_bis_zur_naechsten_modulfunktion(self):
        # What a bridge holds is let go of when its module function ends, or with the thread
        # state; a __del__ that such a release runs may make the library call a bridge outside
        # module functions (here the bench's slot call). Its result is held as any other such
        # one: until the next module function ends, and the end of a thread takes it along.
        gegeben = []
        geber = gebender_verarbeiter(gegeben)

        class Letzter(z.Datenbestand):
            __slots__ = ()

            def __del__(self):
                super().__del__()  # Befreie: a module function, which lets go of what was held before
                pruefstand.rueckruf(geber._ident_, 2, "Kopiere")

        def letzter(self):
            ident = pruefstand.erzeuge("Datenbestand")
            pruefstand.referenziere(ident)  # the wrapper's, which its release gives back
            return Letzter(ident)

        impl = pruefstand.implementierung("Verarbeiter", Kopiere=letzter)
        ergebnis = CZeptal.Verarbeiter_Kopiere(impl)
        self.assertEqual(pruefstand.referenzen(gegeben[-1]), 1)
        CZeptal.Befreie(ergebnis)
        self.assertEqual(pruefstand.referenzen(gegeben[-1]), -1)

        t = threading.Thread(target=pruefstand.rueckruf, args=(impl._ident_, 2, "Kopiere"))
        t.start()
        t.join()
        self.assertEqual((len(gegeben), pruefstand.referenzen(gegeben[-1])), (2, -1))
        impl.Befreie()
        geber.Befreie()

    def test_was_der_eigene_python_code_einer_modulfunktion_uebergeben_laesst_lebt_wie_ausserhalb(self):
        # Python code that a module function runs of its own (reading an argument, the package
        # class of its result or of a library exception) is no library call of that function: a
        # bridge that this code makes the library call (here the bench's slot call) holds as one
        # outside module functions does. Inside another bridge that is until the module function
        # outside has ended, not only until the inner one has.
        gegeben = []
        geber = gebender_verarbeiter(gegeben)
        self.addCleanup(geber.Befreie)

        def uebergib():
            pruefstand.rueckruf(geber._ident_, 2, "Kopiere")

        class Lesend:
            def __init__(self, ident):
                self.ident = ident

            @property
            def _ident_(self):
                uebergib()
                return self.ident

        ersetzt = []

        def klasse(name):
            # the package class of that name, for the case replaced by one whose __init__ runs
            # uebergib
            echt = getattr(z, name)

            def __init__(wrapper, ident):
                uebergib()
                echt.__init__(wrapper, ident)

            ersetzt.append((name, echt))
            setattr(z, name, type(name, (echt,), {"__slots__": (), "__init__": __init__}))

        def ausnahme():
            # translated by a hand-written body
            klasse("ObjektGeloescht")
            pruefstand.antworte("AnyType_GibTyp", ausnahme="ObjektGeloescht")
            with self.assertRaises(CZeptal.objektgeloescht):
                CZeptal.AnyType_Gib(Ref(ziel))

        def variantwert(lies):
            # the reader is a hand-written body
            werte = CZeptal.AnyType_Erzeuge_Datum(Ref(pruefstand.erzeuge("Datum")))
            klasse("Datum")
            lies(werte)

        def argument():
            pruefstand.antworte("Datenbestand_Leere", ergebnis=None)
            CZeptal.Datenbestand_Leere(Lesend(ziel))

        def befreie():
            pruefstand.referenziere(ziel)  # the reference that Befreie gives back
            CZeptal.Befreie(Lesend(ziel))

        def finish():
            proxy = CZeptal.InitInterface("Ausgabe")
            CZeptal.FinishInterface(Lesend(proxy))
            CZeptal.Befreie(Ref(proxy))

        faelle = [
            ("Argument", argument),
            ("Ergebnis", lambda: (klasse("AnyType"), CZeptal.AnyType_Erzeuge())),
            ("Ausnahme", ausnahme),
            ("Variantwert", lambda: variantwert(CZeptal.AnyType_Gib)),
            ("Werteliste", lambda: variantwert(CZeptal.AnyType_GibAlle)),
            ("Befreie", befreie),
            ("FinishInterface", finish),
        ]
        ziel = pruefstand.erzeuge("Datenbestand")
        pruefstand.referenziere(ziel)
        self.addCleanup(CZeptal.Befreie, Ref(ziel))
        for name, innen in faelle:
            with self.subTest(name):
                beobachtet = []

                def aussen(self):
                    innen()  # the inner module function
                    beobachtet.append(pruefstand.referenzen(gegeben[-1]))

                impl = pruefstand.implementierung("Verarbeiter", Kopiere=aussen)
                try:
                    CZeptal.Verarbeiter_Kopiere(impl)
                finally:
                    while ersetzt:
                        setattr(z, *ersetzt.pop())
                self.assertEqual((beobachtet, pruefstand.referenzen(gegeben[-1])), ([1], -1))
                impl.Befreie()

    def test_ein_faden_hat_einen_ort_fuer_was_er_ausserhalb_haelt(self):
        # The first object a thread holds outside module functions makes the thread state's
        # dictionary, and on 3.9 making it may run the collector, whose finalisers may call
        # bridges in turn: they hold in the same place, which goes with the thread.
        class Zyklus:
            def __del__(self):
                pruefstand.rueckruf(geber._ident_, 2, "Kopiere")

        gegeben, halde = [], []

        def zuletzt(self):
            w = frisches_objekt(gegeben)
            gc.collect()
            halde.extend([] for _ in range(10))  # counted by the collector, and kept
            zyklus = Zyklus()
            zyklus.selbst = zyklus
            del zyklus
            gc.set_threshold(1)  # the next object the collector counts runs it
            return w

        geber = gebender_verarbeiter(gegeben)
        impl = pruefstand.implementierung("Verarbeiter", Kopiere=zuletzt)
        schwellen = gc.get_threshold()
        try:
            t = threading.Thread(target=pruefstand.rueckruf, args=(impl._ident_, 2, "Kopiere"))
            t.start()
            t.join()
        finally:
            gc.set_threshold(*schwellen)
        gc.collect()
        CZeptal.Befreie(None)  # where the collector ran it on this thread after all
        self.assertEqual([pruefstand.referenzen(i) for i in gegeben], [-1, -1])
        impl.Befreie()
        geber.Befreie()

    def test_ein_proxy_als_argument_behaelt_seine_referenzen(self):
        erhalten = []
        k = pruefstand.implementierung("AusgabeKonverter", SetzeKonkordanz=lambda self, *a: erhalten.append(a))
        aus = pruefstand.implementierung("Ausgabe")
        for _ in range(3):
            CZeptal.AusgabeKonverter_SetzeKonkordanz(k, aus, "a", "b", "c")
        self.assertEqual(erhalten, [(aus, "a", "b", "c")] * 3)
        self.assertEqual(pruefstand.referenzen(aus._ident_), 1)
        ident = aus._ident_
        del erhalten[:]
        aus.Befreie()
        self.assertEqual(pruefstand.referenzen(ident), -1)
        k.Befreie()


if __name__ == "__main__":
    unittest.main()
