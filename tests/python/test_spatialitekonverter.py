"""The SpatiaLite converters: the default metadata step of the output converter's unload, the
output converter's switches as one function per overload, the input converter's optional
arguments, the creators' texts and the services."""

import unittest

import pruefstand
from pruefstand import LEER

import CZeptal
import zeptal.zeptal as z


def D(r):
    return {"objekt": r._ident_}


class Ausgabekonverter(pruefstand.Entladeschritt, pruefstand.Fall):
    klasse = "SpatialiteAusgabeKonverter"
    quelle = staticmethod(lambda: "strassen.sqlite")

    def test_der_aufrufer_waehlt_die_ueberladung_des_schalters(self):
        k = pruefstand.objekt(self.klasse)
        for operation in ("TransportiereErweiterungen", "SetzeProfilerkennung"):
            ohne, mit = ("SpatialiteAusgabeKonverter_%s_%d" % (operation, i) for i in (0, 1))
            with self.subTest(operation):
                self.assertRuft(getattr(CZeptal, ohne), (k,), ohne, [D(k)])
                self.assertRuft(getattr(CZeptal, mit), (k, None), mit, [D(k), 0])
                for funktion, argumente in ((getattr(CZeptal, ohne), (k, True)), (getattr(CZeptal, mit), (k,))):
                    self.assertAbgelehnt(funktion, argumente, TypeError)


class Eingabekonverter(pruefstand.Fall):
    def test_ueberladungen(self):
        k = pruefstand.objekt("SpatialiteEingabeKonverter")
        f = pruefstand.objekt("Objektartfilter")
        faelle = [
            ("SetzeProfilerkennung", (k,), "_0", [D(k)]),
            ("SetzeProfilerkennung", (k, None), "_1", [D(k), 0]),
            ("GibVersion", (k, 7), "_1", [D(k), 1]),
            ("Lade", (k, f), "_1", [D(k), D(f)]),
            ("Lade", (k, None, f), "_0", [D(k)]),
        ]
        for operation, argumente, ueberladung, erwartet in faelle:
            name = "SpatialiteEingabeKonverter_" + operation
            with self.subTest(name, argumente=argumente):
                self.assertRuft(getattr(CZeptal, name), argumente, name + ueberladung, erwartet)
        # a converter on a database need not have an input
        self.assertIsNone(self.assertRuft(CZeptal.SpatialiteEingabeKonverter_GibEingabe, (k,),
                                          "SpatialiteEingabeKonverter_GibEingabe", [D(k)], ergebnis=None))
        # the filter that is not passed on is still resolved: one that is gone fails the call
        weg = pruefstand.objekt("Objektartfilter")
        CZeptal.ZeptalObjekt_Vernichte(weg)
        self.assertAbgelehnt(CZeptal.SpatialiteEingabeKonverter_Lade, (k, None, weg), CZeptal.error)


class Erzeugen(pruefstand.Fall):
    def test_die_datenbank_ist_ein_text(self):
        for klasse in ("SpatialiteAusgabeKonverter", "SpatialiteEingabeKonverter"):
            erzeuge = getattr(CZeptal, klasse + "_Erzeuge")
            with self.subTest(klasse):
                k = self.assertRuft(erzeuge, ("Straßen.sqlite",), klasse + "_Erzeuge", ["Straßen.sqlite"])
                self.assertIs(type(k), getattr(z, klasse))
                for argument in (None, 3, b"a.sqlite", "a\0b"):
                    self.assertAbgelehnt(erzeuge, (argument,), (TypeError, ValueError))


class Dienste(pruefstand.Fall):
    def test_ein_dienst_wird_gesetzt_aber_nicht_entfernt(self):
        for klasse in ("SpatialiteAusgabeKonverter", "SpatialiteEingabeKonverter"):
            k = pruefstand.objekt(klasse)
            for operation, interface in (("SetzeFortschrittswaechter", "Fortschrittswaechter"),
                                         ("SetzeAbbruchsignal", "Abbruchsignal"), ("SetzeProtokoll", "Ausgabe")):
                funktion, flach = getattr(CZeptal, "%s_%s" % (klasse, operation)), "%s_%s" % (klasse, operation)
                with self.subTest(funktion=flach):
                    dienst = pruefstand.implementierung(interface)
                    self.assertRuft(funktion, (k, dienst), flach, [D(k), D(dienst)])
                    dienst.Befreie()
                    self.assertAbgelehnt(funktion, (k, None), LEER)


if __name__ == "__main__":
    unittest.main()
