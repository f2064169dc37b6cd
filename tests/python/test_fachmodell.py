"""Domain models, meaning lists and their versions: the overloads an optional Bundesland, file
input, name or text chooses, and what is refused before the library is called."""

import unittest

import pruefstand
from pruefstand import LEER, UNGUELTIG, Member, Ref

import CZeptal
import zeptal.zeptal as z


class Fachmodell(pruefstand.Fall):
    def test_ueberladungen(self):
        liste, v, d = (pruefstand.objekt(k) for k in ("Fachbedeutungsliste", "FblVersion", "DateiEingabe"))
        L, V, D = ({"objekt": r._ident_} for r in (liste, v, d))
        linie, bayern = z.eGeoTyp.LINIE, z.eBundesland.BAYERN
        faelle = [
            (CZeptal.Fachbedeutungsliste_IstGueltig, (liste, "Gully", linie), "Fachbedeutungsliste_IstGueltig_0", [L, "Gully", 2]),
            (CZeptal.Fachbedeutungsliste_IstGueltig, (liste, "Gully", linie, None), "Fachbedeutungsliste_IstGueltig_0",
             [L, "Gully", 2]),
            (CZeptal.Fachbedeutungsliste_IstGueltig, (liste, "Gully", linie, bayern), "Fachbedeutungsliste_IstGueltig_1",
             [L, "Gully", 2, 2]),
            (CZeptal.Fachbedeutungsliste_GibText, (liste, "Gully", linie, bayern), "Fachbedeutungsliste_GibText_1",
             [L, "Gully", 2, 2]),
            (CZeptal.Fachbedeutungsliste_Erzeuge, (v,), "Fachbedeutungsliste_Erzeuge_0", [V]),
            (CZeptal.Fachbedeutungsliste_Erzeuge, (v, None), "Fachbedeutungsliste_Erzeuge_0", [V]),
            (CZeptal.Fachbedeutungsliste_Erzeuge, (v, d), "Fachbedeutungsliste_Erzeuge_1", [V, D]),
            (CZeptal.Fachmodell_Gib, (), "Fachmodell_Gib_0", []),
            (CZeptal.Fachmodell_Gib, ("OKSTRA",), "Fachmodell_Gib_1", ["OKSTRA"]),
            (CZeptal.FblVersion_Erzeuge, (1, 2), "FblVersion_Erzeuge_0", [1, 2]),
            (CZeptal.FblVersion_Erzeuge, (1, 2, "Bayern"), "FblVersion_Erzeuge_1", [1, 2, "Bayern"]),
            (CZeptal.FblVersion_Erzeuge_2, ("1.2 Bayern",), "FblVersion_Erzeuge_2", ["1.2 Bayern"]),
        ]
        for funktion, argumente, flach, erwartet in faelle:
            with self.subTest(funktion=funktion.__name__, argumente=argumente):
                self.assertRuft(funktion, argumente, flach, erwartet)

    def test_abgelehnt(self):
        liste, fm = pruefstand.objekt("Fachbedeutungsliste"), pruefstand.objekt("Fachmodell")
        weg = Ref(pruefstand.erzeuge("DateiEingabe"))
        CZeptal.ZeptalObjekt_Vernichte(weg)
        linie, version = z.eGeoTyp.LINIE, pruefstand.objekt("Version")
        faelle = [
            # the converted text is released when an enum after it fails
            (CZeptal.Fachbedeutungsliste_GibText, (liste, "Gully", None), UNGUELTIG),
            (CZeptal.Fachbedeutungsliste_IstGueltig, (liste, "Gully", linie, Member(2 ** 31)), UNGUELTIG),
            (CZeptal.Fachbedeutungsliste_IstGueltig, (None, "Gully", linie), LEER),
            (CZeptal.Fachbedeutungsliste_Erzeuge, (None,), LEER),
            (CZeptal.Fachbedeutungsliste_Erzeuge, (pruefstand.objekt("FblVersion"), weg),
             "CZeptal: Method GibObjektPointer failed to obtain ZEPTAL-object pointer"),
            (CZeptal.Fachmodell_GibEigenschaft, (fm, None, version), UNGUELTIG),
            (CZeptal.Fachmodell_GibEigenschaft, (fm, z.eModelleigenschaft.NAME, None), LEER),
            (CZeptal.Fachmodell_Gib, (None,), TypeError),
            (CZeptal.FblVersion_Erzeuge, ("1.2",), TypeError),
            (CZeptal.FblVersion_Erzeuge, (1, 2, None), TypeError),
        ]
        for funktion, argumente, erwartet in faelle:
            with self.subTest(funktion=funktion.__name__, argumente=argumente):
                self.assertAbgelehnt(funktion, argumente, erwartet)


if __name__ == "__main__":
    unittest.main()
