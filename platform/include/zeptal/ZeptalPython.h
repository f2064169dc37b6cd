// The part of the library that lets Python objects stand behind library interfaces.
#pragma once

// The interfaces, the kinds of bridge through which a proxy calls its Python object, and the
// registration of a proxy's bridges: generated from the module's table of interfaces.
#include "zeptal/ZeptalPythonSchnittstellen.h"

class ZeptalObjekt;

class ZeptalPython {
public:
    using Rueckruf = void (*)(bool);
    using ErzeugeFunktion = ZeptalObjekt* (*)(void*);

    // The finaliser that the library runs when it shuts down; the result is the library's.
    static bool Registriere(Rueckruf finalisierer);
    // The proxy factory registered under the name, or null.
    static ErzeugeFunktion GibErzeugeFunktion(const char* name);

    // Takes over one strong reference to the Python object; the one held before is given back.
    void SetzePythonObjekt(void* objekt);
    void* GibPythonObjekt() const { return pythonObjekt_; }

    // Gives back the reference to the Python object.
    virtual ~ZeptalPython();

protected:
    ZeptalPython() = default;

private:
    void* pythonObjekt_ = nullptr;
    // Linked while the destructor lets go of the Python object (see ZeptalPython.cpp).
    ZeptalPython* vorigerImAbbau_ = nullptr;
    ZeptalPython* naechsterImAbbau_ = nullptr;
};

extern "C" void SetzeCallbackDetachPython(ZeptalPython::Rueckruf beiDetach);
