#include "store/Berkas.h"

#include "store/SebabSistem.h"

#include <cerrno>

namespace setoran {

namespace {

// Never destroyed, as a static object's file may close after function statics made later are gone.
std::function<bool()>& gangguan() {
    static auto* g = new std::function<bool()>;
    return *g;
}

} // namespace

void Berkas::aturGangguan(std::function<bool()> g) {
    gangguan() = std::move(g);
}

bool Berkas::terganggu() const {
    const auto& g = gangguan();
    if (!g || !g())
        return false;
    m_sebab = sebabSistem(ENOSPC);
    return true;
}

} // namespace setoran
