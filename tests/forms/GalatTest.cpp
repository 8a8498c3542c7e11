#include "Galat.h"
#include "Perintah.h"
#include "ScriptedDialog.h"

#include "dasar/Error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

// A failed file operation as the core reports it: the step, then the system's cause.
std::string gagal(int kode) {
    return "File data.dssp tidak dapat dibuka: " + std::string(std::strerror(kode));
}

TEST(Galat, TheCommonCausesAreShownInIndonesian) {
    const struct {
        int kode;
        const char* sebab;
    } tabel[] = {
        {ENOENT, "file atau folder tidak ada"},
        {EACCES, "tidak ada izin untuk membuka file atau folder ini"},
        {ENOSPC, "ruang disk sudah penuh"},
        {EROFS, "disk hanya dapat dibaca"},
        {EISDIR, "nama itu adalah folder, bukan file"},
    };
    for (const auto& k : tabel) {
        SCOPED_TRACE(k.sebab);
        EXPECT_EQ(pesanGalat(gagal(k.kode).c_str()),
                  QStringLiteral("File data.dssp tidak dapat dibuka: ") + QString::fromUtf8(k.sebab));
    }
    // The core's own wording stays.
    EXPECT_EQ(pesanGalat("Bukan bilangan bulat: abc"), QStringLiteral("Bukan bilangan bulat: abc"));
}

TEST(Galat, AnErrorEndingACommandIsAWarningWithItsCauseInIndonesian) {
    ScriptedDialog dialog;
    jalankan(&dialog, [] { throw setoran::IoError(gagal(ENOENT)); });
    jalankan(&dialog, [] { throw 42; });
    EXPECT_EQ(dialog.messages,
              (QStringList{QStringLiteral("File data.dssp tidak dapat dibuka: file atau folder tidak ada"),
                           QStringLiteral("Terjadi kesalahan yang tidak dikenal.")}));
    EXPECT_EQ(dialog.messageKinds, (QList<JenisPesan>{JenisPesan::Peringatan, JenisPesan::Peringatan}));
}

} // namespace
