"""Model versions and transactions: which overload the optional domain model, number and flag
choose, and what is refused before the library is called."""

import unittest

import pruefstand
from pruefstand import LEER, Ref

import CZeptal

MARKER = 1263326797


class Versionen(pruefstand.Fall):
    def test_ueberladungen(self):
        fm, t = pruefstand.objekt("Fachmodell"), pruefstand.objekt("Transaktion")
        FM, T = {"objekt": fm._ident_}, {"objekt": t._ident_}
        faelle = [
            (CZeptal.Version_Erzeuge, (2, 1), "Version_Erzeuge_0", [2, 1]),
            (CZeptal.Version_Erzeuge, (2, 1, 7), "Version_Erzeuge_1", [2, 1, 7]),
            (CZeptal.Version_Erzeuge, (2, 1, 7, None), "Version_Erzeuge_1", [2, 1, 7]),
            (CZeptal.Version_Erzeuge, (2, 1, 7, fm), "Version_Erzeuge_2", [2, 1, 7, FM]),
            # the marker itself reads as an omitted number, and the model after it goes with it
            (CZeptal.Version_Erzeuge, (2, 1, MARKER, fm), "Version_Erzeuge_0", [2, 1]),
            (CZeptal.Version_GibAnzahl, (), "Version_GibAnzahl_0", []),
            (CZeptal.Version_GibAnzahl, (None,), "Version_GibAnzahl_0", []),
            (CZeptal.Version_GibAnzahl, (fm,), "Version_GibAnzahl_1", [FM]),
            (CZeptal.Version_GibEnumerator, (), "Version_GibEnumerator_0", []),
            (CZeptal.Version_GibEnumerator, (None, True), "Version_GibEnumerator_0", []),
            (CZeptal.Version_GibEnumerator, (fm,), "Version_GibEnumerator_1", [FM]),
            (CZeptal.Version_GibEnumerator, (fm, False), "Version_GibEnumerator_2", [FM, 0]),
            (CZeptal.Version_GibEnumerator, (fm, None), "Version_GibEnumerator_2", [FM, 0]),
            (CZeptal.Version_GibMinimaleVersion, (None,), "Version_GibMinimaleVersion_0", []),
            (CZeptal.Version_GibMaximaleVersion, (fm,), "Version_GibMaximaleVersion_1", [FM]),
            (CZeptal.Transaktion_Uebernimm, (t,), "Transaktion_Uebernimm_0", [T]),
            (CZeptal.Transaktion_Uebernimm, (t, None), "Transaktion_Uebernimm_1", [T, 0]),
            (CZeptal.Transaktion_Verwirf, (t, 2), "Transaktion_Verwirf_1", [T, 1]),
        ]
        for funktion, argumente, flach, erwartet in faelle:
            with self.subTest(funktion=funktion.__name__, argumente=argumente):
                self.assertRuft(funktion, argumente, flach, erwartet)

    def test_ein_gegebenes_modell_wird_aufgeloest_auch_wenn_es_wegfaellt(self):
        weg = Ref(pruefstand.erzeuge("Fachmodell"))
        CZeptal.ZeptalObjekt_Vernichte(weg)
        self.assertAbgelehnt(CZeptal.Version_Erzeuge, (2, 1, MARKER, weg),
                             "CZeptal: Method GibObjektPointer failed to obtain ZEPTAL-object pointer")
        self.assertEqual([e["argumente"] for e in pruefstand.aufrufe("ZeptalObjekt_SucheIdentifizierer")],
                         [[weg._ident_]])

    def test_abgelehnt(self):
        v = pruefstand.objekt("Version")
        faelle = [
            (CZeptal.Transaktion_Beginne, (None,), LEER),
            (CZeptal.Version_IstGleich, (v, None), LEER),
            (CZeptal.Transaktion_Aktiviere, (1,), TypeError),
            (CZeptal.Transaktion_IstAktiv, (None,), TypeError),
            (CZeptal.Version_Erzeuge, (2,), TypeError),
            (CZeptal.Version_Erzeuge, (2, 1, None), TypeError),
            (CZeptal.Version_GibDokumentation, (v, None), TypeError),
        ]
        for funktion, argumente, erwartet in faelle:
            with self.subTest(funktion=funktion.__name__, argumente=argumente):
                self.assertAbgelehnt(funktion, argumente, erwartet)


if __name__ == "__main__":
    unittest.main()
