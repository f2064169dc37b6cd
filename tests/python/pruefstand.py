"""The test bench of the stand-in library, reached through ctypes."""

import ctypes
import json
import os
import subprocess
import sys

# PyDLL keeps the interpreter lock held during a call, which the bridges need when the
# library calls back into Python.
_lib = ctypes.PyDLL(os.environ.get("CZEPTAL_STDC", "libZeptalStdC1664.so"))

_lib.Pruefstand_Zuruecksetzen.restype = None
_lib.Pruefstand_Protokoll.restype = ctypes.c_char_p
_lib.Pruefstand_Antworte.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
_lib.Pruefstand_Antworte.restype = None
_lib.Pruefstand_ErzeugeObjekt.argtypes = [ctypes.c_char_p, ctypes.c_uint64]
_lib.Pruefstand_ErzeugeObjekt.restype = ctypes.c_uint64
_lib.Pruefstand_Referenzen.argtypes = [ctypes.c_uint64]
_lib.Pruefstand_Referenzen.restype = ctypes.c_int64
_lib.Pruefstand_OffeneTexte.restype = ctypes.c_int64
_lib.Pruefstand_OffeneCollections.restype = ctypes.c_int64
_lib.Pruefstand_Rueckruf.argtypes = [ctypes.c_uint64, ctypes.c_int, ctypes.c_char_p, ctypes.c_char_p]
_lib.Pruefstand_Rueckruf.restype = ctypes.c_char_p
_lib.Pruefstand_Protokolliere.argtypes = [ctypes.c_int]
_lib.Pruefstand_Protokolliere.restype = None
_lib.Pruefstand_RufeFinalisierer.restype = None

bibliothek = _lib


def zuruecksetzen():
    _lib.Pruefstand_Zuruecksetzen()


def protokoll():
    return json.loads(_lib.Pruefstand_Protokoll().decode("utf-8"))


def aufrufe(*namen):
    """The journal's entries of the named flat functions (all when none is named)."""
    return [e for e in protokoll() if not namen or e["funktion"] in namen]


def antworte(funktion, **antwort):
    _lib.Pruefstand_Antworte(funktion.encode(), json.dumps(antwort).encode())


def erzeuge(klassenname, identifizierer=0):
    return _lib.Pruefstand_ErzeugeObjekt(klassenname.encode(), identifizierer)


def referenzen(identifizierer):
    return _lib.Pruefstand_Referenzen(identifizierer)


def offene_datensaetze():
    return _lib.Pruefstand_OffeneTexte(), _lib.Pruefstand_OffeneCollections()


def rueckruf(proxy, slot, methode, *argumente):
    text = _lib.Pruefstand_Rueckruf(proxy, slot, methode.encode(), json.dumps(list(argumente)).encode())
    return json.loads(text.decode("utf-8"))


def protokolliere(an):
    _lib.Pruefstand_Protokolliere(1 if an else 0)


def rufe_finalisierer():
    _lib.Pruefstand_RufeFinalisierer()


def python_skript(code, pythonpath):
    """Runs code in a fresh interpreter of this version with the given module search path."""
    umgebung = dict(os.environ)
    umgebung["PYTHONPATH"] = os.pathsep.join(pythonpath)
    return subprocess.run([sys.executable, "-c", code], env=umgebung, capture_output=True, text=True)


MODUL_DIR = os.environ.get("CZEPTAL_MODUL_DIR", "")
PAKET_DIR = os.environ.get("CZEPTAL_PAKET_DIR", "")
FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures")
