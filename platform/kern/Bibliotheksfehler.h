// How an operation of a stand-in library class fails: it notes the library exception it raises
// and returns; the flat function that called it reports the exception through Fehler. The
// stand-ins throw no C++ exceptions: they run in interpreters that load the C++ runtime only
// with the module, where a sanitizer cannot follow a throw.
#pragma once

#include <optional>
#include <string>

namespace zeptal_kern {

struct Bibliotheksfehler {
    std::string klasse;  // the library exception class, "FehlerOeffnen", "NichtImplementiert", ...
    std::string text;    // in the library's form
};

// Notes the failure of the running operation (of this thread).
void MeldeFehler(Bibliotheksfehler fehler);
// The failure noted since the last call, taken out.
std::optional<Bibliotheksfehler> NimmFehler();

// Memory that cannot be had ends the process, as it ends a program whose allocation throws and
// nothing catches: the stand-ins are built without exceptions.
[[noreturn]] void KeinSpeicher(const char* wofuer);

}  // namespace zeptal_kern
