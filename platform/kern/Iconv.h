// The iconv transcoder as a library object of the class "IconvTranskodierer".
#pragma once

#include <cstdint>

class ZeptalObjekt;

namespace zeptal_kern {

ZeptalObjekt* ErzeugeIconvTranskodierer(std::uint64_t identifizierer = 0);

// How many iconv transcoders exist: for the tests of the runtime's cached one.
std::int64_t LebendeTranskodierer();

}  // namespace zeptal_kern
