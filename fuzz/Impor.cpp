// A table file of any bytes read for import, three ways: as CSV, as a workbook, and as the worksheet of a workbook
// whose other parts are sound, so the XML of cells and rows is reached without a valid zip.
#include "Sementara.h"

#include "report/Impor.h"

#include <zip.h>

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace setoran;

namespace {

void tulisBagian(zipFile zip, const char* nama, const void* isi, std::size_t ukuran) {
    zip_fileinfo info{};
    if (zipOpenNewFileInZip(zip, nama, &info, nullptr, 0, nullptr, 0, nullptr, 0, 0) != ZIP_OK ||
        zipWriteInFileInZip(zip, isi, static_cast<unsigned>(ukuran)) != ZIP_OK || zipCloseFileInZip(zip) != ZIP_OK)
        std::abort();
}

void tulisBagian(zipFile zip, const char* nama, const std::string& isi) {
    tulisBagian(zip, nama, isi.data(), isi.size());
}

std::string bukuDenganLembar(const fuzz::FolderSementara& folder, const std::uint8_t* data, std::size_t size) {
    const std::string jalur = folder.file("lembar.xlsx");
    zipFile zip = zipOpen(jalur.c_str(), APPEND_STATUS_CREATE);
    if (!zip)
        std::abort();
    tulisBagian(zip, "xl/workbook.xml",
                "<workbook xmlns:r=\"r\"><workbookPr date1904=\"1\"/><sheets><sheet r:id=\"rId1\"/></sheets>"
                "</workbook>");
    tulisBagian(zip, "xl/_rels/workbook.xml.rels",
                "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
                "<Relationship Id=\"rId2\" Type=\"t/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>");
    tulisBagian(zip, "xl/sharedStrings.xml",
                "<sst><si><t>No</t></si><si><t>Tanggal Bayar</t></si><si><t>Nilai</t></si><si><t>Jan</t></si>"
                "<si><r><t>Ura</t></r><r><t>ian</t></r></si><si><t>NTPN</t></si><si><t>_x0041_</t></si></sst>");
    tulisBagian(zip, "xl/worksheets/sheet1.xml", data, size);
    if (zipClose(zip, nullptr) != ZIP_OK)
        std::abort();
    return jalur;
}

void baca(const std::string& jalur) {
    try {
        BacaImpor(jalur);
    } catch (const Error&) {
        // The program's own message to the user; only a crash or a sanitizer report is a fault here.
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::FolderSementara folder;
    baca(folder.tulis("masuk.csv", data, size));
    baca(folder.tulis("masuk.xlsx", data, size));
    baca(bukuDenganLembar(folder, data, size));
    return 0;
}
