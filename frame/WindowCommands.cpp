#include "frame/ModuleFrame.h"

int ModuleDoDataTransfer(const char*, CParamList*, char*, int, char*, int)
{
    return 0;
}
