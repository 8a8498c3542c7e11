/*
 * Tests the tax-number checks. cekNPWP validates an NPWP with an optional NITKU, and cekBukti
 * validates the payment-proof fields; each returns an empty text when valid and a message constant
 * otherwise. Further tests cover date validity, NTPN capitalisation and conversion between the 15-
 * and 16-digit NPWP forms.
 */
#include "text/NomorPajak.h"

#include <gtest/gtest.h>

using namespace setoran;

namespace {

TEST(NomorPajak, NpwpAndNitku) {
    struct Kasus {
        const char* npwp;
        const char* nitku;
        bool kosongBoleh;
        const char* pesan;
    };
    for (const Kasus& k : {
             // An NPWP has 15 or 16 digits, and an empty one passes only when kosongBoleh is set.
             // A NITKU has 22 digits and must begin with the 16-digit form of the NPWP:
             // "123456789012345" becomes "0123456789012345", followed here by "000001".
             Kasus{"123456789012345", "", false, ""},
             Kasus{"0123456789012345", "", false, ""},
             Kasus{"3171234567890123", "3171234567890123000000", false, ""},
             Kasus{"123456789012345", "0123456789012345000001", false, ""}, // the 15-digit NPWP's 16-digit form
             Kasus{"", "", true, ""},
             Kasus{"", "", false, PesanNPWP},
             Kasus{"12345678901234", "", true, PesanNPWP},
             Kasus{"12345678901234567", "", true, PesanNPWP},
             Kasus{"12345678901234a", "", true, PesanNPWP},
             Kasus{"3171234567890123", "317123456789012300000", false, PesanNITKU},
             Kasus{"3171234567890123", "3171234567890124000000", false, PesanNITKU},
             Kasus{"3171234567890123", "317123456789012300000a", false, PesanNITKU},
         })
        EXPECT_EQ(cekNPWP(k.npwp, k.nitku, k.kosongBoleh), k.pesan) << k.npwp << " " << k.nitku;
    // npwp16 adds a leading zero. npwp15 removes it, and gives an empty text for a 16-digit number
    // that does not start with zero.
    EXPECT_EQ(npwp16("123456789012345"), "0123456789012345");
    EXPECT_EQ(npwp15("0123456789012345"), "123456789012345");
    EXPECT_EQ(npwp15("3171234567890123"), "");
}

TEST(NomorPajak, ProofOfPayment) {
    struct Kasus {
        const char* billing;
        const char* ntpn;
        const char* ntb;
        const char* tanggal;
        const char* pesan;
    };
    for (const Kasus& k : {
             // Every field may be empty. A billing code has 15 digits, and an NTPN has 16
             // uppercase letters or digits. An NTB over 20 characters or containing a tab fails,
             // and a date must be a real YYYY-MM-DD day.
             Kasus{"", "", "", "", ""},
             Kasus{"012345678901234", "A1B2C3D4E5F6G7H8", "12345678901234567890", "2024-02-29", ""},
             Kasus{"01234567890123", "", "", "", PesanKodeBilling},
             Kasus{"01234567890123x", "", "", "", PesanKodeBilling},
             Kasus{"", "a1B2C3D4E5F6G7H8", "", "", PesanNTPN},
             Kasus{"", "A1B2C3D4E5F6G7H", "", "", PesanNTPN},
             Kasus{"", "", "123456789012345678901", "", PesanNTB},
             Kasus{"", "", "tab\there", "", PesanNTB},
             Kasus{"", "", "", "2023-02-29", PesanTanggalBayar},
             Kasus{"", "", "", "2026-13-01", PesanTanggalBayar},
             Kasus{"", "", "", "10-04-2026", PesanTanggalBayar},
             Kasus{"", "", "", "2026-4-10", PesanTanggalBayar},
         })
        EXPECT_EQ(cekBukti(k.billing, k.ntpn, k.ntb, k.tanggal), k.pesan)
            << k.billing << "|" << k.ntpn << "|" << k.ntb << "|" << k.tanggal;
}

TEST(NomorPajak, DatesAndCapitals) {
    // 2000 is a leap year but 1900 is not. Year 0000, month 00 and day 00 fail, as do separators
    // other than '-'.
    for (const char* benar : {"2000-02-29", "2026-12-31", "0001-01-01", "2026-04-30"})
        EXPECT_TRUE(tanggalSah(benar)) << benar;
    for (const char* salah : {"1900-02-29", "2026-04-31", "0000-01-01", "2026-00-10", "2026-01-00", "2026/01/01", ""})
        EXPECT_FALSE(tanggalSah(salah)) << salah;
    EXPECT_EQ(ntpnBesar("a1b2c3d4e5f6g7h8"), "A1B2C3D4E5F6G7H8");
}

} // namespace
