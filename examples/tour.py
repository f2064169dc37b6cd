"""A tour of CZeptal: the Zeptal class library for road and traffic data, used from Python.

Every module function is one operation of a library class, named Klasse_Operation. An operation
of an object takes that object first; a class-level one (a creator, say) does not. Library
objects come back as wrappers of the package zeptal, library exceptions as Python exceptions.

The class library itself is not on this machine: the module runs on the project's stand-in. It
does no road-network work, but it keeps a journal of every call the module makes and it can be
told what to answer, and the tests are built on exactly that. The tour uses it the same way.
"""

import ctypes
import json

import CZeptal
import zeptal.zeptal as zeptal

# The stand-in's test bench lives in the library the module has just loaded. PyDLL keeps the
# interpreter lock held during a bench call, as the library may call back into Python.
pruefstand = ctypes.PyDLL("libZeptalStdC1664.so")
pruefstand.Pruefstand_Protokoll.restype = ctypes.c_char_p
pruefstand.Pruefstand_Antworte.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
pruefstand.Pruefstand_Antworte.restype = None
pruefstand.Pruefstand_Zuruecksetzen.restype = None


def antworte(flache_funktion, **antwort):
    """Tells the stand-in how its next call of that flat function ends: with a result
    (ergebnis=...) or by raising a library exception (ausnahme="Klassenname", ...)."""
    pruefstand.Pruefstand_Antworte(flache_funktion.encode(), json.dumps(antwort).encode())


# The module's own look-ups and reference counting also reach the library; the tour leaves them
# out of the journal to show the calls that do the work.
EIGENE = {"ZeptalObjekt_SucheIdentifizierer", "ZeptalObjekt_Referenziere", "ZeptalObjekt_Dereferenziere",
          "ZeptalObjekt_GibIdentifizierer", "ZeptalObjekt_GibKlassenname"}


def zeige_protokoll():
    """Prints the flat calls since the journal was last reset, and resets it."""
    for eintrag in json.loads(pruefstand.Pruefstand_Protokoll().decode("utf-8")):
        if eintrag["funktion"] not in EIGENE:
            print("  journal: %s %s" % (eintrag["funktion"], json.dumps(eintrag["argumente"], ensure_ascii=False)))
    pruefstand.Pruefstand_Zuruecksetzen()


def abschnitt(titel):
    print()
    print("--", titel)


print(CZeptal.__doc__)

abschnitt("A data set")
# Creators are class-level: no object goes first. A data set is made for a model version.
version = CZeptal.Version_Erzeuge(2, 20)
bestand = CZeptal.Datenbestand_Erzeuge(version)
print("  %r holds a library object of class %s" % (bestand, CZeptal.ZeptalObjekt_GibKlassenname(bestand)))
# An object type of that version, and a domain object of that type added to the data set.
strasse = CZeptal.Objektart_Gib("Strasse", version)
objekt = CZeptal.Datenbestand_FuegeHinzu(bestand, strasse)
print("  added %r" % objekt)
# A setter's value is kept by the stand-in, so the getter gives it back.
CZeptal.Fachobjekt_SetzeInternId(objekt, 42)
print("  its internal id: %d" % CZeptal.Fachobjekt_GibInternId(objekt))

abschnitt("Results of several kinds")
# What the real library would find in a loaded road network, the stand-in is told to answer;
# the module converts each answer into its Python form.
antworte("Datenbestand_GibAnzahl", ergebnis=1287)
antworte("Fachobjekt_GibObjektartname", ergebnis="Straße")
antworte("Datenbestand_GibObjektarten", ergebnis=["Strasse", "Achse", "Netzknoten"])
antworte("Datenbestand_GibKoordRefSys", ergebnis=25832)
antworte("Fachobjekt_GibDatenbestand", ergebnis={"objekt": bestand._ident_})
print("  int:  %d objects" % CZeptal.Datenbestand_GibAnzahl(bestand))
print("  text: %s" % CZeptal.Fachobjekt_GibObjektartname(objekt))
print("  list: %s" % CZeptal.Datenbestand_GibObjektarten(bestand))
print("  enum: %s" % CZeptal.Datenbestand_GibKoordRefSys(bestand).name)
print("  object: %r, the data set above" % CZeptal.Fachobjekt_GibDatenbestand(objekt))
pruefstand.Pruefstand_Zuruecksetzen()

abschnitt("Optional arguments")
# Where the library has overloads, the number of arguments chooses one; the journal shows which
# flat function each call reached and with what (a wrapper as its object, a bool as its byte).
# Unscripted, the stand-in answers with zero values, so both say False.
print("  valid: %s" % CZeptal.Datenbestand_IstGueltig(bestand))
print("  valid, both switches given: %s" % CZeptal.Datenbestand_IstGueltig(bestand, True, False))
zeige_protokoll()

abschnitt("A library exception")
# A failure the library reports is raised as a subclass of CZeptal.ausnahme named after the
# library's exception class. Its one argument is the library's exception object, which the
# Ausnahme_ functions read.
antworte("Datenbestand_Suche", ausnahme="ObjektGeloescht", code=3, schwere=2,
         text="Objekt wurde gelöscht", objekt={"objekt": objekt._ident_})
try:
    CZeptal.Datenbestand_Suche(bestand, "ID-4711")
except CZeptal.ausnahme as fehler:
    (ausnahme,) = fehler.args
    print("  caught CZeptal.%s, a CZeptal.ausnahme" % type(fehler).__name__)
    print("  code %s, severity %s: %s" % (CZeptal.Ausnahme_GibCode(ausnahme).name,
                                          CZeptal.Ausnahme_GibSchwere(ausnahme).name,
                                          CZeptal.Ausnahme_GibMeldungstext(ausnahme)))
    print("  it concerns %r" % CZeptal.Ausnahme_GibObjekt(ausnahme))
pruefstand.Pruefstand_Zuruecksetzen()


abschnitt("A logger written in Python")


# A Python class implements a library interface by deriving from the package's base class and
# defining the interface's operations; the library calls them by name, converting its arguments.
class Konsolenprotokoll(zeptal.Protokollant):
    def Melde(self, nummer, text, typ):
        print("  [%s] message %d: %s" % (typ.name, nummer, text))


protokoll = Konsolenprotokoll()  # the library now holds an object that stands for it
# Any library function that takes a Protokollant can be given this one. Here the library is asked
# to report through it directly: the call goes into the library, which calls back into Python.
CZeptal.Protokollant_Melde(protokoll, 1, "Straßennetz geladen", zeptal.eMeldTyp.INFO)
CZeptal.Protokollant_Melde(protokoll, 2, "Achse ohne Stationierung", zeptal.eMeldTyp.WARNUNG)
# The library's side of it: the logger's library object, and the message type as its number.
zeige_protokoll()
protokoll.Befreie()  # the library's object holds the logger until it is let go
