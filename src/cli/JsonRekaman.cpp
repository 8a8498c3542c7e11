#include "JsonRekaman.h"

namespace setoran::cli {

Json JsonWajibPajak(const TDataSSP& wp) {
    Json j;
    for (const LetakMedan& m : TataLetakSSP)
        if (m.teks && m.milikJenis(TipeWP))
            j[m.nama] = wp.*m.teks;
    return j;
}

} // namespace setoran::cli
