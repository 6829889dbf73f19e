#include "registertools.h"

#include "registerdictionary.h"

// Each subsystem adds its registration call here.
void registerAllTools()
{
    registerDictionary();
}
