#pragma once

// Writes workbooks of a test's own making, part by part, so the reader meets what other programs write.

#include <zip.h>

#include <cstddef>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

namespace setoran::test {

/// A part given as a function that writes its bytes piece by piece (for parts too large to hold).
using TulisBagian = std::function<void(const std::function<void(const std::string&)>& tulis)>;

inline void TulisZip(const std::string& jalur, const std::map<std::string, TulisBagian>& bagian) {
    zipFile zip = zipOpen64(jalur.c_str(), APPEND_STATUS_CREATE);
    if (!zip)
        throw std::runtime_error("zip tidak dapat dibuat: " + jalur);
    for (const auto& [nama, tulis] : bagian) {
        zip_fileinfo info{};
        if (zipOpenNewFileInZip64(zip, nama.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 1, 1) !=
            ZIP_OK)
            throw std::runtime_error("bagian tidak dapat dibuat: " + nama);
        tulis([zip](const std::string& s) {
            if (zipWriteInFileInZip(zip, s.data(), static_cast<unsigned>(s.size())) != ZIP_OK)
                throw std::runtime_error("bagian tidak dapat ditulis");
        });
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
}

inline TulisBagian Isi(std::string teks) {
    return [teks = std::move(teks)](const std::function<void(const std::string&)>& tulis) { tulis(teks); };
}

/// A workbook of one sheet: the sheet's sheetData content, the shared texts' si elements (no part when empty),
/// and the workbook's attributes of workbookPr.
inline void TulisBuku(const std::string& jalur, const std::string& baris, const std::string& teksBersama = "",
                      const std::string& workbookPr = "") {
    const std::string ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    const std::string nsR = "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    std::map<std::string, TulisBagian> bagian = {
        {"xl/workbook.xml",
         Isi("<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook " + ns + " " + nsR + "><workbookPr " + workbookPr +
             "/><sheets><sheet name=\"Data\" sheetId=\"1\" " + "r:id=\"rId7\"/></sheets></workbook>")},
        {"xl/_rels/workbook.xml.rels",
         Isi("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
             "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
             "<Relationship Id=\"rId1\" Type=\"" +
             rel + "worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId7\" Type=\"" + rel +
             "worksheet\" Target=\"/xl/worksheets/lembar.xml\"/><Relationship Id=\"rId3\" Type=\"" + rel +
             "sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>")},
        // Not the first sheet: the workbook names lembar.xml first.
        {"xl/worksheets/sheet1.xml", Isi("<worksheet " + ns +
                                         "><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\">"
                                         "<is><t>Lain</t></is></c></row></sheetData></worksheet>")},
        {"xl/worksheets/lembar.xml", Isi("<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet " + ns + "><sheetData>" +
                                         baris + "</sheetData></worksheet>")}};
    if (!teksBersama.empty())
        bagian["xl/sharedStrings.xml"] = Isi("<sst " + ns + ">" + teksBersama + "</sst>");
    TulisZip(jalur, bagian);
}

} // namespace setoran::test
