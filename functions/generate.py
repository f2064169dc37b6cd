#!/usr/bin/env python3
"""Writes the module functions, the method table, the flat declarations, the stand-in's
default flat bodies and the package's wrapper class list from the family tables.

A table line is a module function: its name, its doc string in double quotes, and optional
annotations where it departs from the common pattern:

    Datenbestand_GibEnumerator  "Interface Datenbestand.GibEnumerator(|Objektartfilter) : Enumerator"
    AnyType_Erzeuge_int  "Interface AnyType.Erzeuge<int>(int|,bool) : AnyType  (static)"  flach=AnyType_Erzeuge_int,AnyType_Erzeuge_int_1

    flach=A,B,...   the flat functions in overload order (by default the function's own name, or
                    its name with _0 to _m for m optional arguments); "flach=" with nothing names
                    no flat function: the departure calls flat functions declared by hand
    null=1,3        doc arguments (counted from 1) for which None reaches the library as a null
                    object
    eigen=Name      a hand-written body, czeptal::abweichung::Name, in the header beside the
                    table (same name, ".h"); it gets the converted arguments and, as template
                    arguments, the flat functions

The doc string is the function's signature: argument kinds and which are optional, the result
kind, and whether it is class-level. Nothing else describes it.

A list that the module, the stand-in and the package must agree on has a table of its own, which
says its format: ausnahmen.tbl the exception types, schnittstellen.tbl the interfaces with their
slots and bridge kinds. The bridges themselves are hand-written (runtime/Rueckrufe.cpp); the
generated lists name them, and the compiler checks each against the signature of its kind.

The Typcodes have their values in the flat interface's header (zeptal/ZeptalStdC.h) only: the
generated C++ names them (Typcode_Text), and the package's eTyp is written from that header.

With --standin the generator writes the stand-in's default flat bodies instead, once the
hand-written stand-in sources are compiled: a default is weak, a hand-written body of the same
name takes its place, and the symbols of their objects tell which, so that a note above each
default that is replaced says where its body is.
"""

import argparse
import os
import re
import subprocess
import sys

PROTOKOLL = [
    ("InitInterface", "czeptal::InitInterface", "METH_VARARGS", "Helper for Interface construction, do not use"),
    ("FinishInterface", "czeptal::FinishInterface", "METH_VARARGS", "Helper for Interface construction, do not use"),
    ("Befreie", "czeptal::Befreie", "METH_VARARGS", "Helper for Object dereferencing, do not use"),
]

# Classes that stand first in the method table, in this order; all others follow by the bytes
# of their names.
KLASSEN_ZUERST = [
    "ZeptalObjekt", "Enumerator", "Ausgabe", "Eingabe", "Protokollant", "Abbruchsignal",
    "Fortschrittswaechter", "Transformierer", "Transkodierer", "Verarbeiter", "ObjektWandler",
    "AusgabeKonverter", "EingabeKonverter", "SQLAusgabeKonverter", "SQLEingabeKonverter", "Geometrie",
    "GeoPfad", "GeoLinie", "Ausnahme", "AnyEnumerator", "AnyType",
]

# Package classes that the runtime's class mapping chooses for library classes of other names.
ALIASE = ["AnyEnumerator", "GeometrieEnumerator", "DatenbestandEnumerator", "Enumerator",
          "ObjektartEnumerator", "ProjTransformierer"]

DOC = re.compile(r"^Interface (\w+)\.([^(]+)\((.*)\) : (.+?)(  \(static\))?$")
ZEILE = re.compile(r'^(\w+)\s+"([^"]*)"((?:\s+\S+)*)\s*$')
ENUM = re.compile(r"^e[A-Z]\w*$")
KLASSE = re.compile(r"^[A-Z]\w*$")
LISTE = re.compile(r"^(List|Set)<(\w+)>$")

OBJEKTLISTEN = {"List<Objektart>": ("Typcode_Objektart", "Objektart"),
                "List<Eigenschaft>": ("Typcode_Eigenschaft", "Eigenschaft")}
ZAHLEN = {
    "int": ("Int", "int", "Ganz"),
    "unsigned long long": ("UInt64", "unsigned long long", "Vorzeichenlos"),
    "double": ("Double", "double", "Gleitkomma"),
    "float": ("Float", "float", "Gleitkomma"),
    "bool": ("Bool", "ZeptalBool", "Ganz"),
}
# The Typcode of a pair getter's collection, by the type in its name ("Profil_GibObergrenze_double_0"),
# and the kind of its elements.
PAAR_TYPCODE = re.compile(r"_(int|double|float|UINT64)(_\d+)?$")
PAAR_ELEMENTE = {"int": "Int", "double": "Double", "float": "Float", "UINT64": "UInt64"}


class Fehler(Exception):
    pass


class Argument:
    def __init__(self, typ, optional, null_erlaubt):
        self.typ = typ
        self.optional = optional
        if typ == "String":
            self.art, self.c, self.journal = "Text", "CText*", "Text"
        elif typ in ZAHLEN:
            self.art, self.c, self.journal = ZAHLEN[typ]
        elif ENUM.match(typ):
            self.art, self.c, self.journal = "Enum", "int", "Ganz"
        elif typ in OBJEKTLISTEN:
            code, klasse = OBJEKTLISTEN[typ]
            self.art, self.c, self.journal = 'Objektliste<%s, "%s">' % (code, klasse), "Collection*", "Liste"
        elif KLASSE.match(typ):
            self.art = "ObjektOderNull" if null_erlaubt else "Objekt"
            self.c, self.journal = "ZeptalObjekt*", "Objekt"
        else:
            raise Fehler("unknown argument type %r" % typ)
        if null_erlaubt and self.c != "ZeptalObjekt*":
            raise Fehler("null= names an argument that is no object: %r" % typ)

    def rahmenart(self):
        return "Opt<%s>" % self.art if self.optional else self.art


