// One value as the bench records and scripts it: an argument in the journal, a stored value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pruefstand {

struct Wert {
    enum class Art : std::uint8_t { Null, Ganz, Vorzeichenlos, Gleitkomma, Text, Objekt, Liste };

    Art art = Art::Null;
    union {
        std::int64_t ganz;
        std::uint64_t vorzeichenlos;
        double gleitkomma;
        std::uint64_t objekt;  // the identifier, read when the value was recorded
    };
    std::string text;          // in the library's form (ISO-8859-1)
    std::vector<Wert> liste;

    Wert() : ganz(0) {}
    static Wert Ganz(std::int64_t v) { Wert w; w.art = Art::Ganz; w.ganz = v; return w; }
    static Wert Vorzeichenlos(std::uint64_t v) { Wert w; w.art = Art::Vorzeichenlos; w.vorzeichenlos = v; return w; }
    static Wert Gleitkomma(double v) { Wert w; w.art = Art::Gleitkomma; w.gleitkomma = v; return w; }
    static Wert Objekt(std::uint64_t id) { Wert w; w.art = Art::Objekt; w.objekt = id; return w; }
    static Wert Text(std::string t) { Wert w; w.art = Art::Text; w.text = std::move(t); return w; }
};

}  // namespace pruefstand
