// The HTTP input: a character read crosses as every input's does.
#pragma once

#include "zeichenstroeme.h"
