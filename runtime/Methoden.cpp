/*
 * Supplies the module's method table, which holds just its terminating entry.
 */
#include "Modul.h"

PyMethodDef CZeptalMethoden[] = {
    {nullptr, nullptr, 0, nullptr},
};
