"""What the package writes by hand: the root wrapper class, the exception and enum classes and the
base classes of the interfaces. The wrapper classes of the other library classes are made from
the generated list (see zeptal.py), and the names of the exception classes and interfaces and the
members of eTyp come from the generated lists as well."""

import enum
import sys

from ._klassen import AUSNAHMEN as _AUSNAHMEN
from ._klassen import INTERFACES as _INTERFACES
from ._klassen import TYPCODES as _TYPCODES


def _modul():
    """The binding, imported when first needed: CZeptal imports this module while it is
    initialised, so importing it back at load time would be a cycle."""
    modul = sys.modules.get("CZeptal")
    if modul is None:
        import CZeptal as modul
    return modul


class ZeptalObjekt:
    """A library object as Python sees it: the identifier, and one library reference that is
    given back when the wrapper goes."""

    __slots__ = ("_ident_", "__weakref__")

    def __init__(self, ident):
        self._ident_ = ident

    @property
    def __class__(self):
        # The binding checks the class of a wrapper in a list handed to the library by this
        # text; isinstance() and type() still see the real class.
        return "zeptal." + _paketklasse(type(self)).__name__

    def __del__(self):
        ident = getattr(self, "_ident_", None)
        if ident is None:
            return
        self._ident_ = None
        try:
            _modul().Befreie(_Verweis(ident))
        except Exception:  # the interpreter may be shutting down; nothing left to give back to
            pass

    def __repr__(self):
        ident = getattr(self, "_ident_", None)
        return "<zeptal.%s %s>" % (_paketklasse(type(self)).__name__, ident)


class _Verweis:
    """Carries an identifier to Befreie after its wrapper has let go of it."""

    __slots__ = ("_ident_",)

    def __init__(self, ident):
        self._ident_ = ident


_MODUL = "zeptal.zeptal"  # where the binding looks the classes up


def _paketklasse(klasse):
    for k in klasse.__mro__:
        if k.__module__ == _MODUL:
            return k
    return klasse


def _wrapperklassen(namen, vorhanden):
    """A wrapper class for each name not yet defined."""
    return {n: type(n, (ZeptalObjekt,), {"__slots__": (), "__module__": _MODUL}) for n in namen if n not in vorhanden}


# --- library exceptions -------------------------------------------------------------------

class Ausnahme(ZeptalObjekt):
    """The library's exception object; read it with the Ausnahme_ module functions."""

    __slots__ = ()


for _name in _AUSNAHMEN:
    globals()[_name] = type(_name, (Ausnahme,), {"__slots__": (), "__module__": _MODUL})
del _name


# --- enumerations -------------------------------------------------------------------------
# Members carry the library's integer in _value_; calling the class with a value the library
# does not know raises ValueError.

# The element types of variant values: their values are the flat interface's Typcodes.
eTyp = enum.IntEnum("eTyp", _TYPCODES, module=_MODUL)


class eKodierung(enum.IntEnum):
    UNBEKANNT = 0
    ISO_8859_1 = 1
    WINDOWS_1252 = 2
    UNICODE = 3
    UTF_8 = 4
    ISO_8859_15 = 5


class eMetadaten(enum.IntEnum):
    TITEL = 1
    BESCHREIBUNG = 2
    AUTOR = 3
    ERZEUGER = 4
    DATUM = 5
    VERSION = 6


class eMeldTyp(enum.IntEnum):
    INFO = 0
    WARNUNG = 1
    FEHLER = 2
    SCHWERER_FEHLER = 3
    DEBUG = 4


class eFortTyp(enum.IntEnum):
    START = 0
    SCHRITT = 1
    ENDE = 2


class eSort(enum.IntEnum):
    KEINE = 0
    OBJEKTART = 1
    IDENTIFIKATOR = 2


class eKoordRefSys(enum.IntEnum):
    UNBEKANNT = 0
    WGS84 = 4326
    ETRS89 = 4258
    ETRS89_UTM32 = 25832
    ETRS89_UTM33 = 25833
    DHDN_GK2 = 31466
    DHDN_GK3 = 31467
    DHDN_GK4 = 31468
    DHDN_GK5 = 31469
    DHHN92 = 5783
    DHHN2016 = 7837


class eAusnTyp(enum.IntEnum):
    UNBEKANNT = 0
    ALLGEMEIN = 1
    DATEN = 2
    MODELL = 3
    EINGABE = 4
    AUSGABE = 5


class eBedingungsTyp(enum.IntEnum):
    KEINE = 0
    MUSS = 1
    KANN = 2
    BEDINGT = 3


class eEinheitTyp(enum.IntEnum):
    KEINE = 0
    METER = 1
    KILOMETER = 2
    GRAD = 3
    PROZENT = 4


