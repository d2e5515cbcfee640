#include "platform/Geheugen.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

void geefGeheugenTerug() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}