class Ergebnis:
    """A result kind: its frame kind, the flat out-parameter and the stand-in's default."""

    def __init__(self, typ):
        self.typ = typ
        self.c = None            # out-parameter type, None for void
        self.art = None          # frame result kind
        self.element = None      # list element kind for the stand-in
        self.typcode = None
        self.klasse = None
        m = LISTE.match(typ)
        if typ == "void":
            self.art = "ergebnis::Void"
        elif typ in ZAHLEN:
            self.art, self.c = "ergebnis::" + ZAHLEN[typ][0], ZAHLEN[typ][1]
        elif typ in ("String", "WKT"):
            self.art, self.c = "ergebnis::String", "CText*"
        elif typ == "Bytes":
            self.art, self.c = "ergebnis::Bytes", "CText*"
        elif ENUM.match(typ):
            self.art, self.c = 'ergebnis::Enum<"%s">' % typ, "int"
        elif typ == "List<String>":
            self.art, self.c, self.element = "ergebnis::ListeString", "Collection*", "Text"
            self.typcode = "Typcode_Text"
        elif typ == "List<Integer>":
            self.art, self.c, self.element = "ergebnis::ListeInt", "Collection*", "Int"
            self.typcode = "Typcode_int"
        elif typ == "List<eKoordRefSys>":
            self.art, self.c, self.element = 'ergebnis::ListeEnum<"eKoordRefSys">', "Collection*", "Int"
            self.typcode = "Typcode_int"
        elif typ == "List<Object>":
            self.art, self.c, self.element = "ergebnis::Paar", "Collection*", "Paar"
        elif m:
            self.klasse = m.group(2)
            self.art, self.c, self.element = 'ergebnis::ListeObjekt<"%s">' % self.klasse, "Collection*", "Objekt"
            self.typcode = "Typcode_Fachobjekt"
        elif KLASSE.match(typ) and typ != "T":
            self.klasse = typ
            self.art, self.c = 'ergebnis::Objekt<"%s">' % typ, "ZeptalObjekt*"
        elif typ in ("T", "T[]"):
            self.art = None
        else:
            raise Fehler("unknown result type %r" % typ)


class Funktion:
    def __init__(self, name, doc, annotationen, tabelle, zeile):
        self.name, self.doc, self.tabelle, self.zeile = name, doc, tabelle, zeile
        m = DOC.match(doc)
        if not m:
            raise Fehler("doc string has not the form of the module's doc strings: %r" % doc)
        self.klasse, self.operation, argumente, ergebnis, statisch = m.groups()
        self.statisch = bool(statisch)
        if not name.startswith(self.klasse + "_"):
            raise Fehler("%s does not belong to class %s" % (name, self.klasse))
        werte = lies_annotationen(annotationen, ("flach", "null", "eigen"))
        null = {int(i) for i in werte["null"].split(",")} if "null" in werte else set()
        self.eigen = werte.get("eigen")

        self.argumente = []
        if argumente:
            pflicht, _, optional = argumente.partition("|")
            typen = [(t, False) for t in pflicht.split(",") if t]
            if "|" in argumente:
                if optional.startswith(","):
                    optional = optional[1:]
                elif pflicht:
                    raise Fehler("'|' must stand before the separator of the first optional argument")
                typen += [(t, True) for t in optional.split(",")]
            for i, (t, opt) in enumerate(typen, 1):
                self.argumente.append(Argument(t, opt, i in null))
        if null - set(range(1, len(self.argumente) + 1)):
            raise Fehler("null= names an argument that does not exist")
        self.ergebnis = Ergebnis(ergebnis)
        if self.ergebnis.art is None and not self.eigen:
            raise Fehler("a result of type %s needs a hand-written body (eigen=)" % ergebnis)

        optionale = sum(a.optional for a in self.argumente)
        if "flach" in werte:
            self.flach = [f for f in werte["flach"].split(",") if f]
        elif self.ergebnis.art is None:
            self.flach = []
        elif optionale:
            self.flach = ["%s_%d" % (name, k) for k in range(optionale + 1)]
        else:
            self.flach = [name]
        if not self.eigen and not (len(self.flach) == optionale + 1 or (len(self.flach) == 2 and optionale > 1)):
            raise Fehler("%d flat functions do not fit %d optional arguments" % (len(self.flach), optionale))

    @property
    def methode_ohne_argumente(self):
        return self.statisch and not self.argumente

    def flache_argumente(self, index):
        """The doc arguments that overload `index` takes."""
        pflicht = [a for a in self.argumente if not a.optional]
        optional = [a for a in self.argumente if a.optional]
        if len(self.flach) == len(optional) + 1:
            return pflicht + optional[:index]
        return pflicht + (optional if index == 1 else [])


class Flachfunktion:
    """One flat function with its C signature, as the module calls it."""

    def __init__(self, name, funktion, argumente):
        self.name = name
        self.instanz = not funktion.statisch
        self.ergebnis = funktion.ergebnis
        self.argumente = argumente
        self.quelle = funktion

    def parameter(self):
        p = []
        if self.instanz:
            p.append("ZeptalObjekt* objekt")
        if self.ergebnis.c:
            p.append("%s* ergebnis" % self.ergebnis.c)
        p.append("ZeptalFehler* fehler")
        p += ["%s a%d" % (a.c, i) for i, a in enumerate(self.argumente, 1)]
        return ", ".join(p)

    def signatur(self):
        return (self.instanz, self.ergebnis.c, tuple(a.c for a in self.argumente))


