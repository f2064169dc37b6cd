"""The whole method table, checked against the family tables by the rules of the doc strings:
order, doc strings, flags, and for every function that follows the common pattern a synthesized
call that must reach its flat function with the arguments as the bench encodes them and give the
scripted result back converted by its doc type.

The expectations are derived here from the doc strings, independently of the generator."""

import os
import re
import types
import unittest

import pruefstand
from pruefstand import Listenelement, Member, Ref, flache_aufrufe

import CZeptal
import zeptal.zeptal as z

QUELLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "functions")
DOC = re.compile(r"^Interface (\w+)\.([^(]+)\((.*)\) : (.+?)(  \(static\))?$")
ZUERST = ["ZeptalObjekt", "Enumerator", "Ausgabe", "Eingabe", "Protokollant", "Abbruchsignal",
          "Fortschrittswaechter", "Transformierer", "Transkodierer", "Verarbeiter", "ObjektWandler",
          "AusgabeKonverter", "EingabeKonverter", "SQLAusgabeKonverter", "SQLEingabeKonverter", "Geometrie",
          "GeoPfad", "GeoLinie", "Ausnahme", "AnyEnumerator", "AnyType"]


def tabellen():
    """(name, doc, annotations) of every table line, the tables in build order."""
    with open(os.path.join(QUELLE, "familien.txt"), encoding="utf-8") as f:
        liste = [z.strip() for z in f if z.strip() and not z.startswith("#")]
    zeilen = []
    for tabelle in liste:
        with open(os.path.join(QUELLE, tabelle), encoding="utf-8") as f:
            for zeile in f:
                m = re.match(r'^(\w+)\s+"([^"]*)"(.*)$', zeile.strip())
                if m:
                    annotationen = dict(a.split("=", 1) for a in m.group(3).split())
                    zeilen.append((m.group(1), m.group(2), annotationen))
    return zeilen


def argumente_aus(doc):
    klasse, _, liste, ergebnis, statisch = DOC.match(doc).groups()
    pflicht, _, optional = liste.partition("|")
    optional = optional[1:] if optional.startswith(",") else optional
    return klasse, [t for t in pflicht.split(",") if t], [t for t in optional.split(",") if t], ergebnis, bool(statisch)


def ist_enum(typ):
    return re.match(r"^e[A-Z]", typ) is not None


def argument(typ):
    """A Python argument of the doc type and how the journal must show it."""
    if typ == "String":
        return "Zeichen äß", "Zeichen äß"
    zahlen = {"int": (-7, -7), "unsigned long long": (2 ** 63 + 5, 2 ** 63 + 5), "double": (0.1, 0.1),
              "float": (0.5, 0.5), "bool": (True, 1)}
    if typ in zahlen:
        return zahlen[typ]
    if ist_enum(typ):
        return Member(3), 3
    m = re.match(r"^List<(Objektart|Eigenschaft)>$", typ)
    if m:
        element = Listenelement(pruefstand.erzeuge(m.group(1)), m.group(1))
        return [element], [{"objekt": element._ident_}]
    objekt = Ref(pruefstand.erzeuge(typ))
    return objekt, {"objekt": objekt._ident_}


# The runtime's own flat calls, which are also module functions.
EIGENE = {"ZeptalObjekt_GibKlassenname"}

PAARTYP = re.compile(r"_(int|double|float|UINT64)(_\d+)?$")


