"""Variant values read without knowing their element type: the generic readers and the
enumerator over the values, on values that the stand-in really holds."""

import unittest

import pruefstand
from pruefstand import Ref, flache_aufrufe

import CZeptal
import zeptal.zeptal as z

KEINE_DATEN = "Das AnyType-Objekt enthält keine Daten."
NICHT_UNTERSTUETZT = "Datentyp wird nicht unterstützt."


def objekte(klasse, n=3):
    return [Ref(pruefstand.erzeuge(klasse)) for _ in range(n)]


def lesbar(wert):
    """A wrapper as its class and identifier, any other value as it is."""
    return (type(wert), wert._ident_) if isinstance(wert, z.ZeptalObjekt) else wert


def variantwert(suffix, werte):
    a = getattr(CZeptal, "AnyType_Erzeuge_" + suffix)(werte[0])
    for w in werte[1:]:
        getattr(CZeptal, "AnyType_FuegeHinzu_" + suffix)(a, w)
    return a


def flach():
    """The names of the flat functions called since the last reset."""
    return [name for name, _ in flache_aufrufe()]


class Lesen(pruefstand.Fall):
    def test_jeder_elementtyp_auf_allen_wegen(self):
        texte = ["Straße", "", "€"]
        faelle = [
            ("int", z.eTyp.INT, [5, -2 ** 31, 7], [5, -2 ** 31, 7]),
            ("UINT64", z.eTyp.UINT64, [2 ** 64 - 1, 0, 2 ** 32], [2 ** 64 - 1, 0, 2 ** 32]),
            ("double", z.eTyp.DOUBLE, [0.1, -1.5, 1e300], [0.1, -1.5, 1e300]),
            ("float", z.eTyp.FLOAT, [0.1, 2.5, -4], [0.10000000149011612, 2.5, -4.0]),
            ("bool", z.eTyp.BOOL, [True, False, True], [True, False, True]),
            ("Text", z.eTyp.TEXT, texte, ["Straße", "", "?"]),
        ]
        for klasse, typ in (("Datum", z.eTyp.DATUM), ("Koordinate", z.eTyp.KOORDINATE),
                            ("Fachobjekt", z.eTyp.FACHOBJEKT), ("Geometrie", z.eTyp.GEOMETRIE),
                            ("Binaerdaten", z.eTyp.BINAERDATEN)):
            werte = objekte(klasse)
            faelle.append((klasse, typ, werte, [(getattr(z, klasse), w._ident_) for w in werte]))
        for suffix, typ, werte, erwartet in faelle:
            with self.subTest(suffix):
                a = variantwert(suffix, werte)
                self.assertIs(CZeptal.AnyType_GibTyp(a), typ)
                self.assertEqual(CZeptal.AnyType_GibAnzahl(a), 3)

                pruefstand.zuruecksetzen()
                self.assertEqual(lesbar(CZeptal.AnyType_Gib(a)), erwartet[0])
                self.assertEqual(flach(), ["AnyType_GibTyp", "AnyType_Gib_" + suffix])
                pruefstand.zuruecksetzen()
                self.assertEqual([lesbar(CZeptal.AnyType_GibBei(a, i)) for i in range(3)], erwartet)
                self.assertEqual(flach(), ["AnyType_GibTyp", "AnyType_GibBei_" + suffix] * 3)
                pruefstand.zuruecksetzen()
                self.assertEqual([lesbar(w) for w in CZeptal.AnyType_GibAlle(a)], erwartet)
                self.assertEqual(flach(), ["AnyType_GibTyp", "AnyType_GibAnzahl", "AnyType_GibAlle_" + suffix])
                if suffix in ("float", "bool"):
                    self.assertIs(type(CZeptal.AnyType_Gib(a)), type(erwartet[0]))

                e = CZeptal.AnyType_GibEnumerator(a)
                self.assertIs(type(e), z.AnyEnumerator)
                gelesen = []
                pruefstand.zuruecksetzen()
                while not CZeptal.AnyEnumerator_IstBeendet(e):
                    gelesen.append(lesbar(CZeptal.AnyEnumerator_GibObjekt(e)))
                    CZeptal.AnyEnumerator_Weiter(e)
                self.assertEqual(gelesen, erwartet)
                self.assertEqual(flach(), ["AnyEnumerator_IstBeendet", "AnyEnumerator_GibObjekt_" + suffix,
                                           "AnyEnumerator_Weiter"] * 3 + ["AnyEnumerator_IstBeendet"])

    def test_ohne_daten_ohne_werte_und_unbekannte_typen(self):
        leer = CZeptal.AnyType_Erzeuge()
        for funktion, argumente in ((CZeptal.AnyType_Gib, ()), (CZeptal.AnyType_GibBei, (0,))):
            with self.subTest(funktion.__name__):
                pruefstand.zuruecksetzen()
                with self.assertRaises(CZeptal.error) as e:
                    funktion(leer, *argumente)
                self.assertEqual(str(e.exception), KEINE_DATEN)
                self.assertEqual(flach(), ["AnyType_GibTyp"])
        pruefstand.zuruecksetzen()
        self.assertEqual(CZeptal.AnyType_GibAlle(leer), [])
        self.assertEqual(flach(), ["AnyType_GibTyp", "AnyType_GibAnzahl"])

        a = CZeptal.AnyType_Erzeuge_int(5)
        # no values is an empty list whatever the type, also for a count below zero
        for anzahl in (0, -1):
            with self.subTest(anzahl=anzahl):
                pruefstand.zuruecksetzen()
                pruefstand.antworte("AnyType_GibAnzahl", ergebnis=anzahl)
                self.assertEqual(CZeptal.AnyType_GibAlle(a), [])
                self.assertEqual(flach(), ["AnyType_GibTyp", "AnyType_GibAnzahl"])
        for funktion, argumente in ((CZeptal.AnyType_Gib, ()), (CZeptal.AnyType_GibBei, (0,)), (CZeptal.AnyType_GibAlle, ())):
            for typ in (9, 22):
                with self.subTest(funktion=funktion.__name__, typ=typ):
                    pruefstand.zuruecksetzen()
                    pruefstand.antworte("AnyType_GibTyp", ergebnis=typ)
                    with self.assertRaises(CZeptal.error) as e:
                        funktion(a, *argumente)
                    self.assertEqual(str(e.exception), NICHT_UNTERSTUETZT)
                    self.assertNotIn("AnyType_GibAlle_int", flach())

    def test_ausnahmen_der_bibliothek(self):
        t = variantwert("Text", ["a", "b"])
        faelle = [
            ("AnyType_GibTyp", CZeptal.AnyType_Gib, ()),
            ("AnyType_GibTyp", CZeptal.AnyType_GibAlle, ()),
            ("AnyType_GibAnzahl", CZeptal.AnyType_GibAlle, ()),
            ("AnyType_Gib_Text", CZeptal.AnyType_Gib, ()),
            ("AnyType_GibBei_Text", CZeptal.AnyType_GibBei, (1,)),
            ("AnyType_GibAlle_Text", CZeptal.AnyType_GibAlle, ()),
        ]
        for name, funktion, argumente in faelle:
            with self.subTest(flach=name, funktion=funktion.__name__):
                pruefstand.zuruecksetzen()
                pruefstand.antworte(name, ausnahme="ObjektGeloescht")
                with self.assertRaises(CZeptal.objektgeloescht):
                    funktion(t, *argumente)
                self.assertEqual(flach()[-1], name)  # the reader stops at that call
        with self.assertRaises(CZeptal.unerlaubterbereich):
            CZeptal.AnyType_GibBei(t, 2)
        self.assertEqual(CZeptal.AnyType_GibBei(t, 1), "b")

    def test_die_bibliothek_fuellt_weniger_als_sie_zaehlt(self):
        d = Ref(pruefstand.erzeuge("Datum"))
        faelle = [("int", 5, [5, 0, 0]), ("Text", "a", ["a", "", ""]), ("Datum", d, [(z.Datum, d._ident_), None, None])]
        for suffix, wert, erwartet in faelle:
            with self.subTest(suffix):
                a = variantwert(suffix, [wert])
                pruefstand.antworte("AnyType_GibAnzahl", ergebnis=3)
                self.assertEqual([lesbar(w) for w in CZeptal.AnyType_GibAlle(a)], erwartet)