def tabellenzeilen(pfad):
    """(line number, words) of every line that is neither empty nor a comment."""
    with open(pfad, encoding="utf-8") as f:
        for nr, zeile in enumerate(f, 1):
            text = zeile.strip()
            if text and not text.startswith("#"):
                yield nr, text.split()


def lies_annotationen(woerter, erlaubt):
    werte = {}
    for a in woerter:
        if "=" not in a:
            raise Fehler("annotation without '=': %r" % a)
        k, v = a.split("=", 1)
        if k not in erlaubt or k in werte:
            raise Fehler("unknown or repeated annotation %r" % a)
        werte[k] = v
    return werte


def lies_tabelle(pfad):
    funktionen = []
    with open(pfad, encoding="utf-8") as f:
        for nr, zeile in enumerate(f, 1):
            text = zeile.strip()
            if not text or text.startswith("#"):
                continue
            m = ZEILE.match(text)
            try:
                if not m:
                    raise Fehler("not a table line")
                name, doc, rest = m.groups()
                funktionen.append(Funktion(name, doc, rest.split(), pfad, nr))
            except Fehler as e:
                raise Fehler("%s:%d: %s" % (pfad, nr, e))
    return funktionen


def methodentabelle(funktionen):
    """Module functions in method-table order."""
    nach_klasse = {}
    for f in funktionen:
        nach_klasse.setdefault(f.klasse, []).append(f)
    reihenfolge = [k for k in KLASSEN_ZUERST if k in nach_klasse]
    reihenfolge += sorted((k for k in nach_klasse if k not in KLASSEN_ZUERST), key=lambda k: k.encode())
    return [f for k in reihenfolge for f in nach_klasse[k]]


def flachfunktionen(funktionen):
    alle = {}
    for f in funktionen:
        for i, name in enumerate(f.flach):
            neu = Flachfunktion(name, f, f.flache_argumente(i))
            alt = alle.get(name)
            if alt and alt.signatur() != neu.signatur():
                raise Fehler("%s: flat function %s declared differently by %s" % (f.name, name, alt.quelle.name))
            alle.setdefault(name, neu)
    return list(alle.values())


KOPF = "// Generated by functions/generate.py from the family tables. Do not edit.\n"


def kopf(tabelle):
    return "// Generated by functions/generate.py from functions/%s. Do not edit.\n" % tabelle


def schreibe(pfad, text):
    """Writes only when the text changed, so that nothing is rebuilt for nothing."""
    os.makedirs(os.path.dirname(pfad), exist_ok=True)
    if os.path.exists(pfad):
        with open(pfad, encoding="utf-8") as f:
            if f.read() == text:
                return
    with open(pfad, "w", encoding="utf-8") as f:
        f.write(text)


def tabellenname(pfad):
    return os.path.splitext(os.path.basename(pfad))[0]


def modulfunktion(f):
    rahmen = "Klassenmethode" if f.statisch else "Methode"
    typen = ['"%s"' % f.name, f.ergebnis.art or "ergebnis::Void"] + [a.rahmenart() for a in f.argumente]
    flach = ", ".join("::" + n for n in f.flach)
    if f.eigen:
        aufruf = "RufeEigen<abweichung::%s%s>" % (f.eigen, "<%s>" % flach if flach else "")
    else:
        aufruf = "Rufe<%s>" % flach
    return "// %s\nPyObject* %s(PyObject*, PyObject* args) {\n    return %s<%s>\n        ::%s(args);\n}\n" % (
        f.doc, f.name, rahmen, ", ".join(typen), aufruf)


def modulquelle(tabelle, funktionen):
    teile = [KOPF, '#include "Rahmen.h"\n', '#include "zeptal/ZeptalStdCFunktionen.h"\n']
    abweichungen = os.path.splitext(tabelle)[0] + ".h"
    if os.path.exists(abweichungen):
        teile.append('#include "%s"\n' % os.path.basename(abweichungen))
    teile.append("\nnamespace czeptal::modul {\n\nusing namespace rahmen;\n\n")
    teile += [modulfunktion(f) + "\n" for f in funktionen]
    teile.append("}  // namespace czeptal::modul\n")
    return "".join(teile)


def methodenquelle(funktionen):
    zeilen = [KOPF, '#include "Modul.h"\n\n', "namespace czeptal {\n"]
    zeilen += ["PyObject* %s(PyObject*, PyObject*);\n" % n.split("::")[-1] for _, n, _, _ in PROTOKOLL]
    zeilen.append("namespace modul {\n")
    zeilen += ["PyObject* %s(PyObject*, PyObject*);\n" % f.name for f in funktionen]
    zeilen.append("}  // namespace modul\n}  // namespace czeptal\n\nPyMethodDef CZeptalMethoden[] = {\n")
    for name, c, flag, doc in PROTOKOLL:
        zeilen.append('    {"%s", %s, %s, "%s"},\n' % (name, c, flag, doc))
    for f in funktionen:
        flag = "METH_NOARGS" if f.methode_ohne_argumente else "METH_VARARGS"
        zeilen.append('    {"%s", czeptal::modul::%s, %s, "%s"},\n' % (f.name, f.name, flag, f.doc))
    zeilen.append("    {nullptr, nullptr, 0, nullptr},\n};\n")
    return "".join(zeilen)


def deklarationen(flache):
    zeilen = [KOPF, "// The flat functions of the module functions, as the module calls them.\n",
              "#pragma once\n\n#include \"zeptal/ZeptalStdC.h\"\n\nextern \"C\" {\n"]
    zeilen += ["void %s(%s);\n" % (f.name, f.parameter()) for f in sorted(flache, key=lambda f: f.name)]
    zeilen.append("}\n")
    return "".join(zeilen)


