/// std::regex for the tests that check hand-written matchers against it.
#pragma once

// GCC 12 warns, wrongly, about std::function inside <regex> when it
// inlines it with the sanitizers on.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
