#include "store/CodeFile.h"
#include "store/DataFile.h"
#include "store/FixedString.h"
#include "store/HistoryFile.h"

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

// Random files of whole records plus a few trailing bytes; kind bytes drawn from the known kinds and some
// others, length bytes often far beyond their room.
std::vector<std::uint8_t> randomFile(std::mt19937& rng, std::size_t size) {
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<std::size_t> records(0, 5);
    std::uniform_int_distribution<std::size_t> tail(0, size - 1);
    std::vector<std::uint8_t> bytes(records(rng) * size + (rng() % 3 == 0 ? tail(rng) : 0));
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(rng() % 4 == 0 ? 255 : byte(rng));
    const std::uint8_t kinds[] = {0, 1, 2, 3, 4, 9, 255};
    for (std::size_t off = 0; off + size <= bytes.size(); off += size)
        bytes[off] = kinds[rng() % std::size(kinds)];
    return bytes;
}

std::size_t countKind(const std::vector<std::uint8_t>& bytes, std::size_t size, std::uint8_t kind) {
    std::size_t n = 0;
    for (std::size_t off = 0; off + size <= bytes.size(); off += size)
        n += bytes[off] == kind;
    return n;
}

// Texts read from a file are valid UTF-8 of at most room characters (each invalid byte may become three).
void expectText(const std::string& text, std::size_t room) {
    EXPECT_EQ(sanitizeUtf8(text), text);
    EXPECT_LE(text.size(), room * 3);
}

// Every record but the one at index keeps its bytes; the file holds whole records only up to the written one.
void expectOnlyRecordChanged(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after,
                             std::size_t size, std::int32_t index) {
    const std::size_t whole = before.size() / size;
    ASSERT_EQ(after.size(), std::max(before.size(), static_cast<std::size_t>(index + 1) * size));
    for (std::size_t r = 0; r < whole; ++r) {
        if (r != static_cast<std::size_t>(index)) {
            ASSERT_TRUE(std::equal(before.begin() + static_cast<std::ptrdiff_t>(r * size),
                                   before.begin() + static_cast<std::ptrdiff_t>((r + 1) * size),
                                   after.begin() + static_cast<std::ptrdiff_t>(r * size)));
        }
    }
}

TEST(Fuzz, DataFilesOfRandomBytes) {
    TempDir dir;
    const std::string path = dir.file("acak.dssp");
    DataFile file;
    file.assign(path);
    std::mt19937 rng(744);
    for (int round = 0; round < 2000; ++round) {
        const auto bytes = randomFile(rng, TDataSSP::Size);
        writeBytes(path, bytes);
        const auto list = file.transactions();
        ASSERT_EQ(list.size(), countKind(bytes, TDataSSP::Size, TipeSSP));
        for (const auto& t : list) {
            expectText(t.Uraian1, 50);
            expectText(t.KodeAkun, 6);
            expectText(t.TTD, 30);
        }
        const auto names = file.signers();
        ASSERT_EQ(names.size(), countKind(bytes, TDataSSP::Size, TipeTTD));
        for (const auto& n : names)
            expectText(n, 30);
        if (const auto wp = file.loadTaxpayer())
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
            index = file.saveNewTransaction(t);
            break;
        }
        case 1:
            if (!file.addSigner("Budi"))
                continue;
            index = static_cast<std::int32_t>(bytes.size() / TDataSSP::Size);
            break;
        default: {
            TDataSSP wp;
            wp.NamaWP = "CV Maju";
            index = file.saveTaxpayer(wp);
            break;
        }
        }
        expectOnlyRecordChanged(bytes, readBytes(path), TDataSSP::Size, index);
    }
}

TEST(Fuzz, HistoryFilesOfRandomBytes) {
    TempDir dir;
    HistoryFile history(dir.path().string());
    std::mt19937 rng(272);
    for (int round = 0; round < 1000; ++round) {
        const auto bytes = randomFile(rng, TSejarah::Size);
        writeBytes(history.path(), bytes);
        if (round % 8 == 0)
            history.simpanhis("/data/wp.dssp", 46000.5);
        const auto listed = history.Tampil1();
        ASSERT_LE(countKind(bytes, TSejarah::Size, TipeSejarah), listed.size());
        for (const auto& s : listed)
            expectText(s.NamaFile, 250);
        ASSERT_LE(readBytes(history.path()).size(), std::max(bytes.size(), 15 * TSejarah::Size) + TSejarah::Size);
    }
}

TEST(Fuzz, CodeFilesOfRandomBytes) {
    TempDir dir;
    CodeFile file(dir.file("Setor.kset"));
    std::mt19937 rng(165);
    for (int round = 0; round < 1000; ++round) {
        const auto bytes = randomFile(rng, TKodeSetor::Size);
        writeBytes(file.path(), bytes);
        const auto list = file.entries();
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
        const std::int32_t index = round / 8 % 2 == 0 ? file.saveEntry(entry) : -1;
        if (index < 0) {
            file.saveThickness("3");
            ASSERT_EQ(file.readThickness()->nilai, 3);
        } else {
            expectOnlyRecordChanged(bytes, readBytes(file.path()), TKodeSetor::Size, index);
        }
    }
}

} // namespace
