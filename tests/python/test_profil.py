"""Profiles: where the class's entries stand, the one list argument, list results and the
conversions of the admissibility tests' values."""

import unittest

import pruefstand
from pruefstand import Listenelement, flache_aufrufe

import CZeptal
import zeptal.zeptal as z

LEER = "Empty parameter is not allowed"


def D(r):
    return {"objekt": r._ident_}


class Methodentabelle(pruefstand.Fall):
    def test_die_gruppen_der_klasse_stehen_verschraenkt(self):
        namen = [n for n in vars(CZeptal) if n.startswith("Profil_")]
        # each group's first entry follows the last of the one before
        gruppen = [("Profil_Erzeuge", "Profil_GibKennungen_2"),
                   ("Profil_GibKardinalitaet_0", "Profil_GibKardinalitaet_2"),
                   ("Profil_IstZugelassen_Datenbestand", "Profil_IstZugelassen_Objektart_2"),
                   ("Profil_IstStandardprofil", "Profil_IstGueltig"),
                   ("Profil_GibMuster_0", "Profil_GibLaengeMin_1"),
                   ("Profil_ErlaubtNurFachkennung_0", "Profil_ErlaubtNurFachobjekt_1"),
                   ("Profil_IstInEnumerator", "Profil_IstInEnumerator")]
        self.assertEqual(len(namen), 84)
        self.assertEqual(namen[0], gruppen[0][0])
        self.assertEqual(namen[-1], gruppen[-1][1])
        for (_, ende), (anfang, _) in zip(gruppen, gruppen[1:]):
            self.assertEqual(namen.index(anfang), namen.index(ende) + 1, anfang)


class IstInEnumerator(pruefstand.Fall):
    def test_liste_und_reihenfolge(self):
        e = pruefstand.objekt("Profil::ObjektartEnumerator")
        a = Listenelement(pruefstand.erzeuge("Eigenschaft"), "Eigenschaft")
        b = Listenelement(pruefstand.erzeuge("Eigenschaft"), "Eigenschaft")
        for liste, erwartet in (([], None), ([a, b], [D(a), D(b)])):
            with self.subTest(liste=liste):
                pruefstand.zuruecksetzen()
                pruefstand.antworte("Profil_IstInEnumerator", ergebnis=1)
                self.assertIs(CZeptal.Profil_IstInEnumerator(e, a, liste), True)
                self.assertEqual(flache_aufrufe(), [("Profil_IstInEnumerator", [D(e), D(a), erwartet])])
        # the collection is released on the exception's path too
        pruefstand.antworte("Profil_IstInEnumerator", ausnahme="ProfilFehler")
        with self.assertRaises(CZeptal.profilfehler):
            CZeptal.Profil_IstInEnumerator(e, a, [a])

    def test_abgelehnt_ohne_aufruf(self):
        e = pruefstand.objekt("Enumerator")
        a = Listenelement(pruefstand.erzeuge("Eigenschaft"), "Eigenschaft")
        faelle = [
            ((e, a, None), "CZeptal: Need PyList object"),
            ((e, a, (a,)), "CZeptal: Need PyList object"),
            ((e, a, [a, 1]), "CZeptal: Data type <null> ist not supported."),
            ((None, a, None), LEER),  # the list is not looked at
            ((e, None, [a]), LEER),
        ]
        for argumente, meldung in faelle:
            with self.subTest(argumente=argumente):
                pruefstand.zuruecksetzen()
                with self.assertRaises(CZeptal.error) as fehler:
                    CZeptal.Profil_IstInEnumerator(*argumente)
                self.assertEqual(str(fehler.exception), meldung)
                self.assertEqual(flache_aufrufe(), [])


