#include "dokumen/Ganda.h"

#include <gtest/gtest.h>

using namespace setoran;

namespace {

TDataSSP bayar(std::uint16_t nomor, const char* akun, const char* jenis, int bulan, std::int32_t tahun,
               const char* ntpn = "") {
    TDataSSP p;
    p.Tipe = TipeSSP;
    p.Nomor = nomor;
    p.KodeAkun = akun;
    p.KodeJenis = jenis;
    if (bulan > 0)
        p.Bulan[static_cast<std::size_t>(bulan - 1)] = 1;
    p.Tahun = tahun;
    p.NTPN = ntpn;
    return p;
}

TEST(Ganda, FindsRepeatedPeriodsAndNtpnsAgainstTheirFirstPayment) {
    const std::vector<TDataSSP> daftar = {
        bayar(1, "411121", "100", 1, 2026, "A1B2C3D4E5F6G7H8"),
        bayar(2, "411121", "100", 2, 2026),                     // another month
        bayar(3, "411121", "100", 1, 2025),                     // another year
        bayar(4, "411124", "100", 1, 2026),                     // another account code
        bayar(5, "411121", "402", 1, 2026),                     // another deposit type
        bayar(6, "411121", "100", 1, 2026),                     // No 1 again
        bayar(7, "411211", "100", 3, 2026, "A1B2C3D4E5F6G7H8"), // No 1's NTPN
        bayar(8, "411121", "100", 1, 2026, "A1B2C3D4E5F6G7H8"), // both
        bayar(9, "411125", "200", 0, 2025),
        bayar(10, "411125", "200", 0, 2025), // no month marked on either: the same year is enough
    };
    const std::vector<Ganda> g = cariGanda(daftar);
    using J = Ganda::Jenis;
    const std::vector<std::tuple<J, int, int>> harap = {
        {J::SamaMasa, 6, 1}, {J::SamaNTPN, 7, 1}, {J::SamaMasa, 8, 1}, {J::SamaNTPN, 8, 1}, {J::SamaMasa, 10, 9}};
    ASSERT_EQ(g.size(), harap.size());
    for (std::size_t i = 0; i < g.size(); ++i)
        EXPECT_EQ(std::tuple(g[i].jenis, int{g[i].nomor}, int{g[i].pertama}), harap[i]) << i;

    EXPECT_EQ(teksGanda(g[0], daftar[5]), "No 6 sama dengan No 1: 411121-100 masa Januari 2026");
    EXPECT_EQ(teksGanda(g[1], daftar[6]), "No 7 memakai NTPN A1B2C3D4E5F6G7H8 yang sudah dipakai No 1");
    EXPECT_EQ(teksGanda(g[4], daftar[9]), "No 10 sama dengan No 9: 411125-200 tahun 2025");
    EXPECT_TRUE(cariGanda({daftar[0], daftar[1], daftar[2]}).empty());
}

TEST(Ganda, APaymentAboutToBeSavedIsNotItsOwnTwin) {
    const std::vector<TDataSSP> daftar = {bayar(1, "411121", "100", 1, 2026, "A1B2C3D4E5F6G7H8"),
                                          bayar(2, "411124", "100", 1, 2026, "0000111122223333"),
                                          bayar(3, "411124", "100", 2, 2026)};
    // Saved again under its own number (an edit): nothing.
    EXPECT_FALSE(gandaDari(daftar[0], daftar));
    // The period of No 3 and the NTPN of No 1: the period is named first.
    TDataSSP baru = bayar(4, "411124", "100", 2, 2026, "A1B2C3D4E5F6G7H8");
    auto g = gandaDari(baru, daftar);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->jenis, Ganda::Jenis::SamaMasa);
    EXPECT_EQ(g->pertama, 3);
    baru.Bulan[1] = 0;
    baru.Bulan[2] = 1;
    g = gandaDari(baru, daftar);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->jenis, Ganda::Jenis::SamaNTPN);
    EXPECT_EQ(g->pertama, 1);
    EXPECT_EQ(g->nomor, 4);
    baru.NTPN.clear();
    EXPECT_FALSE(gandaDari(baru, daftar));
}

} // namespace
