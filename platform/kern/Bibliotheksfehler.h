// How an operation of a stand-in library class fails: the flat function that called it reports
// a library exception of that class with that text.
#pragma once

#include <string>

namespace zeptal_kern {

struct Bibliotheksfehler {
    std::string klasse;  // the library exception class, "FehlerOeffnen", "NichtImplementiert", ...
    std::string text;    // in the library's form
};

}  // namespace zeptal_kern
