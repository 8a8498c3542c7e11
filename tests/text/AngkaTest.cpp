/*
 * Tests the number-text helpers. SaringAngka filters keys and AmbilAngka extracts digits. Ribuan
 * groups thousands, NamaBulan names months and FormatUmum formats numbers. KeBilanganBulat and
 * KeBilangan parse strictly and throw ConversionError carrying a message that ends with the
 * rejected text.
 */
#include "text/Angka.h"

#include "dasar/Error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace setoran;

namespace {

TEST(Angka, SaringAngkaPassesOnlyDigitsBackspaceAndDelete) {
    for (int key = 0; key < 256; ++key) {
        // Only backspace (8), delete (127) and the ASCII digits come back unchanged; every other
        // key maps to 0.
        const bool passes = key == 8 || key == 127 || (key >= '0' && key <= '9');
        EXPECT_EQ(SaringAngka(key), passes ? key : 0) << key;
    }
}

TEST(Angka, AmbilAngkaKeepsTheDigitsInOrder) {
    EXPECT_EQ(AmbilAngka("1.250.000"), "1250000");
    EXPECT_EQ(AmbilAngka("abc"), "");
    EXPECT_EQ(AmbilAngka(""), "");
    // The sign and the comma are dropped along with the letters, which leaves 1, 2, 5 and 3.
    EXPECT_EQ(AmbilAngka("Rp -12,5 \xC2\xB2 juta 3"), "1253"); // a superscript two is not a digit
}

TEST(Angka, Ribuan) {
    // Groups of three are cut from the right and joined with '.', so "1234567" would become
    // "1.234.567". Fifteen characters is the longest accepted; sixteen, and also the empty text,
    // give the message. "0.5" is short enough to pass through as it is.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "Nilai Terlalu Besar"},
        {"7", "7"},
        {"99", "99"},
        {"999", "999"},
        {"1000", "1.000"},
        {"1234", "1.234"},
        {"12345", "12.345"},
        {"123456", "123.456"},
        {"1000000", "1.000.000"},
        {"2500000", "2.500.000"},
        {"99999999999999", "99.999.999.999.999"},
        {"123456789012345", "123.456.789.012.345"},
        {"1234567890123456", "Nilai Terlalu Besar"},
        {"abcd", "a.bcd"}, // grouped by position, not examined
        {"0.5", "0.5"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(Ribuan(in), out) << '"' << in << '"';
}

TEST(Angka, NamaBulan) {
    const char* names[] = {"Januari", "Februari", "Maret",     "April",   "Mei",      "Juni",
                           "Juli",    "Agustus",  "September", "Oktober", "November", "Desember"};
    for (unsigned m = 1; m <= 12; ++m)
        EXPECT_EQ(NamaBulan(m), names[m - 1]);
    EXPECT_EQ(NamaBulan(0), "");
    EXPECT_EQ(NamaBulan(13), "");
    EXPECT_EQ(NamaBulan(255), "");
}

TEST(Angka, FormatUmum) {
    // At most fifteen significant digits are written. 999999999999999 still prints whole, 1e15
    // needs sixteen digits and turns to exponent form, and 0.00001 also prints with an exponent.
    const std::vector<std::pair<double, std::string>> cases = {
        {0, "0"},
        {2500000, "2500000"},
        {1500000, "1500000"},
        {999999999999999.0, "999999999999999"},
        {123456789012345.0, "123456789012345"},
        {0.5, "0.5"},
        {0.1 + 0.2, "0.3"}, // fifteen significant digits hide the binary error
        {-3, "-3"},
        {1e15, "1e+15"},
        {0.00001, "1e-05"},
        {12.25, "12.25"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(FormatUmum(in), out) << in;
    // TeksNilai gives the plain digits with no thousands marks.
    EXPECT_EQ(TeksNilai(1000000), "1000000");
}

TEST(Angka, KeBilanganBulat) {
    EXPECT_EQ(KeBilanganBulat("2026"), 2026);
    EXPECT_EQ(KeBilanganBulat(" 42 "), 42);
    EXPECT_EQ(KeBilanganBulat("-7"), -7);
    EXPECT_EQ(KeBilanganBulat("+7"), 7);
    EXPECT_EQ(KeBilanganBulat("007"), 7);
    // Both int32 limits are accepted; one step beyond either, in the list below, is rejected.
    EXPECT_EQ(KeBilanganBulat("2147483647"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(KeBilanganBulat("-2147483648"), std::numeric_limits<std::int32_t>::min());
    for (const std::string bad :
         {"", " ", "abc", "12a", "1.5", "--5", "+-5", "- 5", "2147483648", "-2147483649", "99999999999999999999999"}) {
        try {
            KeBilanganBulat(bad);
            ADD_FAILURE() << "accepted " << bad;
        } catch (const ConversionError& e) {
            EXPECT_EQ(std::string(e.what()), "Bukan bilangan bulat: " + bad);
        }
    }
}

TEST(Angka, KeBilangan) {
    EXPECT_EQ(KeBilangan("1500000"), 1500000.0);
    EXPECT_EQ(KeBilangan("999999999999999"), 999999999999999.0);
    EXPECT_EQ(KeBilangan(" 0.5 "), 0.5);
    EXPECT_EQ(KeBilangan("-2.25"), -2.25);
    EXPECT_EQ(KeBilangan("+3"), 3.0);
    EXPECT_EQ(KeBilangan("1e3"), 1000.0);
    // Exponent notation is accepted, but a comma as decimal mark, a second point, infinity, NaN,
    // hexadecimal and an exponent too large for a double are all refused.
    for (const std::string bad : {"", "abc", "1,5", "1.2.3", "inf", "nan", "--1", "1e999", "0x10"}) {
        try {
            KeBilangan(bad);
            ADD_FAILURE() << "accepted " << bad;
        } catch (const ConversionError& e) {
            EXPECT_EQ(std::string(e.what()), "Bukan bilangan: " + bad);
        }
    }
}

} // namespace
