"""The CTE converters: the default metadata step of the output converter's unload, the optional
bools of both converters, loading with up to two filters, and converters made on streams that
Python implements."""

import unittest

import pruefstand
from pruefstand import flache_aufrufe

import CZeptal
import zeptal.zeptal as z


def D(r):
    return {"objekt": r._ident_}


class Ausgabekonverter(pruefstand.Entladeschritt, pruefstand.Fall):
    klasse = "CTEAusgabeKonverter"


class Eingabekonverter(pruefstand.Fall):
    def test_lade_waehlt_nach_dem_ersten_fehlenden_filter(self):
        k = pruefstand.objekt("CTEEingabeKonverter")
        f, g = pruefstand.objekt("Objektartfilter"), pruefstand.objekt("Objektartfilter")
        faelle = [
            ((), "_0", []),
            ((f, None), "_1", [D(f)]),
            ((f, g), "_2", [D(f), D(g)]),
            ((None, g), "_0", []),  # g is resolved, then not passed
        ]
        for argumente, ueberladung, erwartet in faelle:
            with self.subTest(argumente=argumente):
                geladen = self.assertRuft(CZeptal.CTEEingabeKonverter_Lade, (k,) + argumente,
                                          "CTEEingabeKonverter_Lade" + ueberladung, [D(k)] + erwartet)
                self.assertIs(type(geladen), z.Datenbestand)
                gesucht = [e["argumente"] for e in pruefstand.aufrufe("ZeptalObjekt_SucheIdentifizierer")]
                self.assertEqual([g._ident_] in gesucht, g in argumente)

    def test_nur_ein_fehlender_bool_waehlt_die_ueberladung_ohne(self):
        e, a = pruefstand.objekt("CTEEingabeKonverter"), pruefstand.objekt("CTEAusgabeKonverter")
        funktionen = [(e, "CTEEingabeKonverter_" + o) for o in ("GibVersion", "TransportiereErweiterungen",
                                                                 "SetzeProfilerkennung", "VerschmelzeSymbolischeObjekte")]
        funktionen += [(a, "CTEAusgabeKonverter_" + o) for o in ("TransportiereErweiterungen", "SetzeProfilerkennung")]
        for k, name in funktionen:
            for argumente, ueberladung, erwartet in (((), "_0", []), ((None,), "_1", [0]), (({},), "_1", [0])):
                with self.subTest(name, argumente=argumente):
                    self.assertRuft(getattr(CZeptal, name), (k,) + argumente, name + ueberladung, [D(k)] + erwartet)


class Stroeme(pruefstand.Fall):
    def test_auf_einem_python_strom(self):
        for klasse, interface in (("CTEAusgabeKonverter", "Ausgabe"), ("CTEEingabeKonverter", "Eingabe")):
            with self.subTest(klasse):
                strom = pruefstand.implementierung(interface)
                k = self.assertRuft(getattr(CZeptal, klasse + "_Erzeuge"), (strom,), klasse + "_Erzeuge", [D(strom)])
                self.assertIs(type(k), getattr(z, klasse))
                strom.Befreie()
        self.assertAbgelehnt(CZeptal.CTEEingabeKonverter_Erzeuge, (None,), pruefstand.LEER)


if __name__ == "__main__":
    unittest.main()
