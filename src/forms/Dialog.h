#pragma once

#include <QString>

#include <functional>

class QPrinter;
class QUrl;
class QWidget;

/// What a message box tells: work done, or a warning (a refusal, a check that failed, an error).
enum class JenisPesan { Informasi, Peringatan };

/// The answer of a save dialog: the name given and the file type chosen with it.
struct PilihanSimpan {
    QString nama;   // empty when cancelled
    QString filter; // the chosen entry of the filter list, e.g. "CSV (*.csv)"
};

/// Every message box, file dialog, print dialog and preview of the program goes through this seam, so
/// tests script the answers and read what was shown.
class Dialog {
public:
    virtual ~Dialog() = default;

    /// A message box with one text and an OK button; its icon says which kind of message it is.
    virtual void message(const QString& text, JenisPesan jenis) = 0;
    /// A message box with one question and the buttons "Ya" and "Tidak"; true for "Ya".
    virtual bool question(const QString& text) = 0;
    /// An open-file dialog titled judul (Qt's own title when empty); an empty result means cancelled.
    virtual QString openFileName(const QString& filter, const QString& judul = QString()) = 0;
    /// A folder dialog titled judul, starting in awal; an empty result means cancelled.
    virtual QString folderName(const QString& judul, const QString& awal) = 0;
    /// A save-file dialog titled judul (it does not ask before overwriting) for the filter list filter (entries
    /// separated by ";;"), proposing the file usulan unless empty.
    virtual PilihanSimpan saveFileName(const QString& judul, const QString& filter, const QString& usulan) = 0;
    /// The print dialog for printer; false when cancelled.
    virtual bool printDialog(QPrinter& printer) = 0;
    /// A print preview of printer's pages, drawn by paint each time the preview needs them.
    virtual void printPreview(QPrinter& printer, const std::function<void(QPrinter*)>& paint) = 0;
    /// Called after each print job sent to printer has ended, with the printer as set up for that job.
    virtual void printed(const QPrinter& printer) = 0;
    /// Hands a web address to the system's browser.
    virtual void openUrl(const QUrl& url) = 0;
};

/// The name a save dialog gave, with the extension of the chosen file type added unless it already ends in
/// the extension of one of the types offered ("laporan" and "CSV (*.csv)" give "laporan.csv").
QString namaDenganAkhiran(const PilihanSimpan& pilihan, const QString& daftarFilter);

/// The real dialogs: Qt's own, so that they speak the program's language on every desktop.
class QtDialog : public Dialog {
public:
    /// judul: the title of the message boxes, the application's title.
    explicit QtDialog(QString judul);

    void message(const QString& text, JenisPesan jenis) override;
    bool question(const QString& text) override;
    QString openFileName(const QString& filter, const QString& judul = QString()) override;
    QString folderName(const QString& judul, const QString& awal) override;
    PilihanSimpan saveFileName(const QString& judul, const QString& filter, const QString& usulan) override;
    bool printDialog(QPrinter& printer) override;
    void printPreview(QPrinter& printer, const std::function<void(QPrinter*)>& paint) override;
    void printed(const QPrinter&) override {}
    void openUrl(const QUrl& url) override;

private:
    QString m_judul;
};
