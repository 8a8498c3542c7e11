#pragma once

#include "Dialog.h"
#include "TeksBawaan.h"
#include "store/DataFile.h"

#include <QDateTime>
#include <QDir>
#include <QString>

#include <cstdint>
#include <functional>

class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TForm7;
class TForm8;
class TForm9;
class TForm11;

/// What the windows share for the whole run: the open data file and its names, the working folder, the
/// built-in texts, the print line thickness, the dialog seam, the clock, and the ten windows.
struct Bersama {
    Dialog* dialog = nullptr;
    /// Working folder: holds "sejarah.dsj", "Setor.kset", the stamp pictures and relative data file names.
    QString folder = QDir::currentPath();
    TeksBawaan teks;
    /// Today and now; tests set it.
    std::function<QDateTime()> sekarang = [] { return QDateTime::currentDateTime(); };

    /// The data file in use; its path is the current data file name resolved against folder.
    setoran::DataFile data;
    /// The data file name last chosen by the user (shown in the caption, stored in the history).
    QString namaTerpilih;
    /// The name the data file is bound to.
    QString namaSekarang;
    /// Print line thickness in printer dots (0 = thinnest pen).
    std::uint8_t tebalGaris = 0;

    TForm1* form1 = nullptr;
    TForm2* form2 = nullptr;
    TForm3* form3 = nullptr;
    TForm4* form4 = nullptr;
    TForm5* form5 = nullptr;
    TForm6* form6 = nullptr;
    TForm7* form7 = nullptr;
    TForm8* form8 = nullptr;
    TForm9* form9 = nullptr;
    TForm11* form11 = nullptr;

    /// A file name as the program uses it: relative names are relative to folder.
    QString jalur(const QString& name) const { return QDir(folder).absoluteFilePath(name); }
    std::string jalurLokal(const QString& name) const { return QDir::toNativeSeparators(jalur(name)).toStdString(); }
    QString jalurKode() const { return jalur(QStringLiteral("Setor.kset")); }
    /// Now as the history file stores it.
    double waktuSekarang() const;
};