def speicherschluessel(flat, praefix):
    """The value-store key of a getter or setter: the operation after Gib or Setze, without the
    class and the overload suffix ("Protokollant_SetzeKanalnummer" -> "Kanalnummer")."""
    operation = re.sub(r"_\d+$", "", flat.name.split("_", 1)[1])
    return operation[len(praefix):] if operation.startswith(praefix) and len(operation) > len(praefix) else None


def standardrumpf(flat):
    e = flat.ergebnis
    zeilen = ["extern \"C\" __attribute__((weak)) void %s(%s) {" % (flat.name, flat.parameter()),
              '    Aufruf a("%s", fehler);' % flat.name]
    journal = ["Objekt(objekt)"] if flat.instanz else []
    for i, arg in enumerate(flat.argumente, 1):
        journal.append("Liste(a%d, Element::Objekt)" % i if arg.journal == "Liste" else "%s(a%d)" % (arg.journal, i))
    if journal:
        zeilen.append("    a.%s;" % ".".join(journal))
    objekt = "objekt" if flat.instanz else "nullptr"
    gib = speicherschluessel(flat, "Gib") if flat.instanz and not flat.argumente else None
    schluessel = '"%s"' % gib if gib else "nullptr"
    if e.c is None:
        zeilen.append("    if (a.Beantworte()) return;")
        setze = speicherschluessel(flat, "Setze") if flat.instanz and len(flat.argumente) == 1 else None
        if setze:
            zeilen.append('    Speichere(objekt, "%s", %s);' % (setze, wert_zum_speichern(flat.argumente[0], "a1")))
        else:
            zeilen.append("    (void)a;")
    elif e.element == "Paar":
        typ = PAAR_TYPCODE.search(flat.name)
        suffix = typ.group(1) if typ else "int"
        zeilen.append("    if (a.Beantworte(ergebnis, Element::%s, Typcode_%s)) return;"
                      % (PAAR_ELEMENTE[suffix], suffix))
        zeilen.append("    *ergebnis = Standardpaar(Typcode_%s);" % suffix)
    elif e.element:
        zeilen.append("    if (a.Beantworte(ergebnis, Element::%s, %s)) return;" % (e.element, e.typcode))
        zeilen.append("    *ergebnis = NeueCollection(0, %s, %d);" % (e.typcode, 4 if e.element == "Int" else 8))
    else:
        zeilen.append("    if (a.Beantworte(ergebnis)) return;")
        if e.c == "ZeptalObjekt*":
            zeilen.append('    *ergebnis = Standardobjekt(%s, %s, "%s");' % (objekt, schluessel, e.klasse))
        elif e.c == "CText*":
            zeilen.append("    *ergebnis = Standardtext(%s, %s);" % (objekt, schluessel))
        elif ENUM.match(e.typ):
            zeilen.append('    *ergebnis = Standardenum(%s, %s, "%s");' % (objekt, schluessel, e.typ))
        else:
            zeilen.append("    *ergebnis = Standardzahl<%s>(%s, %s);" % (e.c, objekt, schluessel))
    zeilen.append("}\n")
    return "\n".join(zeilen)


def wert_zum_speichern(arg, name):
    if arg.journal == "Objekt":
        return "Wert::Objekt(IdentifiziererVon(%s))" % name
    if arg.journal == "Text":
        return "TextWert(%s)" % name
    if arg.journal == "Liste":
        return "Wert()"
    return "Wert::%s(%s)" % (arg.journal, name)


def standinquelle(flache, handgeschrieben):
    teile = [KOPF, "// The stand-in's default flat functions: journal, scripted answer, value store. Each is weak:\n",
             "// a hand-written body of the same name takes its place, as the note above the default says.\n",
             '#include "Standard.h"\n#include "zeptal/ZeptalStdCFunktionen.h"\n\nusing namespace pruefstand;\n\n']
    for f in flache:
        if f.name in handgeschrieben:
            teile.append("// Replaced by the hand-written body in the stand-in's %s.\n" % handgeschrieben[f.name])
        teile.append(standardrumpf(f) + "\n")
    return "".join(teile)


def lies_handgeschriebene(nm, objekte, flache):
    """The flat functions that the objects of hand-written stand-in sources define, each with
    its source file. Read from their symbols, so that a body a macro writes counts as well;
    whether each such definition names a flat function at all, the compiler checks (every one
    needs a declaration)."""
    namen = {f.name for f in flache}
    gefunden = {}
    for objekt in objekte:
        r = subprocess.run([nm, "-P", "-g", "--defined-only", objekt], capture_output=True, text=True)
        if r.returncode != 0:
            raise Fehler("%s cannot read the symbols of %s: %s" % (nm, objekt, r.stderr.strip()))
        quelle = os.path.basename(objekt)[: -len(".o")] if objekt.endswith(".o") else os.path.basename(objekt)
        for zeile in r.stdout.splitlines():
            teile = zeile.split()
            # A strong definition of code; the generated defaults are weak ("W").
            if len(teile) >= 2 and teile[1] == "T" and teile[0] in namen:
                gefunden[teile[0]] = quelle
    return gefunden


