#pragma once

#include "print/Lembar.h"

#include <QString>

/// The program's built-in texts, in one place.
struct TeksBawaan {
    /// Application title.
    static constexpr const char* JudulAplikasi = "Pranala SSP 4.6";
    /// Head of the main window's caption and of every print job's title.
    static constexpr const char* Judul = setoran::JudulProgram;
    /// Caption of the report and catalogue windows.
    static constexpr const char* KeteranganJendela = "Pranala SSP - Setoran Pajak";
    /// Default of the maker's web address; the setting "alamatWeb" overrides it.
    static constexpr const char* AlamatWebBawaan = "https://pranala.example.org/";

    QString judul = QString::fromUtf8(Judul);
    QString keteranganJendela = QString::fromUtf8(KeteranganJendela);
    QString alamatWeb = QString::fromUtf8(AlamatWebBawaan);

    /// The built-in texts with the web address taken from the program's settings.
    static TeksBawaan dariPengaturan();
    /// Empty when the texts are sound, else the message that stops the program.
    QString periksa() const;
    /// The part of the web address shown by the link labels: 24 characters after the scheme's "://" (the 8th
    /// character on of an "http://" address).
    QString alamatPendek() const;
};
