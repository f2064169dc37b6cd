"""Stand-in for the package ``zeptal``: the Python side of the Zeptal class library.

The classes live in ``zeptal.zeptal``, the module that ``CZeptal`` imports and whose namespace it
searches for wrapper, enum and exception classes. Nothing here imports ``CZeptal`` at load time,
so either may be imported first.
"""

from .zeptal import *  # noqa: F401,F403