class Ergebnisse(pruefstand.Fall):
    def test_listen(self):
        p = pruefstand.objekt("Profil")
        f = pruefstand.erzeuge("FblVersion")
        faelle = [
            (CZeptal.Profil_GibKoordRefSys, [], []),
            (CZeptal.Profil_GibKoordRefSys, None, []),
            (CZeptal.Profil_GibKoordRefSys, [25832, 4326], [z.eKoordRefSys.ETRS89_UTM32, z.eKoordRefSys.WGS84]),
            (CZeptal.Profil_GibFblVersionen, None, []),
        ]
        for funktion, antwort, erwartet in faelle:
            with self.subTest(funktion=funktion.__name__, antwort=antwort):
                pruefstand.antworte(funktion.__name__, ergebnis=antwort)
                self.assertEqual(funktion(p), erwartet)
        pruefstand.antworte("Profil_GibFblVersionen", ergebnis=[{"objekt": f}, {"objekt": f}])
        versionen = CZeptal.Profil_GibFblVersionen(p)
        self.assertEqual([(type(v), v._ident_) for v in versionen], [(z.FblVersion, f)] * 2)
        self.assertEqual(pruefstand.referenzen(f), 2)
        del versionen
        for funktion in (CZeptal.Profil_GibKoordRefSys, CZeptal.Profil_GibFblVersionen):
            with self.subTest(funktion=funktion.__name__):
                pruefstand.antworte(funktion.__name__, ausnahme="ProfilFehler")
                with self.assertRaises(CZeptal.profilfehler):
                    funktion(p)

    def test_objektarten_laufen_als_objektartenumerator(self):
        p, o = pruefstand.objekt("Profil"), pruefstand.erzeuge("Objektart")
        pruefstand.antworte("Profil_GibObjektarten_0", ergebnis={"neu": "Profil::ObjektartEnumerator",
                                                                 "elemente": [{"objekt": o}]})
        e = CZeptal.Profil_GibObjektarten_0(p)
        self.assertIs(type(e), z.ObjektartEnumerator)
        self.assertEqual(CZeptal.ObjektartEnumerator_GibObjekt_Objektart(e)._ident_, o)
        CZeptal.ObjektartEnumerator_Weiter(e)
        self.assertIs(CZeptal.ObjektartEnumerator_IstBeendet(e), True)

    def test_eintrag_zu_einem_schluessel(self):
        p, o = pruefstand.objekt("Profil"), pruefstand.objekt("Objektart")
        pruefstand.antworte("Profil_GibEintrag_Text", ergebnis=None)
        self.assertIsNone(CZeptal.Profil_GibEintrag_Text(p, o, "Straße"))
        self.assertEqual(flache_aufrufe(), [("Profil_GibEintrag_Text", [D(p), D(o), "Straße"])])
        pruefstand.antworte("Profil_GibEintrag_Text", ausnahme="EigenschaftFehlt")
        with self.assertRaises(CZeptal.eigenschaftfehlt):
            CZeptal.Profil_GibEintrag_Text(p, o, "x")

    def test_erzeugen_ohne_version(self):
        # the name's text is made first and must be released when the version is missing
        for funktion, argumente in ((CZeptal.Profil_Erzeuge, ("X", None)), (CZeptal.Profil_GibStandardprofil, (None,))):
            with self.subTest(funktion.__name__):
                pruefstand.zuruecksetzen()
                with self.assertRaises(CZeptal.error) as fehler:
                    funktion(*argumente)
                self.assertEqual(str(fehler.exception), LEER)
                self.assertEqual(flache_aufrufe(), [])


class Zulassung(pruefstand.Fall):
    def test_werte_kommen_als_ihr_typ_an(self):
        p, a = pruefstand.objekt("Profil"), pruefstand.objekt("Eigenschaft")
        o, e = pruefstand.objekt("Objektart"), pruefstand.objekt("Profil::ObjektartEnumerator")
        faelle = [
            (CZeptal.Profil_IstZugelassen_UINT64_0, (2 ** 64 - 1, a), [2 ** 64 - 1, D(a)]),
            (CZeptal.Profil_IstZugelassen_UINT64_0, (-1, a), [2 ** 64 - 1, D(a)]),  # "K" keeps the low 64 bits
            (CZeptal.Profil_IstZugelassen_float_0, (0.1, a), [0.10000000149011612, D(a)]),
            (CZeptal.Profil_IstZugelassen_double_1, (0.1, e), [0.1, D(e)]),
            (CZeptal.Profil_IstZugelassen_int_0, (-2 ** 31, a), [-2 ** 31, D(a)]),
            (CZeptal.Profil_IstZugelassen_Text_1, ("Straße €", e), ["Straße ?", D(e)]),
            # the enumerator goes to the library unseen, after the thing
            (CZeptal.Profil_IstZugelassen_Objektart_2, (o, e), [D(o), D(e)]),
            (CZeptal.Profil_GibEintraege_2, (o, e), [D(o), D(e)]),
        ]
        for funktion, argumente, erwartet in faelle:
            with self.subTest(funktion=funktion.__name__):
                pruefstand.zuruecksetzen()
                funktion(p, *argumente)
                self.assertEqual(flache_aufrufe(), [(funktion.__name__, [D(p)] + erwartet)])

    def test_abgelehnt_ohne_aufruf(self):
        p, a = pruefstand.objekt("Profil"), pruefstand.objekt("Eigenschaft")
        faelle = [
            (CZeptal.Profil_IstZugelassen_int_0, (p, 2 ** 31, a), OverflowError),
            (CZeptal.Profil_IstZugelassen_double_0, (p, "1", a), TypeError),
            (CZeptal.Profil_IstZugelassen_Text_0, (p, None, a), TypeError),
            (CZeptal.Profil_IstZugelassen_Text_1, (p, "x", None), CZeptal.error),  # its text is released
            (CZeptal.Profil_IstZugelassen_AnyType, (p, None), CZeptal.error),
        ]
        for funktion, argumente, fehler in faelle:
            with self.subTest(funktion=funktion.__name__, argumente=argumente):
                pruefstand.zuruecksetzen()
                with self.assertRaises(fehler):
                    funktion(*argumente)
                self.assertEqual(flache_aufrufe(), [])


if __name__ == "__main__":
    unittest.main()