def klassenliste(funktionen, ausnahmen, schnittstellen, typcodes):
    namen = set(ALIASE)
    for f in funktionen:
        namen.add(f.klasse)
        if f.ergebnis.klasse:
            namen.add(f.ergebnis.klasse)
        for a in f.argumente:
            if a.c == "ZeptalObjekt*":
                namen.add(a.typ)
            elif a.typ in OBJEKTLISTEN:
                namen.add(OBJEKTLISTEN[a.typ][1])
    zeilen = ['"""The package\'s class lists, generated from the module\'s tables; do not edit."""', "",
              "# Wrapper classes of the library classes whose objects reach Python.", "KLASSEN = ("]
    zeilen += ['    "%s",' % n for n in sorted(namen)]
    zeilen += [")", "", "# The library's exception classes below Ausnahme, in the module's order.", "AUSNAHMEN = ("]
    zeilen += ['    "%s",' % t.klasse for t in ausnahmen if t.klasse]
    zeilen += [")", "", "# The interfaces that Python classes implement, in the binding order.", "INTERFACES = ("]
    zeilen += ['    "%s",' % s.name for s in schnittstellen]
    zeilen += [")", "", "# The members of eTyp: the Typcodes of the flat interface's element types.", "TYPCODES = ("]
    zeilen += ['    ("%s", %d),' % t for t in typcodes]
    zeilen.append(")\n")
    return "\n".join(zeilen)


# ---- the Typcodes --------------------------------------------------------------------------
# Their values stand in the flat interface's header only. Generated C++ names them; the package's
# eTyp, which cannot, gets them read from there.

ELEMENTTYP = re.compile(r"X\((\w+), [^,()]+, (\d+)\)")
OHNE_DATEN = re.compile(r"^inline constexpr int Typcode_KeineDaten = (\d+);$", re.M)


def lies_typcodes(pfad):
    """The members of eTyp, (name, value) in order: no data, then the element types."""
    with open(pfad, encoding="utf-8") as f:
        text = f.read()
    m = re.search(r"^#define ZEPTAL_ELEMENTTYPEN\(X\)((?:.*\\\n)*.*)$", text, re.M)
    ohne = OHNE_DATEN.search(text)
    if not m or not ohne:
        raise Fehler("%s: ZEPTAL_ELEMENTTYPEN or Typcode_KeineDaten is missing or has another form" % pfad)
    elemente = ELEMENTTYP.findall(m.group(1))
    if len(elemente) != m.group(1).count("X("):
        raise Fehler("%s: an element type of ZEPTAL_ELEMENTTYPEN is not X(suffix, C type, Typcode)" % pfad)
    return [("KEINE_DATEN", int(ohne.group(1)))] + [(suffix.upper(), int(code)) for suffix, code in elemente]


# ---- the exception types -------------------------------------------------------------------

class Ausnahmetyp:
    def __init__(self, klasse, attribut):
        self.klasse = klasse          # the library class, None for the module's own two
        self.attribut = attribut


def lies_ausnahmen(pfad):
    typen = []
    for nr, woerter in tabellenzeilen(pfad):
        try:
            klasse, werte = woerter[0], lies_annotationen(woerter[1:], ("attribut",))
            if klasse == "-":
                if "attribut" not in werte:
                    raise Fehler("a type that stands for no library class needs attribut=")
                typ = Ausnahmetyp(None, werte["attribut"])
            elif KLASSE.match(klasse):
                typ = Ausnahmetyp(klasse, werte.get("attribut", klasse.lower()))
            else:
                raise Fehler("not a library class name: %r" % klasse)
            if not re.match(r"^[a-z]\w*$", typ.attribut):
                raise Fehler("not a module attribute: %r" % typ.attribut)
            for alt in typen:
                if alt.attribut == typ.attribut or (typ.klasse and alt.klasse == typ.klasse):
                    raise Fehler("%s stands twice" % (typ.klasse or typ.attribut))
            typen.append(typ)
        except Fehler as e:
            raise Fehler("%s:%d: %s" % (pfad, nr, e))
    # The module makes the first two the bases: CZeptal.error and CZeptal.ausnahme, which every
    # library type derives from.
    if [t.klasse for t in typen[:2]] != [None, None] or any(t.klasse is None for t in typen[2:]):
        raise Fehler("%s: the first two types, and only they, stand for no library class" % pfad)
    return typen


def ausnahmetypen_kopf(typen):
    zeilen = [kopf("ausnahmen.tbl"),
              "// The module's exception types in creation order, each as X(attribute, key): the type is\n",
              "// \"CZeptal.\" and the attribute; the key (\"zeptal.\" and the library class) finds it for a\n",
              "// reported exception, nullptr where it stands for none.\n",
              "#pragma once\n\n#define CZEPTAL_AUSNAHMETYPEN(X)"]
    for t in typen:
        schluessel = '"zeptal.%s"' % t.klasse if t.klasse else "nullptr"
        zeilen.append(' \\\n    X("%s", %s)' % (t.attribut, schluessel))
    zeilen.append("\n\nnamespace czeptal {\ninline constexpr int AnzahlAusnahmetypen = %d;\n}\n" % len(typen))
    return "".join(zeilen)


def ausnahmeklassen_kopf(typen):
    zeilen = [kopf("ausnahmen.tbl"),
              "// The library's exception classes below Ausnahme, each as X(class name).\n",
              "#pragma once\n\n#define ZEPTAL_AUSNAHMEKLASSEN(X)"]
    zeilen += [' \\\n    X("%s")' % t.klasse for t in typen if t.klasse]
    zeilen.append("\n")
    return "".join(zeilen)


