#include "Galat.h"

#include "store/SebabSistem.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

QString pesanGalat(const char* pesan) {
    QString hasil = QString::fromUtf8(pesan);
    // The causes a data, code, history, PDF or export file can fail with, in the store's Indonesian words.
    std::vector<int> kodeDikenal{ENOENT, EACCES, EPERM,        ENOSPC, EROFS,  EISDIR, ENOTDIR, EEXIST,
                                 EBUSY,  EIO,    ENAMETOOLONG, EMFILE, ENFILE, EFBIG,  ELOOP};
#ifdef EDQUOT // not on Windows
    kodeDikenal.push_back(EDQUOT);
#endif
    for (const int kode : kodeDikenal) {
        const QString indonesia = QString::fromStdString(setoran::sebabSistem(kode));
        // As the C library and the C++ library word them, in whatever language they use.
        for (const std::string& sistem : {std::string(std::strerror(kode)), std::generic_category().message(kode)})
            hasil.replace(QString::fromLocal8Bit(sistem.c_str()), indonesia);
    }
    return hasil;
}
