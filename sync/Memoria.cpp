/*
 * Returns the allocator's freed memory to the system through glibc's malloc_trim, and does nothing
 * on other C libraries.
 */
#include "sync/Memoria.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void DevolverMemoria()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
