"""The SQLite library shipped beside the module: its version, its options, what they switch on,
and its exports. Everything goes through the built library itself."""

import ctypes
import os
import shutil
import subprocess
import unittest

PFAD = os.environ["CZEPTAL_SQLITE"]
SQLITE = ctypes.CDLL(PFAD)

SQLITE_OK, SQLITE_ROW, SQLITE_DONE = 0, 100, 101
SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB = 1, 2, 3, 4

for name, ergebnis, argumente in [
    ("sqlite3_libversion", ctypes.c_char_p, []),
    ("sqlite3_threadsafe", ctypes.c_int, []),
    ("sqlite3_compileoption_used", ctypes.c_int, [ctypes.c_char_p]),
    ("sqlite3_compileoption_get", ctypes.c_char_p, [ctypes.c_int]),
    ("sqlite3_open", ctypes.c_int, [ctypes.c_char_p, ctypes.POINTER(ctypes.c_void_p)]),
    ("sqlite3_close", ctypes.c_int, [ctypes.c_void_p]),
    ("sqlite3_errmsg", ctypes.c_char_p, [ctypes.c_void_p]),
    ("sqlite3_prepare_v2", ctypes.c_int, [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_int,
                                          ctypes.POINTER(ctypes.c_void_p),
                                          ctypes.POINTER(ctypes.c_void_p)]),
    ("sqlite3_step", ctypes.c_int, [ctypes.c_void_p]),
    ("sqlite3_finalize", ctypes.c_int, [ctypes.c_void_p]),
    ("sqlite3_column_count", ctypes.c_int, [ctypes.c_void_p]),
    ("sqlite3_column_type", ctypes.c_int, [ctypes.c_void_p, ctypes.c_int]),
    ("sqlite3_column_int64", ctypes.c_int64, [ctypes.c_void_p, ctypes.c_int]),
    ("sqlite3_column_double", ctypes.c_double, [ctypes.c_void_p, ctypes.c_int]),
    ("sqlite3_column_text", ctypes.c_char_p, [ctypes.c_void_p, ctypes.c_int]),
    ("sqlite3_column_blob", ctypes.c_void_p, [ctypes.c_void_p, ctypes.c_int]),
    ("sqlite3_column_bytes", ctypes.c_int, [ctypes.c_void_p, ctypes.c_int]),
]:
    funktion = getattr(SQLITE, name)
    funktion.restype, funktion.argtypes = ergebnis, argumente

OPTIONEN = ["ENABLE_FTS3", "ENABLE_FTS4", "ENABLE_FTS5", "ENABLE_RTREE", "ENABLE_GEOPOLY",
            "ENABLE_DBSTAT_VTAB", "ENABLE_DBPAGE_VTAB", "ENABLE_STMTVTAB",
            "ENABLE_MATH_FUNCTIONS", "ENABLE_EXPLAIN_COMMENTS", "DQS=0", "THREADSAFE=1"]


class SqliteFehler(Exception):
    pass


class Datenbank:
    """An in-memory database; every statement of a script runs to its end, and the rows of the
    last one are returned."""

    def __init__(self):
        self.db = ctypes.c_void_p()
        if SQLITE.sqlite3_open(b":memory:", ctypes.byref(self.db)) != SQLITE_OK:
            raise SqliteFehler("cannot open an in-memory database")

    def schliesse(self):
        self.pruefe(SQLITE.sqlite3_close(self.db))

    def pruefe(self, rc):
        if rc not in (SQLITE_OK, SQLITE_ROW, SQLITE_DONE):
            raise SqliteFehler(SQLITE.sqlite3_errmsg(self.db).decode())

    def __call__(self, sql):
        # One buffer for the whole script: the tail that SQLite hands back points into it.
        puffer = ctypes.create_string_buffer(sql.encode())
        rest = ctypes.c_void_p(ctypes.addressof(puffer))
        zeilen = []
        while True:
            anweisung = ctypes.c_void_p()
            self.pruefe(SQLITE.sqlite3_prepare_v2(self.db, rest, -1, ctypes.byref(anweisung),
                                                  ctypes.byref(rest)))
            if not anweisung.value:
                return zeilen
            zeilen = []
            try:
                while (rc := SQLITE.sqlite3_step(anweisung)) == SQLITE_ROW:
                    zeilen.append(tuple(self.wert(anweisung, i)
                                        for i in range(SQLITE.sqlite3_column_count(anweisung))))
                self.pruefe(rc)
            finally:
                SQLITE.sqlite3_finalize(anweisung)

    @staticmethod
    def wert(anweisung, i):
        typ = SQLITE.sqlite3_column_type(anweisung, i)
        if typ == SQLITE_INTEGER:
            return SQLITE.sqlite3_column_int64(anweisung, i)
        if typ == SQLITE_FLOAT:
            return SQLITE.sqlite3_column_double(anweisung, i)
        if typ == SQLITE_TEXT:
            return SQLITE.sqlite3_column_text(anweisung, i).decode()
        if typ == SQLITE_BLOB:
            return ctypes.string_at(SQLITE.sqlite3_column_blob(anweisung, i),
                                    SQLITE.sqlite3_column_bytes(anweisung, i))
        return None


