#pragma once

// For the few helpers of the searches' innermost loops, where each costs a handful of
// instructions: GCC's inliner would otherwise keep some of them as calls, which cost more
// than the work they do.
#if defined(__GNUC__)
#define SEARCH_INLINE [[gnu::always_inline]] inline
#elif defined(_MSC_VER)
#define SEARCH_INLINE __forceinline
#else
#define SEARCH_INLINE inline
#endif
