#pragma once

#include <cstdint>

namespace setoran {

/// Printer dots per sheet unit (1/300 inch) for a printer of dpi dots per inch, single precision.
float FaktorCetak(int dpi);

/// A sheet coordinate in printer dots: n * faktor in extended precision, truncated toward zero.
std::int32_t SkalaCetak(std::int32_t n, float faktor);

} // namespace setoran
