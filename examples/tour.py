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
