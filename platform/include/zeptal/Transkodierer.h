// The library's character transcoder interface, and the iconv transcoder of the core library.
#pragma once

#include "zeptal/Text.h"

class Transkodierer {
public:
    // The first operation: disposes of the transcoder (the caller no longer uses it).
    virtual void Vernichte() = 0;
    virtual Text Transkodiere(const Text& text, const int& von, const int& nach) = 0;
    virtual int Transkodiere(int zeichen, const int& von, const int& nach) = 0;
    virtual bool IstUnterstuetzt(const int& kodierung) = 0;

protected:
    virtual ~Transkodierer();
};

class IconvTranskodierer {
public:
    // A new transcoder on the C library's iconv, owned by the caller.
    static Transkodierer* Erzeuge();
};
