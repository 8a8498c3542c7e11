#pragma once

#include "Dialog.h"
#include "TeksBawaan.h"
#include "dokumen/RuangKerja.h"
#include "dokumen/Tempo.h"

#include <QDateTime>
#include <QDir>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QWidget;
class TForm1;
class TForm2;
class TForm3;
class Pertanyaan;
class TForm6;
class TForm7;
class TForm9;
class TForm11;

/// What the windows share for the whole run: the working state (the data file in use, the history, the code
/// file), the working folder, the built-in texts, the print line thickness, the dialog seam, the clock, the
/// taxpayer as its window holds it, and the ten windows, for the window that shows another.
struct Bersama {
    Dialog* dialog = nullptr;
    /// Working folder: holds "sejarah.dsj", "Setor.kset", the stamp pictures and relative data file names.
    QString folder = QDir::currentPath();
    TeksBawaan teks;
    /// Today and now; tests set it.
    std::function<QDateTime()> sekarang = [] { return QDateTime::currentDateTime(); };

    /// The data file in use, the history and the code file; made in folder by Program.
    std::unique_ptr<setoran::RuangKerja> kerja;
    /// The taxpayer as the taxpayer window's boxes hold it, saved or not: the sheet prints it and the payment
    /// save checks its NPWP.
    std::function<setoran::TDataSSP()> profilWP = [] { return setoran::TDataSSP{}; };
    /// The payment book's data (holidays, interest rates, codes), read once at the start by Program.
    setoran::DataTempo tempo;
    /// Print line thickness in printer dots (0 = thinnest pen).
    std::uint8_t tebalGaris = 0;

    TForm1* form1 = nullptr;
    TForm2* form2 = nullptr;
    TForm3* form3 = nullptr;
    Pertanyaan* form4 = nullptr; // "File akan ditimpa?"
    Pertanyaan* form5 = nullptr; // "Data SSP akan diedit?"
    TForm6* form6 = nullptr;
    TForm7* form7 = nullptr;
    Pertanyaan* form8 = nullptr; // the delete question
    TForm9* form9 = nullptr;
    TForm11* form11 = nullptr;

    /// The main window, which the secondary windows take over from.
    QWidget* jendelaUtama() const;
    /// The data file in use; throws setoran::Error when there is none.
    setoran::Dokumen& dokumen() const { return kerja->dokumen(); }
    /// The name the data file in use was chosen by, empty when none.
    QString namaFile() const;

    /// A file name as the program uses it: relative names are relative to folder.
    QString jalur(const QString& name) const { return QDir(folder).absoluteFilePath(name); }
    std::string jalurLokal(const QString& name) const { return QDir::toNativeSeparators(jalur(name)).toStdString(); }
    /// Now as the history file stores it.
    double waktuSekarang() const;
};
