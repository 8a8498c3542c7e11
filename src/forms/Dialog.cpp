#include "Dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {
QWidget* parentWindow() {
    return QApplication::activeWindow();
}
} // namespace

void QtDialog::message(const QString& text) {
    QMessageBox::information(parentWindow(), QApplication::applicationDisplayName(), text);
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
