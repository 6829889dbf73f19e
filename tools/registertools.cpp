#include "registertools.h"

// Each subsystem adds its registration call here.
void registerAllTools()
{
}
