#include "Program.h"

#include "Aplikasi.h"
#include "Galat.h"
#include "Perabot.h"
#include "Perintah.h"
#include "Pertanyaan.h"
#include "Unit1.h"
#include "Unit11.h"
#include "Unit12.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit6.h"
#include "Unit7.h"
#include "Unit9.h"

#include <QCoreApplication>
#include <QDir>

#include <exception>

namespace {

template <class T> T* buat(std::unique_ptr<T>& jendela, Bersama& b) {
    jendela = std::make_unique<T>(b);
    return jendela.get();
}

void laporkan(Dialog& dialog, const std::exception& e) {
    dialog.message(pesanGalat(e.what()), JenisPesan::Peringatan);
}

} // namespace

Program::Program(Dialog& dialog, const QString& folder, std::function<QDateTime()> sekarang) {
    m_b.dialog = &dialog;
    m_b.folder = folder;
    m_b.kerja = std::make_unique<setoran::RuangKerja>(perabot::keUtf8(QDir::toNativeSeparators(folder)));
    m_b.kerja->muatTempo(perabot::keUtf8(QCoreApplication::applicationDirPath()));
    if (sekarang)
        m_b.sekarang = std::move(sekarang);
    m_b.teks = TeksBawaan::dariPengaturan();
    // Errors escaping a command are reported through the same seam.
    if (auto* aplikasi = dynamic_cast<Aplikasi*>(QCoreApplication::instance()))
        aplikasi->setDialog(&dialog);

    m_b.form1 = buat(m_form1, m_b);
    m_b.form2 = buat(m_form2, m_b);
    m_b.form3 = buat(m_form3, m_b);
    m_form4 =
        std::make_unique<Pertanyaan>(m_b, "Form4", Pertanyaan::Gaya::Konfirmasi, QStringLiteral("File akan ditimpa?"));
    m_b.form4 = m_form4.get();
    m_form5 = std::make_unique<Pertanyaan>(m_b, "Form5", Pertanyaan::Gaya::Konfirmasi,
                                           QStringLiteral("Data SSP akan diedit?"), true);
    m_b.form5 = m_form5.get();
    m_b.form6 = buat(m_form6, m_b);
    m_b.form7 = buat(m_form7, m_b);
    m_form8 = std::make_unique<Pertanyaan>(m_b, "Form8", Pertanyaan::Gaya::Hapus, QStringLiteral("akan dihapus ?"));
    m_b.form8 = m_form8.get();
    m_b.form9 = buat(m_form9, m_b);
    m_b.form11 = buat(m_form11, m_b);
    m_b.form12 = buat(m_form12, m_b);
    sambung();
    // Every window follows the file the start puts in use; without one the commands that need it say so.
    m_form1->FormCreate();
}

void Program::sambung() {
    TForm1* f1 = m_form1.get();
    TForm2* f2 = m_form2.get();
    TForm9* f9 = m_form9.get();
    // The sheet and the payment save take the taxpayer as its window's boxes hold it.
    m_b.profilWP = [f2] { return f2->rekamanWP(); };
    // The views follow the working state; a view that fails to follow says why and the change stands.
    m_b.kerja->dengarkan([this, f1, f2](const setoran::Perubahan& p) {
        jalankan(m_b.dialog, [f1, &p] { f1->berubah(p); });
        jalankan(m_b.dialog, [f2, &p] { f2->berubah(p); });
    });
    // The secondary windows say what the user chose; the main window does it.
    QObject::connect(m_form7.get(), &TForm7::kodeDipilih, f1, &TForm1::pilihKode);
    QObject::connect(f9, &TForm9::fileDipilih, f1, [this, f1](const QString& nama) {
        jalankan(m_b.dialog, [f1, &nama] { f1->bukaDariSejarah(nama); });
    });
    // A file chosen in the overview opens as "Buka File" opens it, with its questions.
    QObject::connect(m_form12.get(), &TForm12::fileDipilih, f1, [this, f1](const QString& jalur) {
        jalankan(m_b.dialog, [this, f1, &jalur] {
            if (!m_b.kerja->samaDenganFile(perabot::keUtf8(jalur)) && f1->bukaData(jalur, false))
                f1->simpanhis();
        });
    });
    // A failed command leaves the history window open for another choice.
    QObject::connect(f9, &TForm9::bukaDiminta, f1, perintah(m_b.dialog, [f1, f9] {
                         if (f1->mnBukaClick())
                             f9->close();
                     }));
    QObject::connect(f9, &TForm9::baruDiminta, f1, perintah(m_b.dialog, [f1, f9] {
                         if (f1->mnsimpan1Click())
                             f9->close();
                     }));
}

void Program::tampilkanDataDitolak() {
    const setoran::DataTempo& tempo = m_b.kerja->tempo();
    if (tempo.ditolak.empty())
        return;
    QString pesan = QStringLiteral("Baris berikut tidak dipakai; jatuh tempo dan bunga dihitung tanpa baris itu:");
    for (const auto& [berkas, tolak] : tempo.ditolak)
        pesan += QStringLiteral("\n%1: baris %2: %3")
                     .arg(QDir::toNativeSeparators(perabot::dariUtf8(berkas)))
                     .arg(tolak.baris)
                     .arg(perabot::dariUtf8(tolak.sebab));
    m_b.dialog->message(pesan, JenisPesan::Peringatan);
}

Program::~Program() {
    if (auto* aplikasi = dynamic_cast<Aplikasi*>(QCoreApplication::instance()))
        aplikasi->setDialog(nullptr);
}

void Program::bukaBerkas(const QString& berkas) {
    if (m_form1->isMinimized())
        m_form1->showNormal();
    m_form1->raise();
    m_form1->activateWindow();
    jalankan(m_b.dialog, [this, &berkas] {
        // Closed only when shown: a hidden window's close would enable the main window under another window.
        if (m_form1->bukaBerkas(berkas) && m_form9->isVisible())
            m_form9->close();
    });
}

bool Program::mulai(const QString& berkas) {
    const QString salah = m_b.teks.periksa();
    if (!salah.isEmpty()) {
        m_b.dialog->message(salah, JenisPesan::Peringatan);
        return false;
    }
    if (berkas.isEmpty())
        jalankan(m_b.dialog, [this] { m_form1->bukaBawaan(); });
    m_form1->pulihkanTempat();
    m_form1->show();
    tampilkanDataDitolak();
    bool pilihFile = true;
    try {
        m_form1->FormShow();
    } catch (const std::exception& e) {
        // Without the code file the history window is not shown and the main window stays enabled.
        laporkan(*m_b.dialog, e);
        pilihFile = false;
    }
    // Opened once the first showing has made the history it is recorded in. The default file is neither opened
    // nor made for it, unless it cannot be opened.
    if (!berkas.isEmpty()) {
        bool dibuka = false;
        jalankan(m_b.dialog, [this, &berkas, &dibuka] { dibuka = m_form1->bukaBerkas(berkas); });
        if (dibuka)
            pilihFile = false;
        else
            jalankan(m_b.dialog, [this] { m_form1->bukaBawaan(); });
    }
    if (pilihFile)
        m_form9->tampilkanDiAtas();
    return true;
}
