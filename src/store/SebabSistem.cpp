#include "store/SebabSistem.h"

#include <cerrno>
#include <cstring>

namespace setoran {

std::string sebabSistem(int kode) {
    switch (kode) {
    case ENOENT:
        return "file atau folder tidak ada";
    case EACCES:
        return "tidak ada izin untuk membuka file atau folder ini";
    case EPERM:
        return "tindakan ini tidak diizinkan";
    case ENOSPC:
        return "ruang disk sudah penuh";
#ifdef EDQUOT // not on Windows
    case EDQUOT:
        return "jatah ruang disk sudah habis";
#endif
    case EROFS:
        return "disk hanya dapat dibaca";
    case EISDIR:
        return "nama itu adalah folder, bukan file";
    case ENOTDIR:
        return "sebagian jalur bukan folder";
    case EEXIST:
        return "file sudah ada";
    case EBUSY:
        return "file atau perangkat sedang dipakai";
    case EIO:
        return "kesalahan baca/tulis pada perangkat";
    case ENAMETOOLONG:
        return "nama file terlalu panjang";
    case EMFILE:
    case ENFILE:
        return "terlalu banyak file yang terbuka";
    case EFBIG:
        return "file terlalu besar";
    case ELOOP:
        return "terlalu banyak tautan simbolik pada jalur";
    case EBADF:
        return "file dibuka hanya untuk dibaca";
    case ENXIO:
    case ENODEV:
        return SebabBukanBerkasBiasa;
    default:
        return std::strerror(kode);
    }
}

} // namespace setoran
