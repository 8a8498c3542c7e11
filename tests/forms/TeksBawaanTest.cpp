#include "TeksBawaan.h"

#include <gtest/gtest.h>

namespace {

struct Alamat {
    const char* alamat;
    bool sah;
    const char* pendek;
};

void PrintTo(const Alamat& a, std::ostream* os) {
    *os << '"' << a.alamat << '"';
}

class TeksBawaanTest : public ::testing::TestWithParam<Alamat> {};

TEST_P(TeksBawaanTest, OnlyAnHttpOrHttpsAddressPassesAndTheLinkShowsItsHost) {
    TeksBawaan t;
    t.alamatWeb = QString::fromUtf8(GetParam().alamat);
    EXPECT_EQ(t.periksa().isEmpty(), GetParam().sah) << t.periksa().toStdString();
    if (GetParam().sah) {
        EXPECT_EQ(t.alamatPendek().toStdString(), GetParam().pendek);
    }
}

INSTANTIATE_TEST_SUITE_P(Alamat, TeksBawaanTest,
                         ::testing::Values(Alamat{"http://pranala.example.org/", true, "pranala.example.org/"},
                                           Alamat{"https://www.contoh-yang-panjang-sekali.example/", true,
                                                  "www.contoh-yang-panjang-"},
                                           Alamat{"", false, ""}, Alamat{"ftp://pranala.example.org/", false, ""},
                                           Alamat{"javascript:alert(1)", false, ""}, Alamat{"https://", false, ""}));

TEST(TeksBawaan, EmptyTitleOrCaptionStopsTheProgram) {
    TeksBawaan t;
    EXPECT_TRUE(t.periksa().isEmpty());
    t.judul.clear();
    EXPECT_FALSE(t.periksa().isEmpty());
    t = TeksBawaan();
    t.keteranganJendela.clear();
    EXPECT_FALSE(t.periksa().isEmpty());
}

} // namespace
