// Whether this test build runs under AddressSanitizer, whose shadow memory alone exceeds
// any address-space limit a test would set.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool sanitized_build = true;
#else
inline constexpr bool sanitized_build = false;
#endif