class Bibliothek(unittest.TestCase):
    def test_version_und_threading(self):
        self.assertEqual(SQLITE.sqlite3_libversion(), b"3.50.4")
        self.assertEqual(SQLITE.sqlite3_threadsafe(), 1)

    def test_optionen(self):
        for option in OPTIONEN:
            with self.subTest(option=option):
                self.assertEqual(SQLITE.sqlite3_compileoption_used(option.encode()), 1)
        # Nothing is switched on beyond what is asked for.
        gelistet = []
        while (option := SQLITE.sqlite3_compileoption_get(len(gelistet))) is not None:
            gelistet.append(option.decode())
        self.assertEqual({o for o in gelistet if o.startswith("ENABLE_")},
                         {o for o in OPTIONEN if o.startswith("ENABLE_")})

    @unittest.skipUnless(shutil.which("nm"), "nm is needed to read the dynamic symbol table")
    def test_nur_sqlite3_api(self):
        ausgabe = subprocess.run(["nm", "-D", "--defined-only", PFAD],
                                 capture_output=True, text=True, check=True).stdout
        symbole = {zeile.split()[-1] for zeile in ausgabe.splitlines() if zeile.strip()}
        self.assertIn("sqlite3_open_v2", symbole)
        self.assertEqual({s for s in symbole if not s.startswith("sqlite3_")}, set())


class Abfragen(unittest.TestCase):
    def setUp(self):
        self.db = Datenbank()
        self.addCleanup(self.db.schliesse)

    def test_volltext(self):
        for modul in ["fts3", "fts4", "fts5"]:
            with self.subTest(modul=modul):
                self.assertEqual(self.db(f"""
                    CREATE VIRTUAL TABLE {modul}_text USING {modul}(titel, inhalt);
                    INSERT INTO {modul}_text VALUES ('A1', 'Die Brücke über den Fluss'),
                                                   ('B2', 'Ein Kreisverkehr am Ortsrand');
                    SELECT titel FROM {modul}_text WHERE {modul}_text MATCH 'kreisverkehr';
                    """), [("B2",)])

    def test_rtree(self):
        self.assertEqual(self.db("""
            CREATE VIRTUAL TABLE kasten USING rtree(id, min_x, max_x, min_y, max_y);
            INSERT INTO kasten VALUES (1, 0, 10, 0, 10), (2, 20, 30, 20, 30), (3, 5, 25, 5, 25);
            SELECT id FROM kasten WHERE max_x >= 8 AND min_x <= 12 AND max_y >= 8 AND min_y <= 12
                ORDER BY id;
            """), [(1,), (3,)])

    def test_geopoly(self):
        self.assertEqual(self.db("""
            CREATE VIRTUAL TABLE flaeche USING geopoly(name);
            INSERT INTO flaeche(_shape, name) VALUES
                ('[[0,0],[10,0],[10,10],[0,10],[0,0]]', 'innen'),
                ('[[20,20],[30,20],[30,30],[20,30],[20,20]]', 'aussen');
            SELECT name, geopoly_area(_shape) FROM flaeche
                WHERE geopoly_overlap(_shape, '[[4,4],[6,4],[6,6],[4,6],[4,4]]');
            """), [("innen", 100.0)])

    def test_seiten_und_anweisungen(self):
        self.db("CREATE TABLE strasse(name TEXT); INSERT INTO strasse VALUES ('B 27');")
        (seiten,), = self.db("PRAGMA page_count")
        self.assertEqual(self.db("SELECT name FROM dbstat WHERE name = 'strasse'"), [("strasse",)])
        self.assertEqual(self.db("SELECT count(*) FROM sqlite_dbpage"), [(seiten,)])
        (kopf,), = self.db("SELECT substr(data, 1, 16) FROM sqlite_dbpage WHERE pgno = 1")
        self.assertEqual(kopf, b"SQLite format 3\0")
        self.assertEqual(self.db("SELECT sql FROM sqlite_stmt WHERE sql LIKE '%sqlite_stmt%'"),
                         [("SELECT sql FROM sqlite_stmt WHERE sql LIKE '%sqlite_stmt%'",)])

    def test_mathematik(self):
        self.assertEqual(self.db("SELECT sqrt(16.0), floor(2.5), log10(1000.0)"), [(4.0, 2.0, 3.0)])

    def test_doppelte_anfuehrungszeichen_sind_namen(self):
        self.db("CREATE TABLE strasse(name TEXT)")
        for sql in ['SELECT "abc" FROM strasse', 'CREATE INDEX i ON strasse("abc")']:
            with self.subTest(sql=sql):
                with self.assertRaisesRegex(SqliteFehler, 'no such column: "abc"'):
                    self.db(sql)
        self.assertEqual(self.db("SELECT 'abc'"), [("abc",)])


if __name__ == "__main__":
    unittest.main()
