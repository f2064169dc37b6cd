// Text buffers: the single characters of both sides cross as every stream's do.
#pragma once

#include "zeichenstroeme.h"
