// The part of the library that lets Python objects stand behind library interfaces.
#pragma once

class ZeptalObjekt;

class ZeptalPython {
public:
    using Rueckruf = void (*)(bool);
    using ErzeugeFunktion = ZeptalObjekt* (*)(void*);

    // The finaliser that the library runs when it shuts down; the result is the library's.
    static bool Registriere(Rueckruf finalisierer);
    // The proxy factory registered under the name, or null.
    static ErzeugeFunktion GibErzeugeFunktion(const char* name);

    void SetzePythonObjekt(void* objekt);
    void* GibPythonObjekt() const { return pythonObjekt_; }

    virtual ~ZeptalPython();

protected:
    ZeptalPython() = default;

private:
    void* pythonObjekt_ = nullptr;
};

extern "C" void SetzeCallbackDetachPython(ZeptalPython::Rueckruf beiDetach);
