/*
 * Feeds HistoryFile and CodeFile 1000 files each of random bytes from seeded generators, so every
 * failure repeats. Each round checks that listing keeps every valid record and that decoded texts
 * stay within their rooms. On every eighth round it also checks that a write after the garbage
 * behaves.
 */
#include "store/CodeFile.h"
#include "store/FixedString.h"
#include "store/HistoryFile.h"

#include "FileAcak.h"
#include "FileBytes.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace setoran;
using setoran::test::readBytes;
using setoran::test::TempDir;
using setoran::test::writeBytes;

namespace {

using namespace setoran::test;

TEST(AcakBerkas, HistoryFilesOfRandomBytes) {
    TempDir dir;
    HistoryFile history(dir.path().string());
    std::mt19937 rng(272);
    for (int round = 0; round < 1000; ++round) {
        const auto bytes = randomFile(rng, TSejarah::Size);
        writeBytes(history.path(), bytes);
        if (round % 8 == 0)
            history.simpanhis("/data/wp.dssp", 46000.5);
        const auto listed = history.Tampil1();
        // At least as many entries are listed as the bytes hold history-kind records; a simpanhis
        // round can add one more.
        ASSERT_LE(countKind(bytes, TSejarah::Size, TipeSejarah), listed.size());
        for (const auto& s : listed)
            expectText(s.NamaFile, 250);
        // The file may grow by at most one record over its start or over a trimmed 15 records.
        ASSERT_LE(readBytes(history.path()).size(), std::max(bytes.size(), 15 * TSejarah::Size) + TSejarah::Size);
    }
}

TEST(AcakBerkas, CodeFilesOfRandomBytes) {
    TempDir dir;
    CodeFile file(dir.file("Setor.kset"));
    std::mt19937 rng(165);
    for (int round = 0; round < 1000; ++round) {
        const auto bytes = randomFile(rng, TKodeSetor::Size);
        writeBytes(file.path(), bytes);
        const auto list = file.entries();
        // Exactly the records of the code kind are listed, none invented from garbage.
        ASSERT_EQ(list.size(), countKind(bytes, TKodeSetor::Size, TipeKode));
        for (const auto& k : list) {
            expectText(k.Uraian1, 50);
            expectText(k.KodeJenis, 3);
        }
        if (const auto tebal = file.readThickness())
            expectText(tebal->teks, 3);

        if (round % 8 != 0)
            continue;
        TKodeSetor entry;
        entry.KodeAkun = "411128";
        entry.KodeJenis = "420";
        entry.Uraian1 = "PPh Final PP46";
        // Rounds 0, 16, 32… save an entry; rounds 8, 24, 40… save the thickness instead, marked by
        // index -1.
        const std::int32_t index = round / 8 % 2 == 0 ? file.saveEntry(entry) : -1;
        if (index < 0) {
            file.saveThickness("3");
            ASSERT_EQ(file.readThickness()->nilai, 3);
        } else {
            // A saved entry changes only its own record; all other bytes match the random file.
            expectOnlyRecordChanged(bytes, readBytes(file.path()), TKodeSetor::Size, index);
        }
    }
}

} // namespace
