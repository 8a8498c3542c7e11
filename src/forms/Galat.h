#pragma once

#include <QString>

/// An error's message as the windows show it: the system's wording of the common causes of a failed file
/// operation ("No such file or directory") is replaced by Indonesian; the rest stays as the core wrote it.
QString pesanGalat(const char* pesan);
