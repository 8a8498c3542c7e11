#pragma once

#include "store/Berkas.h"

namespace setoran::test {

// Stops every call that changes a file or a name from the n-th one on (counting from 1), as a crash or a power
// cut there would: the process goes on, but nothing more reaches the disk. For the life of the object.
class Mogok {
public:
    explicit Mogok(int n) : m_n(n) {
        Berkas::aturGangguan([this] { return ++m_hitung >= m_n; });
    }
    ~Mogok() { Berkas::aturGangguan({}); }
    Mogok(const Mogok&) = delete;
    Mogok& operator=(const Mogok&) = delete;

    // Whether the n-th call came.
    bool terjadi() const { return m_hitung >= m_n; }

private:
    int m_n;
    int m_hitung = 0;
};

} // namespace setoran::test
