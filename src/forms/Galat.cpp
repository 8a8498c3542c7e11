#include "Galat.h"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace {

struct Sebab {
    int kode;
    const char* teks;
};

// The causes a data, code, history, PDF or export file can fail with.
const Sebab SebabUmum[] = {
    {ENOENT, "file atau folder tidak ada"},
    {EACCES, "tidak ada izin untuk membuka file atau folder ini"},
    {EPERM, "tindakan ini tidak diizinkan"},
    {ENOSPC, "ruang disk sudah penuh"},
    {EDQUOT, "jatah ruang disk sudah habis"},
    {EROFS, "disk hanya dapat dibaca"},
    {EISDIR, "nama itu adalah folder, bukan file"},
    {ENOTDIR, "sebagian jalur bukan folder"},
    {EEXIST, "file sudah ada"},
    {EBUSY, "file atau perangkat sedang dipakai"},
    {EIO, "kesalahan baca/tulis pada perangkat"},
    {ENAMETOOLONG, "nama file terlalu panjang"},
    {EMFILE, "terlalu banyak file yang terbuka"},
    {ENFILE, "terlalu banyak file yang terbuka di sistem"},
    {EFBIG, "file terlalu besar"},
    {ELOOP, "terlalu banyak tautan simbolik pada jalur"},
    {EAGAIN, "sumber daya sedang tidak tersedia, coba lagi"},
    {EINVAL, "argumen tidak sah"},
};

} // namespace

QString pesanGalat(const char* pesan) {
    QString hasil = QString::fromUtf8(pesan);
    for (const Sebab& s : SebabUmum) {
        // As the C library and the C++ library word them, in whatever language they use.
        for (const std::string& sistem : {std::string(std::strerror(s.kode)), std::generic_category().message(s.kode)})
            hasil.replace(QString::fromLocal8Bit(sistem.c_str()), QString::fromUtf8(s.teks));
    }
    return hasil;
}
