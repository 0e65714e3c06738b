// KELMO_API marks what a shared Kelmo library exports: every public class and function. The
// library is compiled with hidden visibility, so whatever lacks the mark (the toolkit's internals)
// stays inside it and a host can neither link to it nor clash with it.
#pragma once

#if defined(__GNUC__) || defined(__clang__)
#define KELMO_API __attribute__((visibility("default")))
#else
#define KELMO_API
#endif