class Enumerator(pruefstand.Fall):
    def test_der_klassenname_waehlt_den_getter(self):
        pruefstand.antworte("ZeptalObjekt_GibEnumerator", ergebnis={"neu": "AnyEnumerator<Text>::Knoten", "elemente": ["x"]})
        e = CZeptal.ZeptalObjekt_GibEnumerator(pruefstand.objekt())
        pruefstand.zuruecksetzen()
        self.assertEqual(CZeptal.AnyEnumerator_GibObjekt(e), "x")
        self.assertEqual(flach(), ["AnyEnumerator_GibObjekt_Text"])

        aufbau = "Fehler bei AnyEnumerator, Klassenname hat unerwarteten Aufbau."
        faelle = [
            ("AnyEnumerator<Zeit>", {}, "Der Typ des AnyEnumerator-Objekts wird nicht unterstützt."),
            ("AnyEnumerator<unsigned long long>", {}, "Der Typ des AnyEnumerator-Objekts wird nicht unterstützt."),
            ("AnyEnumerator", {}, aufbau),
            ("Enumerator", {}, aufbau),
            ("AnyEnumerator<int>", {"ergebnis": None}, "Fehler in der Zeptal-Ausnahmebehandlung, Klassenname nicht gefunden."),
        ]
        for klassenname, antwort, meldung in faelle:
            with self.subTest(klassenname=klassenname, antwort=antwort):
                e = pruefstand.objekt(klassenname)
                pruefstand.zuruecksetzen()
                if antwort:
                    pruefstand.antworte("ZeptalObjekt_GibKlassenname", **antwort)
                with self.assertRaises(CZeptal.error) as fehler:
                    CZeptal.AnyEnumerator_GibObjekt(e)
                self.assertEqual(str(fehler.exception), meldung)
                self.assertEqual(flach(), [])
        pruefstand.antworte("ZeptalObjekt_GibKlassenname", ausnahme="ObjektGeloescht")
        with self.assertRaises(CZeptal.objektgeloescht):
            CZeptal.AnyEnumerator_GibObjekt(pruefstand.objekt("AnyEnumerator<int>"))


