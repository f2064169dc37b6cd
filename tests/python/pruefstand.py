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
_lib.Pruefstand_OffeneTextlisten.restype = ctypes.c_int64
_lib.Pruefstand_Metadaten.argtypes = [ctypes.c_uint64, ctypes.c_int]
_lib.Pruefstand_Metadaten.restype = ctypes.c_char_p
_lib.Pruefstand_Transkodierer.restype = ctypes.c_int64
_lib.Pruefstand_Rueckrufergebnis.restype = ctypes.c_char_p
_lib.Pruefstand_AntworteStets.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
_lib.Pruefstand_AntworteStets.restype = None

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


def antworte_stets(funktion, **antwort):
    _lib.Pruefstand_AntworteStets(funktion.encode(), json.dumps(antwort).encode())


def erzeuge(klassenname, identifizierer=0):
    return _lib.Pruefstand_ErzeugeObjekt(klassenname.encode(), identifizierer)


def referenzen(identifizierer):
    return _lib.Pruefstand_Referenzen(identifizierer)


def offene_datensaetze():
    return _lib.Pruefstand_OffeneTexte(), _lib.Pruefstand_OffeneCollections()


def offene_textlisten():
    return _lib.Pruefstand_OffeneTextlisten()


def metadaten(konverter, art):
    """The texts an output converter keeps for a metadata kind (None for no converter)."""
    return json.loads(_lib.Pruefstand_Metadaten(konverter, int(art)).decode("utf-8"))


def transkodierer():
    """How many iconv transcoders exist."""
    return _lib.Pruefstand_Transkodierer()


def rueckruf(proxy, slot, methode, *argumente):
    """Makes the library call a slot of a proxy. Gives the bench's answer and the exception
    that the bridge left pending (which ctypes raises after the call), or None."""
    try:
        text = _lib.Pruefstand_Rueckruf(proxy, slot, methode.encode(), json.dumps(list(argumente)).encode())
        ausnahme = None
    except Exception as e:  # noqa: BLE001 - whatever the Python method raised
        text, ausnahme = _lib.Pruefstand_Rueckrufergebnis(), e
    return json.loads(text.decode("utf-8")), ausnahme


_lib.ZeptalObjekt_SucheIdentifizierer.argtypes = [ctypes.POINTER(ctypes.c_void_p), ctypes.POINTER(ctypes.c_void_p),
                                                 ctypes.c_uint64]
_lib.ZeptalObjekt_Referenziere.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_void_p)]
_lib.ZeptalObjekt_Dereferenziere.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_void_p)]


def _als_halter(funktion, identifizierer):
    objekt, fehler = ctypes.c_void_p(), ctypes.c_void_p()
    _lib.ZeptalObjekt_SucheIdentifizierer(ctypes.byref(objekt), ctypes.byref(fehler), identifizierer)
    funktion(objekt, ctypes.byref(fehler))


def referenziere(identifizierer):
    """Takes one library reference to the object, as a holder inside the library would; the
    module's Befreie gives it back."""
    _als_halter(_lib.ZeptalObjekt_Referenziere, identifizierer)


def dereferenziere(identifizierer):
    """Gives back one library reference, as a holder inside the library would: the object
    goes with its last."""
    _als_halter(_lib.ZeptalObjekt_Dereferenziere, identifizierer)


def protokolliere(an):
    _lib.Pruefstand_Protokolliere(1 if an else 0)


def rufe_finalisierer():
    _lib.Pruefstand_RufeFinalisierer()


def python_skript(code, pythonpath, timeout=None):
    """Runs code in a fresh interpreter of this version with the given module search path;
    subprocess.TimeoutExpired after timeout seconds, the interpreter killed."""
    umgebung = dict(os.environ)
    umgebung["PYTHONPATH"] = os.pathsep.join(pythonpath)
    return subprocess.run([sys.executable, "-c", code], env=umgebung, capture_output=True, text=True, timeout=timeout)


MODUL_DIR = os.environ.get("CZEPTAL_MODUL_DIR", "")
PAKET_DIR = os.environ.get("CZEPTAL_PAKET_DIR", "")
FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures")


class Ref:
    """What the binding needs of a wrapper argument: the identifier. It takes no library
    reference and gives none back."""

    def __init__(self, ident):
        self._ident_ = ident


class Member:
    """An enum member as the binding reads one: only _value_."""

    def __init__(self, wert):
        self._value_ = wert


class Listenelement(Ref):
    """A wrapper as a list handed to the library carries it: its class as "zeptal." text."""

    def __init__(self, ident, klasse):
        super().__init__(ident)
        self._klasse = "zeptal." + klasse

    @property
    def __class__(self):
        return self._klasse


def objekt(klassenname="Datenbestand", identifizierer=0):
    """A new library object and a reference-free stand-in wrapper of it."""
    return Ref(erzeuge(klassenname, identifizierer))


