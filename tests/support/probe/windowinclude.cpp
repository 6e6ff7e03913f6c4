// Built as a core test by the support.coreonly test, which passes only when this
// fails to compile: a core test cannot reach the windows.
#include "editor/Torneo.h"

int main()
{
    return 0;
}
