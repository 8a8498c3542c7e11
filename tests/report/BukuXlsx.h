#pragma once

// Reads back the first worksheet of a workbook through `unzip -p`: enough of the XML to check the cells, their
// types and styles, the column widths and the sheet name.

#include <cstdio>
#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace setoran::test {

inline bool AdaUnzip() {
    return std::system("command -v unzip >/dev/null 2>&1") == 0;
}

inline std::string BagianZip(const std::string& zip, const std::string& anggota) {
    const std::string perintah = "unzip -p '" + zip + "' '" + anggota + "' 2>/dev/null";
    std::string isi;
    if (FILE* p = ::popen(perintah.c_str(), "r")) {
        char buf[4096];
        std::size_t n = 0;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
            isi.append(buf, n);
        ::pclose(p);
    }
    return isi;
}

inline std::string UraiXml(const std::string& s) {
    std::string hasil;
    for (std::size_t i = 0; i < s.size(); ++i) {
        static const std::pair<const char*, char> entitas[] = {
            {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
        bool cocok = false;
        for (const auto& [nama, huruf] : entitas) {
            if (s.compare(i, std::char_traits<char>::length(nama), nama) == 0) {
                hasil += huruf;
                i += std::char_traits<char>::length(nama) - 1;
                cocok = true;
                break;
            }
        }
        if (!cocok)
            hasil += s[i];
    }
    return hasil;
}

struct SelXlsx {
    bool teks = false;  // a text cell (shared or inline string); otherwise a number cell
    std::string nilai;  // the text, or the number as written
    bool tebal = false; // its font is bold
    bool lipat = false; // its text wraps at line breaks
    std::string format; // its number format: "General", or the format code such as "#,##0"
};

struct BukuXlsx {
    std::string namaLembar;
    std::map<std::string, SelXlsx> sel; // by reference, "A1"
    std::map<int, double> lebar;        // column (1-based) to width
    int bekuBaris = 0;                  // rows frozen at the top
};

inline BukuXlsx BacaXlsx(const std::string& zip) {
    BukuXlsx buku;
    const std::string workbook = BagianZip(zip, "xl/workbook.xml");
    std::smatch m;
    if (std::regex_search(workbook, m, std::regex("<sheet name=\"([^\"]*)\"")))
        buku.namaLembar = UraiXml(m[1]);

    std::vector<std::string> teks;
    const std::string shared = BagianZip(zip, "xl/sharedStrings.xml");
    const std::regex si("<si><t(?: xml:space=\"preserve\")?>([^<]*)</t></si>");
    for (auto it = std::sregex_iterator(shared.begin(), shared.end(), si); it != std::sregex_iterator(); ++it)
        teks.push_back(UraiXml((*it)[1]));

    const std::string styles = BagianZip(zip, "xl/styles.xml");
    std::vector<bool> fontTebal;
    const std::regex font("<font>(.*?)</font>");
    for (auto it = std::sregex_iterator(styles.begin(), styles.end(), font); it != std::sregex_iterator(); ++it)
        fontTebal.push_back((*it)[1].str().find("<b/>") != std::string::npos);
    std::map<int, std::string> kodeFormat = {{0, "General"}, {1, "0"}, {3, "#,##0"}};
    const std::regex polaFormat("<numFmt numFmtId=\"(\\d+)\" formatCode=\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(styles.begin(), styles.end(), polaFormat); it != std::sregex_iterator(); ++it)
        kodeFormat[std::stoi((*it)[1])] = UraiXml((*it)[2]);
    struct Xf {
        int numFmt;
        int font;
        bool lipat;
    };
    std::vector<Xf> xf;
    const auto awalXfs = styles.find("<cellXfs");
    const std::string xfs = styles.substr(awalXfs, styles.find("</cellXfs>") - awalXfs);
    const std::regex xfPola("<xf numFmtId=\"(\\d+)\" fontId=\"(\\d+)\"[^>]*?(/>|>(.*?)</xf>)");
    for (auto it = std::sregex_iterator(xfs.begin(), xfs.end(), xfPola); it != std::sregex_iterator(); ++it)
        xf.push_back(
            {std::stoi((*it)[1]), std::stoi((*it)[2]), (*it)[4].str().find("wrapText=\"1\"") != std::string::npos});

    const std::string lembar = BagianZip(zip, "xl/worksheets/sheet1.xml");
    const std::regex c("<c r=\"([A-Z]+[0-9]+)\"(?: s=\"(\\d+)\")?(?: t=\"(\\w+)\")?>"
                       "(?:<v>([^<]*)</v>|<is><t(?: xml:space=\"preserve\")?>([^<]*)</t></is>)?</c>");
    for (auto it = std::sregex_iterator(lembar.begin(), lembar.end(), c); it != std::sregex_iterator(); ++it) {
        SelXlsx s;
        s.teks = (*it)[3] == "s" || (*it)[3] == "inlineStr";
        if ((*it)[3] == "s")
            s.nilai = teks.at(std::stoul((*it)[4]));
        else if ((*it)[3] == "inlineStr")
            s.nilai = UraiXml((*it)[5]);
        else
            s.nilai = (*it)[4].str();
        const std::size_t gaya = (*it)[2].matched ? std::stoul((*it)[2]) : 0;
        if (gaya < xf.size()) {
            s.format = kodeFormat.at(xf[gaya].numFmt);
            s.lipat = xf[gaya].lipat;
            s.tebal = fontTebal.at(static_cast<std::size_t>(xf[gaya].font));
        }
        buku.sel[(*it)[1]] = s;
    }
    const std::regex col("<col min=\"(\\d+)\" max=\"(\\d+)\" width=\"([0-9.]+)\"");
    for (auto it = std::sregex_iterator(lembar.begin(), lembar.end(), col); it != std::sregex_iterator(); ++it)
        for (int k = std::stoi((*it)[1]); k <= std::stoi((*it)[2]); ++k)
            buku.lebar[k] = std::stod((*it)[3]);
    if (std::regex_search(lembar, m, std::regex("<pane ySplit=\"(\\d+)\"")))
        buku.bekuBaris = std::stoi(m[1]);
    return buku;
}

} // namespace setoran::test
