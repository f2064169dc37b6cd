// The XML output converter: the unload runs the default metadata step of every output converter.
#pragma once

#include "konverter.h"
