#pragma once

// Mounting a small filesystem is POSIX; the tests that need one do not run on Windows.
#ifndef _WIN32

#include "TempDir.h"

#include <sys/mount.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace setoran::test {

/// A real filesystem of a few KiB (tmpfs) mounted in a fresh folder, for writes that meet a full disk (ENOSPC) as
/// they would on a real one. Mounting needs privileges; ok() is false without them.
class DiskKecil {
public:
    explicit DiskKecil(unsigned kib) {
        m_ok = ::mount("tmpfs", m_dir.path().c_str(), "tmpfs", 0, ("size=" + std::to_string(kib) + "k").c_str()) == 0;
    }
    ~DiskKecil() {
        if (m_ok)
            ::umount2(m_dir.path().c_str(), MNT_DETACH);
    }
    DiskKecil(const DiskKecil&) = delete;
    DiskKecil& operator=(const DiskKecil&) = delete;

    bool ok() const { return m_ok; }
    std::string file(const std::string& name) const { return m_dir.file(name); }
    const std::filesystem::path& path() const { return m_dir.path(); }

    /// Fills what room is left with a file of its own.
    void penuhi() const {
        std::ofstream isi(m_dir.file(".penuh"), std::ios::binary);
        const std::string blok(4096, 'x');
        while (isi.write(blok.data(), static_cast<std::streamsize>(blok.size())))
            ;
        isi.close();
        // A last few bytes the block did not fit.
        std::ofstream sisa(m_dir.file(".penuh2"), std::ios::binary);
        while (sisa.put('x'))
            sisa.flush();
    }

private:
    TempDir m_dir;
    bool m_ok = false;
};

} // namespace setoran::test

#endif
