#include "Dialog.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>

namespace {

// The window a box belongs to, so that it opens over the program's top window. Right after a window was
// shown the window system may not have activated it yet: then the top window the user can use.
QWidget* parentWindow() {
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    if (QWidget* w = QApplication::activeWindow())
        return w;
    QWidget* utama = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || !w->isEnabled())
            continue;
        if (w->windowType() == Qt::Dialog)
            return w;
        if (w->windowType() == Qt::Window)
            utama = w;
    }
    return utama;
}

// The extensions a filter entry offers: "CSV (*.csv)" gives "csv".
QStringList akhiran(const QString& filter) {
    static const QRegularExpression pola(QStringLiteral("\\*\\.(\\w+)"));
    QStringList hasil;
    for (auto it = pola.globalMatch(filter); it.hasNext();)
        hasil << it.next().captured(1);
    return hasil;
}

constexpr QFileDialog::Options PilihanDialog = QFileDialog::DontUseNativeDialog;

} // namespace

QString namaDenganAkhiran(const PilihanSimpan& pilihan, const QString& daftarFilter) {
    const QString akhiranNama = QFileInfo(pilihan.nama).suffix();
    if (akhiran(daftarFilter).contains(akhiranNama, Qt::CaseInsensitive))
        return pilihan.nama;
    const QStringList dipilih = akhiran(pilihan.filter.isEmpty() ? daftarFilter : pilihan.filter);
    return dipilih.isEmpty() ? pilihan.nama : pilihan.nama + QLatin1Char('.') + dipilih.first();
}

QtDialog::QtDialog(QString judul) : m_judul(std::move(judul)) {}

void QtDialog::message(const QString& text, JenisPesan jenis) {
    QMessageBox box(jenis == JenisPesan::Informasi ? QMessageBox::Information : QMessageBox::Warning, m_judul, text,
                    QMessageBox::Ok, parentWindow());
    box.exec();
}

bool QtDialog::question(const QString& text) {
    QMessageBox box(QMessageBox::Question, m_judul, text, QMessageBox::NoButton, parentWindow());
    QPushButton* ya = box.addButton(QStringLiteral("Ya"), QMessageBox::YesRole);
    QPushButton* tidak = box.addButton(QStringLiteral("Tidak"), QMessageBox::NoRole);
    // Enter or Space on an untouched box must not say yes to something that changes the file.
    box.setDefaultButton(tidak);
    box.setEscapeButton(tidak);
    box.exec();
    return box.clickedButton() == ya;
}

void QtDialog::openUrl(const QUrl& url) {
    QDesktopServices::openUrl(url);
}

QString QtDialog::openFileName(const QString& filter, const QString& judul) {
    return QFileDialog::getOpenFileName(parentWindow(), judul, QString(), filter, nullptr, PilihanDialog);
}

QString QtDialog::folderName(const QString& judul, const QString& awal) {
    return QFileDialog::getExistingDirectory(parentWindow(), judul, awal, PilihanDialog | QFileDialog::ShowDirsOnly);
}

PilihanSimpan QtDialog::saveFileName(const QString& judul, const QString& filter, const QString& usulan) {
    PilihanSimpan pilihan;
    pilihan.nama = QFileDialog::getSaveFileName(parentWindow(), judul, usulan, filter, &pilihan.filter,
                                                PilihanDialog | QFileDialog::DontConfirmOverwrite);
    return pilihan;
}

bool QtDialog::printDialog(QPrinter& printer) {
    QPrintDialog dialog(&printer, parentWindow());
    return dialog.exec() == QDialog::Accepted;
}

void QtDialog::printPreview(QPrinter& printer, const std::function<void(QPrinter*)>& paint) {
    QPrintPreviewDialog dialog(&printer, parentWindow());
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&paint](QPrinter* p) { paint(p); });
    dialog.exec();
}