class eEnumeratorTyp(enum.IntEnum):
    ALLGEMEIN = 0
    VERSION = 1
    TEXT = 2
    SCHEMA = 3
    PROFIL = 4
    OBJEKTART = 5
    GEOMETRIE = 6
    EIGENSCHAFT = 7
    DATENBESTAND = 8
    EXPORT = 9
    ANY = 10


class eFbGeoTyp(enum.IntEnum):
    KEINE = 0
    PUNKT = 1
    LINIE = 2
    FLAECHE = 3


class eGeoFormat(enum.IntEnum):
    GML = 0
    WKT = 1
    WKB = 2


class eGeoTyp(enum.IntEnum):
    UNBEKANNT = 0
    PUNKT = 1
    LINIE = 2
    BOGEN = 3
    PFAD = 4
    FLAECHE = 5
    RECHTECK = 6
    SPLINE = 7
    VOLUMEN = 8


class eModellierung(enum.IntEnum):
    UNBEKANNT = 0
    OKSTRA = 1
    ERWEITERUNG = 2


class eTypKategorie(enum.IntEnum):
    UNBEKANNT = 0
    EINFACH = 1
    KOMPLEX = 2
    SCHLUESSELTABELLE = 3
    OBJEKT = 4


# Enumerations that only reach the library as arguments.

class eAufzaehlungen(enum.IntEnum):
    KEINE = 0
    ALLE = 1


class eBundesland(enum.IntEnum):
    BUND = 0
    BADEN_WUERTTEMBERG = 1
    BAYERN = 2
    BERLIN = 3
    BRANDENBURG = 4
    BREMEN = 5
    HAMBURG = 6
    HESSEN = 7
    MECKLENBURG_VORPOMMERN = 8
    NIEDERSACHSEN = 9
    NORDRHEIN_WESTFALEN = 10
    RHEINLAND_PFALZ = 11
    SAARLAND = 12
    SACHSEN = 13
    SACHSEN_ANHALT = 14
    SCHLESWIG_HOLSTEIN = 15
    THUERINGEN = 16


class eEinstellung(enum.IntEnum):
    UNBEKANNT = 0
    SPRACHE = 1
    PROTOKOLL = 2
    TEMPORAERVERZEICHNIS = 3
    GENAUIGKEIT = 4


class eElementtyp(enum.IntEnum):
    UNBEKANNT = 0
    OBJEKT = 1
    RELATION = 2
    ATTRIBUT = 3


class eLinientyp(enum.IntEnum):
    GERADE = 0
    BOGEN = 1
    KLOTHOIDE = 2


class eModelleigenschaft(enum.IntEnum):
    UNBEKANNT = 0
    NAME = 1
    BESCHREIBUNG = 2
    VERSION = 3


class eProtokollTyp(enum.IntEnum):
    KEINES = 0
    DATEI = 1
    KONSOLE = 2


class eRootTag(enum.IntEnum):
    STANDARD = 0
    OKSTRA = 1
    WFS = 2


class eTypkennzeichner(enum.IntEnum):
    UNBEKANNT = 0
    OBJEKTART = 1
    EIGENSCHAFT = 2
    SCHLUESSELTABELLE = 3


# --- interfaces that Python classes can implement -----------------------------------------

class _Interface(ZeptalObjekt):
    """Base of the library interfaces. Called with an identifier it wraps a library object;
    called without one it makes the instance a Python implementation of the interface: the
    binding creates the library's proxy, and the library then calls the instance's methods
    by operation name.

    The library's proxy holds the implementation, so it does not go away by itself: call
    Befreie() when the library is to let go of it."""

    __slots__ = ()
    _interface_ = None

    def __init__(self, ident=None):
        if ident is not None:
            super().__init__(ident)
            return
        modul = _modul()
        self._ident_ = modul.InitInterface(self._interface_)
        try:
            modul.FinishInterface(self)
        except BaseException:
            self.Befreie()
            raise

    def Befreie(self):
        """Gives back the library reference that this implementation was made with; the
        library lets go of the object when it holds no other."""
        ident = getattr(self, "_ident_", None)
        if ident is None:
            return
        self._ident_ = None
        _modul().Befreie(_Verweis(ident))


for _name in _INTERFACES:
    # Implementations define methods and attributes of their own, so these keep a __dict__.
    globals()[_name] = type(_name, (_Interface,), {"_interface_": _name, "__module__": _MODUL})
del _name


# Everything the binding may look up is found under the module it imports.
__all__ = sorted(n for n, k in globals().items() if isinstance(k, type) and not n.startswith("_"))
for _name in __all__:
    globals()[_name].__module__ = _MODUL
del _name
