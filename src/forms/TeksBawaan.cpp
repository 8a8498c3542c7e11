#include "TeksBawaan.h"

#include <QSettings>
#include <QUrl>

TeksBawaan TeksBawaan::dariPengaturan() {
    TeksBawaan t;
    QSettings settings;
    t.alamatWeb = settings.value(QStringLiteral("alamatWeb"), t.alamatWeb).toString();
    return t;
}

QString TeksBawaan::periksa() const {
    if (judul.isEmpty() || keteranganJendela.isEmpty() || alamatWeb.isEmpty())
        return QStringLiteral("Teks bawaan program rusak.");
    const QUrl url(alamatWeb, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        return QStringLiteral("Alamat web tidak sah: %1").arg(alamatWeb);
    return {};
}

QString TeksBawaan::alamatPendek() const {
    const qsizetype skema = alamatWeb.indexOf(QLatin1String("://"));
    return alamatWeb.mid(skema < 0 ? 7 : skema + 3, 24);
}
