#include "text/Skala.h"

#include <cmath>
#include <limits>

namespace setoran {

float FaktorCetak(int dpi) {
    return static_cast<float>(dpi) / 300.0f;
}

std::int32_t SkalaCetak(std::int32_t n, float faktor) {
    const long double dots = std::trunc(static_cast<long double>(n) * static_cast<long double>(faktor));
    // Out-of-range results (a broken printer resolution) are held at the ends instead of overflowing.
    if (std::isnan(dots))
        return 0;
    if (dots >= static_cast<long double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (dots <= static_cast<long double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(dots);
}

} // namespace setoran