# ---- the interfaces ------------------------------------------------------------------------
# What the bridges and the bench can carry: parameter types, the out-parameters a bridge writes
# its result into (with what the operation gives when no bridge can be called: the bridges' own
# default), and results.
BRUECKENPARAMETER = ("int", "const int&", "bool", "float", "ZeptalObjekt*", "const Text&")
AUSGABEPARAMETER = {"Text&": ("Text", "Text ergebnis;", "ergebnis"),
                    "int*": ("int", "int ergebnis = -1;", "&ergebnis"),
                    "ZeptalObjekt**": ("ZeptalObjekt*", "ZeptalObjekt* ergebnis = nullptr;", "&ergebnis")}
BRUECKENERGEBNISSE = ("void", "bool", "int", "float", "long long", "ZeptalObjekt*", "Liste<Text>*")
# A bridge makes at most this many Python arguments (the runtime's Argumente holds four).
HOECHSTENS_ARGUMENTE = 4

SIGNATUR = re.compile(r"^(.+?)\((.*)\)$")
PARAMETER = re.compile(r"^(.*?[\s*&])(\w+)$")


class Bruecke:
    """A bridge kind: the result and the parameters after object, context and method name."""

    def __init__(self, name, signatur):
        self.name = name
        m = SIGNATUR.match(signatur)
        if not m:
            raise Fehler("a bridge kind's signature is RESULT(PARAMETERS): %r" % signatur)
        self.ergebnis = m.group(1).strip()
        self.parameter = []   # (type, name)
        for p in filter(None, (t.strip() for t in m.group(2).split(","))):
            pm = PARAMETER.match(p)
            if not pm:
                raise Fehler("a parameter is a type and a name: %r" % p)
            self.parameter.append((pm.group(1).strip(), pm.group(2)))
        self.ausgabe = None   # the out-parameter's type, where the bridge has one
        if self.parameter and self.parameter[-1][1] == "ergebnis":
            self.ausgabe = self.parameter.pop()[0]
            if self.ausgabe not in AUSGABEPARAMETER:
                raise Fehler("no bridge writes a result into a %s" % self.ausgabe)
            if self.ergebnis != "void":
                raise Fehler("a bridge with an out-parameter gives nothing else")
        if self.ergebnis not in BRUECKENERGEBNISSE:
            raise Fehler("no bridge gives a %s" % self.ergebnis)
        for typ, pname in self.parameter:
            if typ not in BRUECKENPARAMETER:
                raise Fehler("no bridge takes a %s (%s)" % (typ, pname))
        namen = [n for _, n in self.parameter]
        if len(set(namen)) != len(namen) or "ergebnis" in namen:
            raise Fehler("parameter names repeat, or 'ergebnis' is not the last")
        if len(self.parameter) > HOECHSTENS_ARGUMENTE:
            raise Fehler("a bridge makes at most %d arguments" % HOECHSTENS_ARGUMENTE)

    def zeiger(self):
        """The parameters of the bridge's C type, as the registration takes it."""
        p = ["void* objekt", "void* kontext", "const char* methode"] + ["%s %s" % t for t in self.parameter]
        if self.ausgabe:
            p.append("%s ergebnis" % self.ausgabe)
        return p


class Slot:
    def __init__(self, name, bruecke, operationen, zuerst):
        self.name, self.bruecke, self.operationen, self.zuerst = name, bruecke, operationen, zuerst

    @property
    def parametername(self):
        return self.name[0].lower() + self.name[1:]


class Schnittstelle:
    def __init__(self, name, basis):
        self.name, self.basis, self.slots = name, basis, []


def lies_schnittstellen(pfad):
    bruecken, schnittstellen = {}, []
    for nr, woerter in tabellenzeilen(pfad):
        try:
            art, rest = woerter[0], woerter[1:]
            if art == "bruecke":
                if len(rest) < 2 or not KLASSE.match(rest[0]):
                    raise Fehler("a bridge kind is: bruecke NAME RESULT(PARAMETERS)")
                if rest[0] in bruecken:
                    raise Fehler("bridge kind %s stands twice" % rest[0])
                bruecken[rest[0]] = Bruecke(rest[0], " ".join(rest[1:]))
            elif art == "schnittstelle":
                if not rest or not KLASSE.match(rest[0]):
                    raise Fehler("an interface is: schnittstelle NAME [basis=CLASS]")
                if any(s.name == rest[0] for s in schnittstellen):
                    raise Fehler("interface %s stands twice" % rest[0])
                werte = lies_annotationen(rest[1:], ("basis",))
                schnittstellen.append(Schnittstelle(rest[0], werte.get("basis")))
            elif art == "slot":
                if not schnittstellen:
                    raise Fehler("a slot before the first interface")
                if len(rest) < 2 or not KLASSE.match(rest[0]):
                    raise Fehler("a slot is: slot NAME KIND [operationen=A,B] [zuerst=FUNCTION]")
                schnittstelle = schnittstellen[-1]
                if rest[1] not in bruecken:
                    raise Fehler("slot %s.%s names no bridge kind declared before it: %s"
                                 % (schnittstelle.name, rest[0], rest[1]))
                if any(s.name == rest[0] for s in schnittstelle.slots):
                    raise Fehler("slot %s stands twice in %s" % (rest[0], schnittstelle.name))
                werte = lies_annotationen(rest[2:], ("operationen", "zuerst"))
                operationen = [o for o in werte.get("operationen", rest[0]).split(",") if o]
                if "zuerst" in werte and not operationen:
                    raise Fehler("zuerst= on a slot that serves no operation")
                schnittstelle.slots.append(Slot(rest[0], bruecken[rest[1]], operationen, werte.get("zuerst")))
            else:
                raise Fehler("a line is a bridge kind, an interface or a slot, not %r" % art)
        except Fehler as e:
            raise Fehler("%s:%d: %s" % (pfad, nr, e))
    for s in schnittstellen:
        if not s.slots:
            raise Fehler("%s: interface %s has no slot" % (pfad, s.name))
        # An operation is one override of the proxy class: a name twice needs other parameters.
        gesehen = set()
        for slot in s.slots:
            for o in slot.operationen:
                signatur = (o, tuple(t for t, _ in slot.bruecke.parameter))
                if signatur in gesehen:
                    raise Fehler("%s: %s.%s is served by two slots" % (pfad, s.name, o))
                gesehen.add(signatur)
    benutzt = {slot.bruecke.name for s in schnittstellen for slot in s.slots}
    unbenutzt = [b for b in bruecken if b not in benutzt]
    if unbenutzt:
        raise Fehler("%s: bridge kinds that no slot uses: %s" % (pfad, ", ".join(unbenutzt)))
    return list(bruecken.values()), schnittstellen