def wrapper(ident):
    """A real wrapper of the object with that identifier, built by the binding: it holds one
    library reference, which the package gives back when the wrapper goes."""
    import CZeptal

    antworte("ZeptalObjekt_GibEnumerator", ergebnis={"objekt": ident})
    return CZeptal.ZeptalObjekt_GibEnumerator(Ref(ident))


def implementierung(interface, **methoden):
    """A Python implementation of a library interface: a class derived from the package's
    base class with these methods, made as the package makes it. Give it back with
    Befreie() when done."""
    import zeptal.zeptal as z

    return type("Test" + interface, (getattr(z, interface),), methoden)()


def flache_aufrufe(ohne=("ZeptalObjekt_SucheIdentifizierer", "ZeptalObjekt_Referenziere",
                         "ZeptalObjekt_GibIdentifizierer", "ZeptalObjekt_GibKlassenname",
                         "ZeptalObjekt_Dereferenziere")):
    """The journal without the runtime's own look-ups and references."""
    return [(e["funktion"], e["argumente"]) for e in protokoll() if e["funktion"] not in ohne]


import unittest  # noqa: E402

# The module functions' own messages for a missing object and an unusable enum member.
LEER = "Empty parameter is not allowed"
UNGUELTIG = "Fehler: Aufzählung hat ungültigen Wert"


class Fall(unittest.TestCase):
    """A test on a fresh bench that leaves no text or list record, and no text list of the
    core library, behind."""

    def setUp(self):
        zuruecksetzen()
        self._offen = offene_datensaetze()
        self._textlisten = offene_textlisten()

    def tearDown(self):
        self.assertEqual(offene_datensaetze(), self._offen, "text or list records left behind")
        self.assertEqual(offene_textlisten(), self._textlisten, "text lists left behind")

    def assertRuft(self, funktion, argumente, flach, erwartet, **antwort):
        """The call reaches that one flat function with those journal arguments (answered as given,
        if at all); gives its result."""
        zuruecksetzen()
        if antwort:
            antworte(flach, **antwort)
        ergebnis = funktion(*argumente)
        self.assertEqual(flache_aufrufe(), [(flach, erwartet)])
        return ergebnis

    def assertAbgelehnt(self, funktion, argumente, erwartet):
        """The call raises erwartet (a text: CZeptal.error with that message) and reaches no flat
        function."""
        import CZeptal

        zuruecksetzen()
        with self.assertRaises(CZeptal.error if isinstance(erwartet, str) else erwartet) as e:
            funktion(*argumente)
        if isinstance(erwartet, str):
            self.assertEqual(str(e.exception), erwartet)
        self.assertEqual(flache_aufrufe(), [])


class Entladeschritt:
    """Mixin for the suite of an output converter class (set `klasse`, and `quelle` where its
    creator takes no output stream): the class's unload gives the creator entry of the metadata
    a default text when it is empty, stored through the XML converter's store whatever the
    class, and then calls the class's own unload."""

    klasse = None
    quelle = staticmethod(lambda: objekt("DateiAusgabe"))  # gives the creator's argument

    def _rufe(self, operation, *argumente):
        import CZeptal

        return getattr(CZeptal, "%s_%s" % (self.klasse, operation))(*argumente)

    def test_entladen_gibt_dem_leeren_erzeugereintrag_einen_vorgabetext(self):
        import zeptal.zeptal as z

        erzeuger, ds = z.eMetadaten.ERZEUGER, objekt()
        for vorher, gespeichert in ((None, True), ("", True), ("Werkzeug", False)):
            with self.subTest(vorher=vorher):
                k = self._rufe("Erzeuge", self.quelle())
                self.assertEqual(metadaten(k._ident_, erzeuger), [])  # a new converter has none
                self._rufe("SetzeMetadaten", k, z.eMetadaten.TITEL, "Titel")  # another kind: not looked at
                if vorher is not None:
                    self._rufe("SetzeMetadaten", k, erzeuger, vorher)
                entladen = ("%s_Entlade" % self.klasse, [{"objekt": k._ident_}, {"objekt": ds._ident_}])
                speichern = ("XMLAusgabeKonverter_SetzeMetadaten", [{"objekt": k._ident_}, 4, "ZEPTAL-Python"])
                zuruecksetzen()
                self.assertIsNone(self._rufe("Entlade", k, ds))
                self.assertEqual(flache_aufrufe(), [speichern, entladen] if gespeichert else [entladen])
                self.assertEqual(metadaten(k._ident_, erzeuger), ["ZEPTAL-Python" if gespeichert else vorher])
                # what the store kept is read back: the next unload stores nothing
                zuruecksetzen()
                self._rufe("Entlade", k, ds)
                self.assertEqual(flache_aufrufe(), [entladen])

    def test_ohne_datenbestand_wird_nichts_gespeichert(self):
        import CZeptal
        import zeptal.zeptal as z

        k = self._rufe("Erzeuge", self.quelle())
        self.assertAbgelehnt(getattr(CZeptal, "%s_Entlade" % self.klasse), (k, None), LEER)
        self.assertEqual(metadaten(k._ident_, z.eMetadaten.ERZEUGER), [])
