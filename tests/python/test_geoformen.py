"""Points, rectangles, arcs, surfaces, splines and solids: the creators with optional objects,
the distance's flag and the single-precision height."""

import unittest

import pruefstand
from pruefstand import flache_aufrufe

import CZeptal
import zeptal.zeptal as z

NICHT_GEFUNDEN = "CZeptal: Method GibObjektPointer failed to obtain ZEPTAL-object pointer"


def D(r):
    return {"objekt": r._ident_}


def vernichtet(klasse):
    weg = pruefstand.objekt(klasse)
    CZeptal.ZeptalObjekt_Vernichte(weg)
    return weg


class Erzeugen(pruefstand.Fall):
    def test_optionales_objekt(self):
        for name, klasse in (("GeoPunkt_Erzeuge", "Koordinate"), ("GeoKreisbogen_Erzeuge", "AnyType"),
                             ("GeoFlaeche_Erzeuge", "GeoPfad")):
            funktion, x = getattr(CZeptal, name), pruefstand.objekt(klasse)
            for argumente, flach, erwartet in (((), "_0", []), ((None,), "_0", []), ((x,), "_1", [D(x)])):
                with self.subTest(name=name, argumente=argumente):
                    pruefstand.zuruecksetzen()
                    self.assertIsInstance(funktion(*argumente), getattr(z, name.split("_")[0]))
                    self.assertEqual(flache_aufrufe(), [(name + flach, erwartet)])
            with self.subTest(name=name, argumente="nicht auflösbar"):
                weg = vernichtet(klasse)
                pruefstand.zuruecksetzen()
                with self.assertRaises(CZeptal.error) as fehler:
                    funktion(weg)
                self.assertEqual(str(fehler.exception), NICHT_GEFUNDEN)
                self.assertEqual(flache_aufrufe(), [])

    def test_rechteck_entscheidet_nach_dem_ersten_punkt(self):
        p, q = pruefstand.objekt("GeoPunkt"), pruefstand.objekt("GeoPunkt")
        faelle = [
            ((), "GeoRechteck_Erzeuge_0", []),
            ((p, q), "GeoRechteck_Erzeuge_1", [D(p), D(q)]),
            ((p,), "GeoRechteck_Erzeuge_1", [D(p), None]),
            ((p, None), "GeoRechteck_Erzeuge_1", [D(p), None]),
            ((None, q), "GeoRechteck_Erzeuge_0", []),  # q is resolved, then not passed
        ]
        for argumente, flach, erwartet in faelle:
            with self.subTest(argumente=argumente):
                pruefstand.zuruecksetzen()
                self.assertIsInstance(CZeptal.GeoRechteck_Erzeuge(*argumente), z.GeoRechteck)
                self.assertEqual(flache_aufrufe(), [(flach, erwartet)])
        weg = vernichtet("GeoPunkt")
        for argumente in ((None, weg), (weg, q)):
            with self.subTest(argumente=argumente):
                pruefstand.zuruecksetzen()
                with self.assertRaises(CZeptal.error) as fehler:
                    CZeptal.GeoRechteck_Erzeuge(*argumente)
                self.assertEqual(str(fehler.exception), NICHT_GEFUNDEN)
                self.assertEqual(flache_aufrufe(), [])


class Punkt(pruefstand.Fall):
    def test_abstand_verlangt_den_schalter(self):
        p, q = pruefstand.objekt("GeoPunkt"), pruefstand.objekt("GeoPunkt")
        with self.assertRaises(TypeError):
            CZeptal.GeoPunkt_Abstand(p, q)
        for schalter, byte in ((None, 0), (2, 1)):
            with self.subTest(schalter=schalter):
                pruefstand.zuruecksetzen()
                pruefstand.antworte("GeoPunkt_Abstand", ergebnis=0.1)
                self.assertEqual(CZeptal.GeoPunkt_Abstand(p, q, schalter), 0.1)
                self.assertEqual(flache_aufrufe(), [("GeoPunkt_Abstand", [D(p), D(q), byte])])

    def test_hoehe_in_einfacher_genauigkeit(self):
        p = pruefstand.objekt("GeoPunkt")
        pruefstand.antworte("GeoPunkt_Z_0", ergebnis=0.1)
        self.assertEqual(CZeptal.GeoPunkt_Z_0(p), 0.10000000149011612)


if __name__ == "__main__":
    unittest.main()
