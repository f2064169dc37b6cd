"""A short tour of CZeptal: import the binding and look at what it offers."""

import CZeptal
import zeptal.zeptal as zeptal

print(CZeptal.__doc__)
print()
print("Exception types:")
for name in sorted(n for n in dir(CZeptal) if isinstance(getattr(CZeptal, n), type)):
    typ = getattr(CZeptal, name)
    print("  CZeptal.%-36s derives from %s" % (name, typ.__bases__[0].__name__))
print()
print("The package the binding found: %s" % zeptal.__name__)
print()


# A Python class implements a library interface by deriving from the package's base class and
# defining the interface's methods; the library then calls them by name.
class Konsolenprotokoll(zeptal.Protokollant):
    def Melde(self, nummer, text, typ):
        print("  [%s] Meldung %d: %s" % (typ.name, nummer, text))


protokoll = Konsolenprotokoll()
print("A Python logger that the library calls:")
CZeptal.Protokollant_Melde(protokoll, 1, "Straßennetz geladen", zeptal.eMeldTyp.INFO)
CZeptal.Protokollant_Melde(protokoll, 2, "Achse ohne Stationierung", zeptal.eMeldTyp.WARNUNG)
protokoll.Befreie()  # the library lets go of the logger