def umbrochen(anfang, teile, ende, einzug=None):
    """anfang, the parts separated by commas, and ende, in lines of at most 120 columns; a
    continuation line starts under the first part, or einzug columns in."""
    einzug = " " * (len(anfang) if einzug is None else einzug)
    stuecke = [t + "," for t in teile[:-1]] + [teile[-1] + ende] if teile else [ende]
    zeilen = [anfang + stuecke[0]]
    for stueck in stuecke[1:]:
        if len(zeilen[-1]) + 1 + len(stueck) > 120:
            zeilen.append(einzug + stueck)
        else:
            zeilen[-1] += " " + stueck
    return "\n".join(zeilen) + "\n"


def registrierfunktion(s):
    return "SetzeCallback%sPython" % s.name


def registrierparameter(s):
    return ["%s* proxy" % s.name] + ["rueckruf::%s %s" % (slot.bruecke.name, slot.parametername) for slot in s.slots]


def schnittstellen_kopf(bruecken, schnittstellen):
    """The generated part of ZeptalPython.h: the interfaces, the bridge kinds and the registration
    functions."""
    z = [kopf("schnittstellen.tbl"),
         "// The interfaces that a proxy passes on to Python, the kinds of bridge it calls, and the\n"
         "// registration of a proxy's bridges.\n#pragma once\n\n",
         '#include "zeptal/Liste.h"\n#include "zeptal/Text.h"\n\nclass ZeptalObjekt;\n']
    z += ["class %s;\n" % s.name for s in schnittstellen]
    z.append("\n// The interfaces in the binding order, each as X(name).\n#define ZEPTAL_SCHNITTSTELLEN(X)")
    z += [" \\\n    X(%s)" % s.name for s in schnittstellen]
    z.append("\n\n// The bridges through which a proxy calls its Python object: the object, a context value of\n"
             "// the library's, the method name, the operation's arguments and, for some, an out-parameter.\n"
             "// One bridge serves every operation of its signature.\nnamespace rueckruf {\n\n")
    for b in bruecken:
        anfang = "using %s = %s (*)(" % (b.name, b.ergebnis)
        z.append(umbrochen(anfang, b.zeiger(), ");"))
    z.append("\n}  // namespace rueckruf\n\n"
             "// The registration of a proxy's bridges, one function per interface: the proxy as that\n"
             "// interface, then one bridge per slot. False when the object is no proxy.\n")
    z += [umbrochen("bool %s(" % registrierfunktion(s), registrierparameter(s), ");") for s in schnittstellen]
    return "".join(z)


def registrierungen(schnittstellen):
    """The stand-in's registration functions, for ZeptalUtil's Registrierung.cpp."""
    z = [kopf("schnittstellen.tbl"), "// The registration functions: each keeps the bridges in slot order.\n"]
    for s in schnittstellen:
        z.append("\n" + umbrochen("bool %s(" % registrierfunktion(s), registrierparameter(s), ") {"))
        z.append(umbrochen("    return Registriere(proxy, Art::%s, {" % s.name,
                           ["SlotVon(%s)" % slot.parametername for slot in s.slots], "});", 8) + "}\n")
    return "".join(z)


def proxyoperation(s, nummer, slot, operation):
    """One override of a proxy class: the hand-written first step, if any, then the bridge of the
    slot, whose out-parameter, if it has one, the operation gives."""
    b = slot.bruecke
    argumente = [n for _, n in b.parameter]
    rumpf = []
    if slot.zuerst:
        rumpf.append("        %s(*this%s);\n" % (slot.zuerst, "".join(", " + a for a in argumente)))
    if b.ausgabe:
        ergebnis, vorgabe, uebergabe = AUSGABEPARAMETER[b.ausgabe]
        rumpf.append("        %s\n" % vorgabe)
        argumente.append(uebergabe)
    else:
        ergebnis, vorgabe = b.ergebnis, None
    ruf = "        %sp_.Rufe<rueckruf::%s>(" % ("return " if ergebnis != "void" and not vorgabe else "", b.name)
    rumpf.append(umbrochen(ruf, ["Art::" + s.name, str(nummer), '"%s"' % operation] + argumente, ");", 12))
    if vorgabe:
        rumpf.append("        return ergebnis;\n")
    kopfzeile = "    %s %s(%s) override {" % (ergebnis, operation, ", ".join("%s %s" % t for t in b.parameter))
    if len(rumpf) == 1 and rumpf[0].count("\n") == 1 and len(kopfzeile) + len(rumpf[0].strip()) + 3 <= 120:
        return "%s %s }\n" % (kopfzeile, rumpf[0].strip())
    return "%s\n%s    }\n" % (kopfzeile, "".join(rumpf))


