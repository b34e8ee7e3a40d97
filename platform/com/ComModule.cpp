/*
 * Holds the one counter object, built on the first call.
 */
#include "platform/com/ComModule.h"

ComModule& comModule()
{
    static ComModule module;
    return module;
}
