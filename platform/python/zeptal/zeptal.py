"""The classes of the Zeptal class library as the binding CZeptal finds them: wrapper classes
of library objects, enum and exception classes, and the base classes through which a Python
class implements a library interface."""

from ._basis import *  # noqa: F401,F403
from ._basis import _wrapperklassen
from ._klassen import KLASSEN

globals().update(_wrapperklassen(KLASSEN, globals()))
del KLASSEN
