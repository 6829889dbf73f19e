#include "registertools.h"

#include "registerdictionary.h"
#include "registerfoolscap.h"
#include "registeridea.h"
#include "registertropes.h"

// Each subsystem adds its registration call here.
void registerAllTools()
{
    registerDictionary();
    registerFoolscap();
    registerIdea();
    registerTropes();
}
