#pragma once

#include "store/TSejarah.h"

#include <string>
#include <vector>

namespace setoran {

/// The history of used data files, "sejarah.dsj" in the given folder.
class HistoryFile {
public:
    static constexpr const char* FileName = "sejarah.dsj";
    static constexpr std::size_t Keep = 15;

    explicit HistoryFile(std::string folder);
    std::string path() const;

    /// Records a use of name at time now: the first entry with that exact name gets the new time, else an
    /// entry is appended (TambahH). The file must exist.
    void simpanhis(const std::string& name, double now);
    /// Appends an entry for name at time now.
    void TambahH(const std::string& name, double now);
    /// Creates the file when missing; returns the entries of kind 3, latest first, and when there are more
    /// than Keep rewrites the file with the Keep latest. A file that cannot be created or rewritten does not
    /// hide the list: the list comes back and pesanTulis() says why the file stayed as it was.
    std::vector<TSejarah> Tampil1();
    /// Why the last Tampil1() could not create or trim the file, naming the folder and the cause; empty when it
    /// could.
    const std::string& pesanTulis() const { return m_pesanTulis; }

private:
    std::string m_folder;
    std::string m_pesanTulis;
};

} // namespace setoran
