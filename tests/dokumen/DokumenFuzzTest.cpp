#include "dokumen/Dokumen.h"

#include "FileAcak.h"
#include "FileBytes.h"
#include "TempDir.h"

#include <gtest/gtest.h>

using namespace setoran;
using namespace setoran::test;

namespace {

TEST(AcakDokumen, DataFilesOfRandomBytes) {
    TempDir dir;
    const std::string path = dir.file("acak.dssp");
    std::mt19937 rng(744);
    for (int round = 0; round < 2000; ++round) {
        const auto bytes = randomFile(rng, TDataSSP::Size);
        writeBytes(path, bytes);
        Dokumen file;
        file.buka(path);
        std::vector<TDataSSP> list;
        file.untukSetiapPembayaran([&](std::int32_t, const std::uint8_t* r) { list.push_back(TDataSSP::decode(r)); });
        ASSERT_EQ(list.size(), countKind(bytes, TDataSSP::Size, TipeSSP));
        for (const auto& t : list) {
            expectText(t.Uraian1, 50);
            expectText(t.KodeAkun, 6);
            expectText(t.TTD, 30);
        }
        const auto names = file.penandaTangan();
        ASSERT_EQ(names.size(), countKind(bytes, TDataSSP::Size, TipeTTD));
        for (const auto& n : names)
            expectText(n, 30);
        if (const auto& wp = file.wajibPajak())
            expectText(wp->NamaWP, 75);
        EXPECT_GE(file.NomorBaru(), 1);

        // Every write is flushed to disk, so only every eighth file is written to.
        if (round % 8 != 0)
            continue;
        std::int32_t index = 0;
        switch (round / 8 % 3) {
        case 0: {
            TDataSSP t;
            t.Nomor = 1;
            index = file.simpanPembayaran(t).posisi;
            break;
        }
        case 1:
            if (!file.tambahPenandaTangan("Budi").tersimpan())
                continue;
            index = static_cast<std::int32_t>(bytes.size() / TDataSSP::Size);
            break;
        default: {
            TDataSSP wp;
            wp.NamaWP = "CV Maju";
            index = file.simpanWajibPajak(wp).posisi;
            break;
        }
        }
        expectOnlyRecordChanged(bytes, readBytes(path), TDataSSP::Size, index);
    }
}

} // namespace
