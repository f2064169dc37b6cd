// The root of the class library's object model, as far as the module sees it.
#pragma once

#include <cstdint>

struct ZeptalObjektDaten;  // the library's own bookkeeping; the module never looks inside

// Every library object is a ZeptalObjekt. The module handles them only by pointer and finds out
// what an object is by dynamic_cast (a proxy is also a ZeptalPython).
class ZeptalObjekt {
public:
    virtual ~ZeptalObjekt();
    ZeptalObjekt(const ZeptalObjekt&) = delete;
    ZeptalObjekt& operator=(const ZeptalObjekt&) = delete;

    ZeptalObjektDaten& Daten() const { return *daten_; }

protected:
    // Registers the object under a fresh identifier (or the one asked for) with its class name.
    explicit ZeptalObjekt(const char* klassenname, std::uint64_t identifizierer = 0);

private:
    ZeptalObjektDaten* daten_;
};