def proxyklassen(schnittstellen):
    """The stand-in's proxy classes, one per interface, for ZeptalUtil's Proxy.cpp."""
    z = [kopf("schnittstellen.tbl"),
         "// One class per interface, so that a proxy of several interfaces is put together from them.\n"
         "// Each operation calls the bridge of its slot (from 1) by the operation's name.\n"]
    for s in schnittstellen:
        z.append("\nclass %sUeberPython : public %s {\npublic:\n    explicit %sUeberPython(Proxy& p) : p_(p) {}\n"
                 % (s.name, s.basis or s.name, s.name))
        for nummer, slot in enumerate(s.slots, 1):
            z += [proxyoperation(s, nummer, slot, o) for o in slot.operationen]
        z.append("\nprivate:\n    Proxy& p_;\n};\n")
    return "".join(z)


def modulregistrierung(bruecken, schnittstellen):
    """The runtime's registration table, for Rueckrufe.cpp after its bridges."""
    z = [kopf("schnittstellen.tbl"), "// The bridge of each kind has the kind's signature.\n",
         "template <class A, class B>\ninline constexpr bool GleicherTyp = false;\n",
         "template <class A>\ninline constexpr bool GleicherTyp<A, A> = true;\n\n"]
    z += ['static_assert(GleicherTyp<decltype(&Rueckruf%s), rueckruf::%s>,\n'
          '              "Rueckruf%s does not have the signature of rueckruf::%s");\n' % ((b.name,) * 4)
          for b in bruecken]
    z.append("\n// The order of the rows is binding: a proxy of several interfaces gets the bridges of the first.\n"
             "constexpr bool (*Registrierung[])(ZeptalObjekt*) = {\n")
    for s in schnittstellen:
        bruecken_der_slots = ["Rueckruf" + slot.bruecke.name for slot in s.slots]
        z.append(umbrochen("    Zeile<", [s.name, registrierfunktion(s)] + bruecken_der_slots, ">,", 10))
    z.append("};\n")
    return "".join(z)


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--ausgabe", required=True, help="directory of the generated sources and headers")
    p.add_argument("--paket", help="directory of the package stand-in in the build tree")
    p.add_argument("--ausnahmen", help="the table of the exception types")
    p.add_argument("--schnittstellen", help="the table of the interfaces and their bridges")
    p.add_argument("--typcodes", help="the flat interface's header, which holds the Typcodes")
    p.add_argument("--standin", action="store_true", help="write the stand-in's default flat bodies, and nothing else")
    p.add_argument("--nm", default="nm", help="with --standin: the nm that lists the symbols of an object")
    p.add_argument("--handgeschrieben", default="",
                   help="with --standin: the objects of the hand-written stand-in sources, separated by ';'")
    p.add_argument("tabellen", nargs="+")
    o = p.parse_args()
    if not o.standin and not (o.paket and o.ausnahmen and o.schnittstellen and o.typcodes):
        p.error("--paket, --ausnahmen, --schnittstellen and --typcodes are needed without --standin")
    try:
        je_tabelle = [(t, lies_tabelle(t)) for t in o.tabellen]
        alle = [f for _, fs in je_tabelle for f in fs]
        namen = [f.name for f in alle]
        doppelt = sorted({n for n in namen if namen.count(n) > 1})
        if doppelt:
            raise Fehler("module functions listed twice: %s" % ", ".join(doppelt))
        flache = flachfunktionen(alle)
        if o.standin:
            handgeschrieben = lies_handgeschriebene(o.nm, [h for h in o.handgeschrieben.split(";") if h], flache)
        else:
            ausnahmen = lies_ausnahmen(o.ausnahmen)
            bruecken, schnittstellen = lies_schnittstellen(o.schnittstellen)
            typcodes = lies_typcodes(o.typcodes)
    except Fehler as e:
        print("generate.py: %s" % e, file=sys.stderr)
        return 1
    if o.standin:
        for tabelle, funktionen in je_tabelle:
            eigene = [f for f in flache if f.quelle in funktionen]
            schreibe(os.path.join(o.ausgabe, "standin", tabellenname(tabelle) + ".cpp"),
                     standinquelle(eigene, handgeschrieben))
        return 0
    for tabelle, funktionen in je_tabelle:
        schreibe(os.path.join(o.ausgabe, "modul", tabellenname(tabelle) + ".cpp"), modulquelle(tabelle, funktionen))
    schreibe(os.path.join(o.ausgabe, "modul", "Methodentabelle.cpp"), methodenquelle(methodentabelle(alle)))
    schreibe(os.path.join(o.ausgabe, "include", "zeptal", "ZeptalStdCFunktionen.h"), deklarationen(flache))
    schreibe(os.path.join(o.ausgabe, "modul", "Ausnahmetypen.h"), ausnahmetypen_kopf(ausnahmen))
    schreibe(os.path.join(o.ausgabe, "include", "zeptal", "Ausnahmeklassen.h"), ausnahmeklassen_kopf(ausnahmen))
    schreibe(os.path.join(o.ausgabe, "include", "zeptal", "ZeptalPythonSchnittstellen.h"),
             schnittstellen_kopf(bruecken, schnittstellen))
    schreibe(os.path.join(o.ausgabe, "modul", "Registrierung.inc"), modulregistrierung(bruecken, schnittstellen))
    schreibe(os.path.join(o.ausgabe, "util", "Registrierungen.inc"), registrierungen(schnittstellen))
    schreibe(os.path.join(o.ausgabe, "util", "Proxyklassen.inc"), proxyklassen(schnittstellen))
    schreibe(os.path.join(o.paket, "_klassen.py"), klassenliste(alle, ausnahmen, schnittstellen, typcodes))
    return 0


if __name__ == "__main__":
    sys.exit(main())
