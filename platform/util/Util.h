// What the stand-in's other libraries reach of ZeptalUtil1664 beyond the public header.
#pragma once

#include <cstdint>
#include <string>

#include "zeptal/ZeptalPython.h"

namespace zeptal_util {

// Runs the finaliser registered with ZeptalPython::Registriere, as the library does when it
// shuts down; nothing when none is registered.
void RufeFinalisierer();

// Makes the library call a slot of a proxy with arguments in the bench's JSON encoding; the
// bench's answer text ({"ergebnis": VALUE}, or {"fehler": WHY} when the call cannot be made).
std::string Rueckruf(std::uint64_t proxy, int slot, const char* methode, const char* argumente);

// Makes the factory known under the name that ZeptalPython::GibErzeugeFunktion looks up.
void RegistriereFabrik(const char* name, ZeptalPython::ErzeugeFunktion fabrik);

}  // namespace zeptal_util
