/*
 * Creates the one shared Globals on the first call and returns that same object afterwards.
 */
#include "common/Globals.h"

Globals &globals()
{
    static Globals instance;
    return instance;
}
