#pragma once

#include "Dialog.h"
#include "Galat.h"

#include <QString>

#include <exception>
#include <utility>

/// Runs one command. An error that escapes it ends the command and is shown through the dialog seam; the
/// program goes on. Every connected handler runs through here, so no exception travels through Qt.
template <typename F> void jalankan(Dialog* dialog, F&& f) noexcept {
    try {
        f();
    } catch (const std::exception& e) {
        if (dialog)
            dialog->message(pesanGalat(e.what()), JenisPesan::Peringatan);
    } catch (...) {
        if (dialog)
            dialog->message(QStringLiteral("Terjadi kesalahan yang tidak dikenal."), JenisPesan::Peringatan);
    }
}

/// A slot that runs f as a command; dialog is the program's seam, read when the command runs.
template <typename F> auto perintah(Dialog* const& dialog, F f) {
    return [&dialog, f = std::move(f)]() mutable { jalankan(dialog, f); };
}
