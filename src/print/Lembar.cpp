#include "print/Lembar.h"

#include "text/Skala.h"

namespace setoran {

std::optional<std::string> Pkertas(std::int32_t tinggi, float faktor) {
    if (tinggi < SkalaCetak(3220, faktor))
        return std::string("Panjang kertas kurang dari 27,9 cm (Letter)");
    return std::nullopt;
}

std::optional<std::string> Lkertas(std::int32_t lebar, float faktor) {
    if (lebar < SkalaCetak(2350, faktor))
        return std::string("Lebar kertas kurang dari 21 cm (A4)");
    return std::nullopt;
}

} // namespace setoran
