// The test bench: control of the stand-in library for the project's own tests and benchmarks.
#pragma once

#include <cstdint>

extern "C" {
void Pruefstand_Zuruecksetzen(void);
const char* Pruefstand_Protokoll(void);
void Pruefstand_Antworte(const char* funktion, const char* json);
std::uint64_t Pruefstand_ErzeugeObjekt(const char* klassenname, std::uint64_t identifizierer);
std::int64_t Pruefstand_Referenzen(std::uint64_t identifizierer);
std::int64_t Pruefstand_OffeneTexte(void);
std::int64_t Pruefstand_OffeneCollections(void);
const char* Pruefstand_Rueckruf(std::uint64_t proxy, int slot, const char* methode, const char* argumente);
void Pruefstand_Protokolliere(int an);
void Pruefstand_RufeFinalisierer(void);

// How many text lists of the core library are alive (leak checks of the text-list bridges).
std::int64_t Pruefstand_OffeneTextlisten(void);
// The texts an output converter keeps for a metadata kind, as a JSON array; null when the
// object is no output converter.
const char* Pruefstand_Metadaten(std::uint64_t konverter, int art);
// How many iconv transcoders exist.
std::int64_t Pruefstand_Transkodierer(void);
// The answer of the last Pruefstand_Rueckruf. A bridge whose Python method failed leaves its
// exception pending, which ctypes raises in place of the returned text; the answer stays here.
const char* Pruefstand_Rueckrufergebnis(void);

// For benchmarks: an answer that every call of the function takes, not used up, until the next
// reset (a queued answer still goes first). Same JSON shapes as Pruefstand_Antworte; it lets a
// loop fail the same call a million times or get the same long list back without a script per
// call. The records of a list answer are made anew for every call, as the library makes them.
void Pruefstand_AntworteStets(const char* funktion, const char* json);
}