class Aendern(pruefstand.Fall):
    """What the readers rely on of the stand-in's values."""

    def test_setzen_hinzufuegen_loeschen(self):
        a = variantwert("int", [1, 2, 1])
        CZeptal.AnyType_FuegeHinzuBei_int(a, 9, 3)
        CZeptal.AnyType_Loesche_int(a, 1)
        self.assertEqual(CZeptal.AnyType_GibAlle(a), [2, 9])
        with self.assertRaises(CZeptal.typungueltig):
            CZeptal.AnyType_FuegeHinzu_Text(a, "x")
        with self.assertRaises(CZeptal.unerlaubterbereich):
            CZeptal.AnyType_FuegeHinzuBei_int(a, 9, 3)
        CZeptal.AnyType_LoescheBei(a, 0)
        CZeptal.AnyType_LoescheBei(a, 0)
        self.assertIs(CZeptal.AnyType_GibTyp(a), z.eTyp.KEINE_DATEN)

        # an object element holds a library reference until it leaves the value
        d = pruefstand.erzeuge("Datum")
        CZeptal.AnyType_Setze_Datum(a, Ref(d))
        CZeptal.AnyType_Setze_Datum(a, Ref(d))
        self.assertEqual((CZeptal.AnyType_GibAlle(a)[0]._ident_, pruefstand.referenzen(d)), (d, 1))
        CZeptal.AnyType_Setze_Text(a, "neu")
        self.assertEqual((CZeptal.AnyType_Gib(a), pruefstand.referenzen(d)), ("neu", -1))


if __name__ == "__main__":
    unittest.main()
