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

// Each subsystem adds its registration call here.
void registerAllTools()
{
    registerDictionary();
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
