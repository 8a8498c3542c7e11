#include "JsonRekaman.h"

namespace setoran::cli {

Json JsonWajibPajak(const TDataSSP& wp) {
    Json j;
    j["NPWP"] = wp.NPWP;
    j["NamaWP"] = wp.NamaWP;
    j["Alamat1"] = wp.Alamat1;
    j["Alamat2"] = wp.Alamat2;
    j["NOP"] = wp.NOP;
    j["AlamatOP1"] = wp.AlamatOP1;
    j["AlamatOP2"] = wp.AlamatOP2;
    j["Kota"] = wp.Kota;
    j["TTD"] = wp.TTD;
    j["NPWP16"] = wp.NPWP16;
    j["NITKU"] = wp.NITKU;
    return j;
}

} // namespace setoran::cli
