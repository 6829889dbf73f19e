/*
 * Registers every subsystem in a fixed order: the dictionary first, then each tool window in turn;
 * registerToolWindows does the tool windows alone for callers that want them without the
 * dictionary.
 */
#include "registertools.h"

#include "registeravatar.h"
#include "registerdictionary.h"
#include "registerfoolscap.h"
#include "registergenre.h"
#include "registeridea.h"
#include "registernarrative.h"
#include "registerpop.h"
#include "registerscenes.h"
#include "registersynthesis.h"
#include "registertropes.h"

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
