// Binary data: a buffer of bytes.
#pragma once

#include <cstdint>
#include <string>

#include "zeptal/ZeptalObjekt.h"

namespace pruefstand {

class Binaerdaten : public ZeptalObjekt {
public:
    explicit Binaerdaten(const char* klassenname, std::uint64_t identifizierer = 0) : ZeptalObjekt(klassenname, identifizierer) {}
    std::string puffer;
};

}  // namespace pruefstand
