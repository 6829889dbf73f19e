#include "registertools.h"

#include "registerdictionary.h"
#include "registerfoolscap.h"
#include "registergenre.h"
#include "registeridea.h"
#include "registerpop.h"
#include "registerscenes.h"
#include "registernarrative.h"
#include "registertropes.h"
#include "registersynthesis.h"
#include "registeravatar.h"

void registerAllTools()
{
    registerDictionary();
    registerToolWindows();
}

// Each tool adds its registration call here.
void registerToolWindows()
{
    registerFoolscap();
    registerGenre();
    registerIdea();
    registerPop();
    registerScenes();
    registerNarrative();
    registerTropes();
    registerSynthesis();
    registerAvatar();
}
