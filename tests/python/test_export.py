"""Each build of the module exports exactly one symbol."""

import shutil
import subprocess
import unittest

import CZeptal


class Export(unittest.TestCase):
    @unittest.skipUnless(shutil.which("nm"), "nm is needed to read the dynamic symbol table")
    def test_nur_pyinit(self):
        ausgabe = subprocess.run(["nm", "-D", "--defined-only", CZeptal.__file__],
                                 capture_output=True, text=True, check=True).stdout
        symbole = [zeile.split()[-1] for zeile in ausgabe.splitlines() if zeile.strip()]
        self.assertEqual(symbole, ["PyInit_CZeptal"])


if __name__ == "__main__":
    unittest.main()
