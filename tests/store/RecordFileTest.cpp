#include "store/RecordFile.h"

#include "dasar/Error.h"

#include "FileBytes.h"
#include "FileSizeLimit.h"
#include "ReadOnly.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <functional>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace setoran;
using setoran::test::readBytes;
using setoran::test::TempDir;
using setoran::test::writeBytes;

namespace {

constexpr std::size_t Size = 8;

std::vector<std::uint8_t> record(std::uint8_t fill) {
    return std::vector<std::uint8_t>(Size, fill);
}

std::vector<std::uint8_t> concat(std::initializer_list<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

std::string ioMessage(const std::function<void()>& f) {
    try {
        f();
    } catch (const IoError& e) {
        return e.what();
    }
    return "(no IoError)";
}

TEST(RecordFile, CreateWriteReadSeek) {
    TempDir dir;
    RecordFile f(Size);
    f.assign(dir.file("a.rec"));
    f.create();
    EXPECT_TRUE(f.isOpen());
    EXPECT_EQ(f.count(), 0);

    f.writeAt(0, record(1).data());
    f.writeAt(1, record(2).data());
    f.writeAt(2, record(3).data());
    f.writeAt(1, record(9).data()); // overwrite in place
    EXPECT_EQ(f.count(), 3);
    EXPECT_EQ(readBytes(dir.file("a.rec")), concat({record(1), record(9), record(3)}));

    f.reopen();
    EXPECT_EQ(f.position(), 0);
    std::vector<std::uint8_t> buf(Size);
    f.seek(2);
    f.readNext(buf.data());
    EXPECT_EQ(buf, record(3));
    EXPECT_EQ(f.position(), 3);
    EXPECT_EQ(f.readAll(), concat({record(1), record(9), record(3)}));

    // Creating an existing file empties it.
    f.create();
    EXPECT_EQ(f.count(), 0);
    EXPECT_TRUE(readBytes(dir.file("a.rec")).empty());
}

TEST(RecordFile, TrailingBytesAreIgnoredAndOverwrittenByTheNextAppend) {
    TempDir dir;
    const std::string path = dir.file("t.rec");
    writeBytes(path, concat({record(1), record(2), {7, 7, 7}}));
    RecordFile f(Size);
    f.assign(path);
    f.reopen();
    EXPECT_EQ(f.count(), 2);
    EXPECT_EQ(f.trailingBytes(), 3u);
    EXPECT_EQ(f.readAll(), concat({record(1), record(2)}));

    f.writeAt(2, record(5).data());
    EXPECT_EQ(readBytes(path), concat({record(1), record(2), record(5)}));
    EXPECT_EQ(f.trailingBytes(), 0u);
}

TEST(RecordFile, PositionsOutsideTheFileThrow) {
    TempDir dir;
    RecordFile f(Size);
    f.assign(dir.file("p.rec"));
    f.create();
    f.writeAt(0, record(1).data());
    std::vector<std::uint8_t> buf(Size);
    EXPECT_THROW(f.seek(-1), IoError);
    EXPECT_THROW(f.seek(2), IoError);
    EXPECT_THROW(f.writeAt(2, record(2).data()), IoError);
    EXPECT_THROW(f.writeAt(-1, record(2).data()), IoError);
    f.seek(1);
    EXPECT_THROW(f.readNext(buf.data()), IoError); // nothing past the last record
    EXPECT_EQ(readBytes(dir.file("p.rec")), record(1));
}

TEST(RecordFile, FailuresNameTheFileAndTheStep) {
    TempDir dir;
    RecordFile f(Size);
    const std::string missing = dir.file("missing.rec");
    f.assign(missing);
    EXPECT_EQ(ioMessage([&] { f.reopen(); }), "File tidak dapat dibuka: " + missing + ": file atau folder tidak ada");
    EXPECT_FALSE(f.isOpen());

    const std::string inMissingFolder = dir.file("no/such/folder.rec");
    f.assign(inMissingFolder);
    EXPECT_EQ(ioMessage([&] { f.create(); }),
              "File tidak dapat dibuat: " + inMissingFolder + ": file atau folder tidak ada");

    // A folder, a pipe, a device or a socket is not a record file, even for reading; none is waited on.
    const std::string folder = ": nama itu adalah folder, bukan file";
    const std::string khusus = ": bukan file biasa (folder, pipa, perangkat atau soket)";
    std::vector<std::pair<std::string, std::string>> kasus = {{dir.path().u8string(), folder}};
#ifdef _WIN32
    kasus.emplace_back("NUL", khusus);
#else
    ASSERT_EQ(::mkfifo(dir.file("pipa.dssp").c_str(), 0644), 0);
    kasus.emplace_back(dir.file("pipa.dssp"), khusus);
    kasus.emplace_back("/dev/zero", khusus);
#endif
    for (const auto& [jalur, sebab] : kasus) {
        f.assign(jalur);
        EXPECT_EQ(ioMessage([&] { f.openReadOnly(); }), "File tidak dapat dibuka: " + jalur + sebab);
        EXPECT_EQ(ioMessage([&] { f.reopen(); }), "File tidak dapat dibuka: " + jalur + sebab);
    }

    const std::string path = dir.file("ro.rec");
    writeBytes(path, record(4));
    f.assign(path);
    f.openReadOnly();
    EXPECT_EQ(f.readAll(), record(4));
    const std::string bukanTulis = ": file dibuka hanya untuk dibaca";
    EXPECT_EQ(ioMessage([&] { f.writeAt(0, record(5).data()); }), "File tidak dapat ditulis: " + path + bukanTulis);
    EXPECT_EQ(ioMessage([&] { f.writeAt(1, record(5).data()); }), "File tidak dapat ditulis: " + path + bukanTulis);
    EXPECT_EQ(readBytes(path), record(4));

    f.close();
    EXPECT_THROW(f.count(), IoError);
}

TEST(RecordFile, ReadOnlyFileCannotBeOpenedForWriting) {
    TempDir dir;
    if (!test::readOnlyStopsWrites(dir.path()))
        GTEST_SKIP() << "read-only files do not stop this user";
    const std::string path = dir.file("ro.rec");
    writeBytes(path, record(4));
    test::makeReadOnly(path);
    RecordFile f(Size);
    f.assign(path);
    EXPECT_EQ(ioMessage([&] { f.reopen(); }),
              "File tidak dapat dibuka: " + path + ": tidak ada izin untuk membuka file atau folder ini");
    EXPECT_EQ(readBytes(path), record(4));
}

TEST(RecordFile, FailedAppendLeavesNoHalfRecord) {
#ifdef _WIN32
    GTEST_SKIP() << "no file size limit to fill the disk with";
#else
    TempDir dir;
    const std::string path = dir.file("full.rec");
    const auto before = concat({record(1), record(2), {7, 7, 7}});
    writeBytes(path, before);
    RecordFile f(Size);
    f.assign(path);
    f.reopen();
    {
        // Room for two more bytes: the append overwrites the three trailing bytes, writes two more, fails.
        test::FileSizeLimit limit(before.size() + 2);
        ASSERT_TRUE(limit.ok());
        EXPECT_EQ(ioMessage([&] { f.writeAt(2, record(5).data()); }),
                  "File tidak dapat ditulis: " + path + ": file terlalu besar");
    }
    EXPECT_EQ(readBytes(path), before);
    EXPECT_EQ(f.count(), 2);

    // The next append succeeds once there is room.
    f.writeAt(2, record(5).data());
    EXPECT_EQ(readBytes(path), concat({record(1), record(2), record(5)}));
#endif
}

} // namespace
