// The bridges through which the library calls methods of Python objects.
#include "Schnittstellen.h"

namespace czeptal {

void RegistriereRueckrufe(ZeptalObjekt*) {}

}  // namespace czeptal