def ergebnis(typ, flach):
    """The answer to script for the flat function and the Python value it must become, or a
    test of the value for wrappers."""
    if typ == "void":
        return None, None  # answered all the same, so that the stand-in's own behaviour stays out
    einfach = {"bool": (1, True), "int": (-3, -3), "unsigned long long": (2 ** 64 - 1, 2 ** 64 - 1),
               "double": (0.1, 0.1), "float": (0.25, 0.25), "String": ("Grüße", "Grüße"), "WKT": ("Grüße", "Grüße"),
               "Bytes": ("ab\u0000cd", b"ab"), "List<String>": (["a", "b"], ["a", "b"]),
               "List<Integer>": ([1, 2], [1, 2]), "List<eKoordRefSys>": ([4326], [z.eKoordRefSys(4326)])}
    if typ in einfach:
        return einfach[typ]
    if ist_enum(typ):
        member = list(getattr(z, typ))[0]
        return member.value, member
    if typ == "List<Object>":
        art = PAARTYP.search(flach).group(1)
        return [2, 1], [2.0 if art in ("double", "float") else 2, True]
    m = re.match(r"^(List|Set)<(\w+)>$", typ)
    if m:
        return [{"neu": m.group(2)}], ("liste", m.group(2))
    return {"neu": typ}, ("objekt", typ)


class Methodentabelle(unittest.TestCase):
    zeilen = tabellen()

    def test_reihenfolge_doc_strings_und_flags(self):
        funktionen = [n for n, w in vars(CZeptal).items() if isinstance(w, types.BuiltinFunctionType)]
        self.assertEqual(funktionen[:3], ["InitInterface", "FinishInterface", "Befreie"])
        klassen = {}
        for name, doc, _ in self.zeilen:
            klassen.setdefault(DOC.match(doc).group(1), []).append(name)
        ordnung = [k for k in ZUERST if k in klassen] + sorted((k for k in klassen if k not in ZUERST), key=str.encode)
        self.assertEqual(funktionen[3:], [n for k in ordnung for n in klassen[k]])
        for name in funktionen[:3]:
            self.assertTrue(getattr(CZeptal, name).__doc__.startswith("Helper for "))
        for name, doc, _ in self.zeilen:
            with self.subTest(name):
                funktion = getattr(CZeptal, name)
                self.assertEqual(funktion.__doc__, doc)
                _, pflicht, optional, _, statisch = argumente_aus(doc)
                with self.assertRaisesRegex(TypeError, "keyword"):
                    funktion(x=1)
                if statisch and not pflicht and not optional:
                    with self.assertRaisesRegex(TypeError, "takes no arguments"):
                        funktion(1)

    def test_jede_gewoehnliche_funktion_erreicht_ihre_flache_funktion(self):
        offen = pruefstand.offene_datensaetze()
        for name, doc, annotationen in self.zeilen:
            if "eigen" in annotationen:
                continue
            with self.subTest(name):
                pruefstand.zuruecksetzen()
                klasse, pflicht, optional, ergebnistyp, statisch = argumente_aus(doc)
                if "flach" in annotationen:
                    flach = annotationen["flach"].split(",")[-1]
                else:
                    flach = "%s_%d" % (name, len(optional)) if optional else name
                argumente, erwartet = [], []
                if not statisch:
                    objekt = Ref(pruefstand.erzeuge(klasse))
                    argumente.append(objekt)
                    erwartet.append({"objekt": objekt._ident_})
                for typ in pflicht + optional:
                    a, e = argument(typ)
                    argumente.append(a)
                    erwartet.append(e)
                antwort, wert = ergebnis(ergebnistyp, flach)
                pruefstand.antworte(flach, ergebnis=antwort)
                r = getattr(CZeptal, name)(*argumente)
                aufrufe = [(e["funktion"], e["argumente"]) for e in pruefstand.aufrufe(flach)]
                self.assertEqual(aufrufe[:1], [(flach, erwartet)])
                if flach not in EIGENE:
                    self.assertEqual(flache_aufrufe(), [(flach, erwartet)])
                if isinstance(wert, tuple) and wert[0] in ("objekt", "liste"):
                    r = r if wert[0] == "objekt" else r[0]
                    self.assertIsInstance(r, z.ZeptalObjekt)
                    self.assertEqual(CZeptal.ZeptalObjekt_GibKlassenname(r), wert[1])
                else:
                    self.assertEqual(r, wert)
                    self.assertIs(type(r), type(wert))
                del r
        self.assertEqual(pruefstand.offene_datensaetze(), offen)


if __name__ == "__main__":
    unittest.main()
