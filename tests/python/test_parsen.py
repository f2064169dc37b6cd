"""The frame parses the common arguments itself and leaves the rest to PyArg_ParseTuple: for every
value either way must give what PyArg_ParseTuple gives, the same value or the same exception with
the same message. PyArg_ParseTuple itself, called through ctypes, is the judge."""

import ctypes
import unittest

import pruefstand
from pruefstand import flache_aufrufe

import CZeptal


class Text(str):
    pass


class Zahl(int):
    pass


# unit, module function (its first argument of that unit), the C slot, the values
EINHEITEN = [
    ("i", "AnyType_Erzeuge_int", ctypes.c_int, [5, -2 ** 31, 2 ** 31 - 1, 2 ** 31, -2 ** 31 - 1, 10 ** 30, True,
                                                 Zahl(7), 2.5, "5", None]),
    ("K", "AnyType_Erzeuge_UINT64", ctypes.c_ulonglong, [5, -1, 2 ** 64 - 1, 2 ** 64, 2 ** 70 + 3, True, Zahl(9), 1.5]),
    ("d", "AnyType_Erzeuge_double", ctypes.c_double, [1.5, 0.1, 1, -7, 2 ** 80, 10 ** 400, True, Zahl(3), "1", None]),
    ("f", "AnyType_Erzeuge_float", ctypes.c_float, [0.1, 3, 3.4e38, 10 ** 400, True, "x"]),
    ("p", "AnyType_Erzeuge_bool", ctypes.c_int, [True, False, 1, 0, 2, None, [], [0], "x"]),
    ("s", "AnyType_Erzeuge_Text", ctypes.c_char_p, ["abc", "", "Stra\u00dfe", "a\0b", "\ud800", Text("xy"), b"x", 1]),
]

ctypes.pythonapi.PyArg_ParseTuple.restype = ctypes.c_int


def nach_pyarg(einheit, funktion, slot_typ, argumente):
    """What PyArg_ParseTuple makes of the arguments in the module's format for that function."""
    slot, flagge = slot_typ(), ctypes.c_int()
    try:
        ctypes.pythonapi.PyArg_ParseTuple(ctypes.py_object(argumente), ("%s|p:%s" % (einheit, funktion)).encode(),
                                          ctypes.byref(slot), ctypes.byref(flagge))
    except Exception as e:  # noqa: BLE001
        return type(e), str(e)
    wert = slot.value
    return wert.decode("utf-8") if isinstance(wert, bytes) else wert


def im_modul(funktion, argumente):
    pruefstand.zuruecksetzen()
    try:
        getattr(CZeptal, funktion)(*argumente)
    except Exception as e:  # noqa: BLE001
        return type(e), str(e)
    return flache_aufrufe()[0][1][0]


class Parsen(pruefstand.Fall):
    def test_wie_pyarg_parsetuple(self):
        for einheit, funktion, slot_typ, werte in EINHEITEN:
            for wert in werte:
                with self.subTest(einheit=einheit, wert=wert):
                    self.assertEqual(im_modul(funktion, (wert,)), nach_pyarg(einheit, funktion, slot_typ, (wert,)))

    def test_anzahl_der_argumente(self):
        for argumente in [(), (1, True, 2), (1, True, 2, 3)]:
            with self.subTest(argumente=argumente):
                erwartet = nach_pyarg("i", "AnyType_Erzeuge_int", ctypes.c_int, argumente)
                self.assertEqual(im_modul("AnyType_Erzeuge_int", argumente), erwartet)


if __name__ == "__main__":
    unittest.main()
