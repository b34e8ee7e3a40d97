#pragma once

// The CPU dispatch of the hot row loops: an AVX2 clone beside the default,
// chosen once at load by an ifunc resolver. The ThreadSanitizer build defines
// VUZO_NO_TARGET_CLONES, since a resolver runs instrumented code before the
// sanitizer's runtime is up and the program dies at load; there the loops
// are built once, for the default target.

#ifdef VUZO_NO_TARGET_CLONES
#define VUZO_TARGET_CLONES
#else
#define VUZO_TARGET_CLONES [[gnu::target_clones("avx2", "default")]]
#endif
