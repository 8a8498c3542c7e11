#include "Dialog.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QUrl>

namespace {
QWidget* parentWindow() {
    return QApplication::activeWindow();
}
} // namespace

void QtDialog::message(const QString& text) {
    QMessageBox::information(parentWindow(), QApplication::applicationDisplayName(), text);
}

bool QtDialog::question(const QString& text) {
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), text, QMessageBox::NoButton,
                    parentWindow());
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

QString QtDialog::openFileName(const QString& filter) {
    return QFileDialog::getOpenFileName(parentWindow(), QString(), QString(), filter);
}

QString QtDialog::saveFileName(const QString& filter) {
    return QFileDialog::getSaveFileName(parentWindow(), QString(), QString(), filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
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
