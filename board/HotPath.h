#pragma once

// For the few helpers of the searches' innermost loops, where each costs a handful of
// instructions: GCC's inliner would otherwise keep some of them as calls, which cost more
// than the work they do.
//
// SEARCH_INLINE_LAMBDA does the same for a lambda, written after its parameters: the
// neighbour scan calls its visitor from four or eight unrolled places, too many for the
// inliner's own judgement.
#if defined(__GNUC__)
#define SEARCH_INLINE [[gnu::always_inline]] inline
#define SEARCH_INLINE_LAMBDA __attribute__((always_inline))
#elif defined(_MSC_VER)
#define SEARCH_INLINE __forceinline
#define SEARCH_INLINE_LAMBDA
#else
#define SEARCH_INLINE inline
#define SEARCH_INLINE_LAMBDA
#endif
