#include <QAction>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

QString teks(const QWidget* induk, const char* nama) {
    const auto* label = induk->findChild<QLabel*>(QLatin1String(nama));
    return label ? label->text() : QStringLiteral("(tidak ada %1)").arg(QLatin1String(nama));
}

// The program's application object loaded the Indonesian translation of Qt's texts at its start.
TEST(Terjemahan, TheFileDialogsSpeakIndonesian) {
    QFileDialog simpan(nullptr, QString(), QString(), QStringLiteral("PDF (*.pdf)"));
    simpan.setOption(QFileDialog::DontUseNativeDialog);
    simpan.setAcceptMode(QFileDialog::AcceptSave);
    const auto* tombol = simpan.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(tombol, nullptr);
    EXPECT_EQ(tombol->button(QDialogButtonBox::Save)->text(), QStringLiteral("&Simpan"));
    EXPECT_EQ(tombol->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Batal"));
    EXPECT_EQ(teks(&simpan, "lookInLabel"), QStringLiteral("Lihat di:"));
    EXPECT_EQ(teks(&simpan, "fileNameLabel"), QStringLiteral("&Nama file:"));
    EXPECT_EQ(teks(&simpan, "fileTypeLabel"), QStringLiteral("Jenis file:"));

    QFileDialog buka(nullptr, QString(), QString(), QStringLiteral("*.dssp"));
    buka.setOption(QFileDialog::DontUseNativeDialog);
    EXPECT_EQ(buka.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Open)->text(),
              QStringLiteral("&Buka"));
}

TEST(Terjemahan, ThePrintAndPreviewDialogsSpeakIndonesian) {
    QPrinter printer;
    QPrintDialog cetak(&printer);
    QStringList tombol;
    for (const QPushButton* b : cetak.findChildren<QPushButton*>())
        tombol << b->text();
#ifdef _WIN32
    // Windows' own print dialog, which every program shows in the language of Windows: Qt only starts it.
    EXPECT_TRUE(tombol.isEmpty()) << tombol.join(QLatin1Char('|')).toStdString();
#else
    EXPECT_EQ(cetak.windowTitle(), QStringLiteral("Cetak"));
    EXPECT_TRUE(tombol.contains(QStringLiteral("&Cetak"))) << tombol.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(tombol.contains(QStringLiteral("Batal"))) << tombol.join(QLatin1Char('|')).toStdString();
#endif

    QPrintPreviewDialog pratinjau(&printer);
    EXPECT_EQ(pratinjau.windowTitle(), QStringLiteral("Pratinjau Cetak"));
}

TEST(Terjemahan, TheEditBoxMenuAndTheMessageBoxSpeakIndonesian) {
    QLineEdit edit;
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList item;
    for (const QAction* a : menu->actions())
        item << a->text().section(QLatin1Char('\t'), 0, 0);
    for (const char* harap : {"&Urungkan", "Po&tong", "&Salin", "T&empel", "Hapus", "Pilih Semua"})
        EXPECT_TRUE(item.contains(QLatin1String(harap)))
            << harap << " in " << item.join(QLatin1Char('|')).toStdString();

    QMessageBox tanya(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(tanya.button(QMessageBox::Yes)->text(), QStringLiteral("&Ya"));
    EXPECT_EQ(tanya.button(QMessageBox::No)->text(), QStringLiteral("&Tidak"));
}

} // namespace
