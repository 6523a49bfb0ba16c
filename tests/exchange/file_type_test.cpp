// The classification of a file by the first bytes of its header: compound files made by our
// writer and by libgsf, plain files of each signature, short and empty files, what is no file.
#include "exchange/file_type.h"
#include "platform/ole/storage.h"
#include "storage/design_file_layout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<uint8_t>;

class ExchangeFileTypeTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("wd_exchange_" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Path(const std::string& name) const { return (m_dir / name).string(); }
    std::string WritePlain(const std::string& name, const Bytes& bytes) const {
        std::ofstream out(Path(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return Path(name);
    }
    // A compound file with one stream of that name and content, made by our writer.
    std::string WriteCompound(const std::string& name, const char* lpszStream, const Bytes& bytes) const {
        IStorage* pRoot = nullptr;
        EXPECT_EQ(StgCreateDocfile(Path(name).c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                   &pRoot),
                  S_OK);
        std::u16string wide(lpszStream, lpszStream + std::strlen(lpszStream));
        IStream* pStream = nullptr;
        EXPECT_EQ(pRoot->CreateStream(wide.c_str(), STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                      &pStream),
                  S_OK);
        ULONG nWritten = 0;
        pStream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &nWritten);
        pStream->Release();
        pRoot->Commit(0);
        pRoot->Release();
        return Path(name);
    }

    fs::path m_dir;
};

// An 80-byte header with the text at the offset, the record area size and header word C set.
Bytes Header(const char* lpszText, int nOffset, uint32_t nArea = 0, int16_t nWordC = 0) {
    Bytes bytes(80, 0);
    std::memcpy(bytes.data() + nOffset, lpszText, std::strlen(lpszText));
    for (int i = 0; i < 4; ++i)
        bytes[32 + i] = static_cast<uint8_t>(nArea >> (8 * i));
    bytes[76] = static_cast<uint8_t>(nWordC);
    bytes[77] = static_cast<uint8_t>(static_cast<uint16_t>(nWordC) >> 8);
    return bytes;
}

TEST_F(ExchangeFileTypeTest, HeadersOfEachType) {
    struct Case {
        const char* name;
        Bytes header;
        ExchangeFileType nType;
    };
    Bytes both = Header(PackedFileSignature, 0);
    std::memcpy(both.data() + 8, RecordFileSignature, std::strlen(RecordFileSignature));
    Bytes recordOverDesign = Header(RecordFileSignature, 8, 5, 1);
    std::memcpy(recordOverDesign.data(), wd_design_file::kSignature, 8);
    const Case cases[] = {
        {"packed", Header(PackedFileSignature, 0), 0},
        {"record, both fields set", Header(RecordFileSignature, 8, 100, 1), 1},
        {"record, area size 0", Header(RecordFileSignature, 8, 0, 1), 4},
        {"record, word C 0", Header(RecordFileSignature, 8, 100, 0), 4},
        {"record, negative word C", Header(RecordFileSignature, 8, 1, -1), 1},
        {"16-bit library", Header(Library16Signature, 0), 6},
        {"library archive", Header(ArchiveFileSignature, 8), 7},
        {"design", Header(wd_design_file::kSignature, 0), 8},
        {"second format", Header(wd_design_file::kAltSignature, 0), 2},
        {"packed before record", both, 0},
        {"record behind a design prefix", recordOverDesign, 1},
        {"nothing known", Header("hello", 0), 9},
        {"design signature off by one byte", Header(wd_design_file::kSignature, 1), 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClassifyExchangeHeader(c.header.data(), static_cast<int>(c.header.size())), c.nType);
        EXPECT_EQ(OpenCompoundStream(WritePlain("plain.bin", c.header).c_str()), c.nType);
    }
}

TEST_F(ExchangeFileTypeTest, ShortHeadersMatchOnlyWhatWasRead) {
    const Bytes design = Header(wd_design_file::kSignature, 0);
    const int nSignature = static_cast<int>(std::strlen(wd_design_file::kSignature));
    EXPECT_EQ(ClassifyExchangeHeader(design.data(), nSignature), kExchangeDesignFile);
    EXPECT_EQ(ClassifyExchangeHeader(design.data(), nSignature - 1), kExchangeNotRecognised);
    // A record header cut before its fields: the signature is there, the fields are not.
    const Bytes record = Header(RecordFileSignature, 8, 100, 1);
    EXPECT_EQ(ClassifyExchangeHeader(record.data(), 40), kExchangeRecordFileRefused);
    // Word C is the last field read: 78 bytes hold it, 77 do not.
    EXPECT_EQ(ClassifyExchangeHeader(record.data(), 78), kExchangeRecordFile);
    EXPECT_EQ(ClassifyExchangeHeader(record.data(), 77), kExchangeRecordFileRefused);
    EXPECT_EQ(OpenCompoundStream(WritePlain("short.bin", Bytes(record.begin(), record.begin() + 40)).c_str()),
              kExchangeRecordFileRefused);
    EXPECT_EQ(OpenCompoundStream(WritePlain("empty.bin", {}).c_str()), kExchangeNotRecognised);
}

TEST_F(ExchangeFileTypeTest, CompoundFilesAreReadFromTheirHeaderStream) {
    const Bytes design = Header(wd_design_file::kSignature, 0);
    EXPECT_EQ(OpenCompoundStream(WriteCompound("ours.wdd", ExchangeHeaderStream, design).c_str()),
              kExchangeDesignFile);
    // The second format keeps its header in a stream of its own name.
    const Bytes alt = Header(wd_design_file::kAltSignature, 0);
    EXPECT_EQ(OpenCompoundStream(WriteCompound("alt.wdh", wd_design_file::kAltHeaderStream, alt).c_str()),
              kExchangeAltFormat);
    // The signature in another stream does not count, and the file stays closed afterwards.
    const std::string other = WriteCompound("other.wdd", "Other", design);
    EXPECT_EQ(OpenCompoundStream(other.c_str()), kExchangeNotRecognised);
    IStorage* pRoot = nullptr;
    ASSERT_EQ(
        StgOpenStorage(other.c_str(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0, &pRoot),
        S_OK);
    pRoot->Release();

    // Made by libgsf from a folder holding the header stream.
    fs::create_directories(m_dir / "tree");
    WritePlain("tree/Header", design);
    const std::string gsf = Path("gsf.wdd");
    const std::string command = "gsf createole '" + gsf + "' '" + Path("tree/Header") + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(OpenCompoundStream(gsf.c_str()), kExchangeDesignFile);
}

TEST_F(ExchangeFileTypeTest, WhatCannotBeOpened) {
    EXPECT_EQ(OpenCompoundStream(Path("missing.wdd").c_str()), kExchangeCannotOpen);
    EXPECT_EQ(OpenCompoundStream(m_dir.string().c_str()), kExchangeCannotOpen);
    EXPECT_EQ(OpenCompoundStream(""), kExchangeCannotOpen);
}

TEST_F(ExchangeFileTypeTest, ACompoundMagicOverADamagedHeaderIsReadAsAPlainFile) {
    // The compound file's magic, then a record head: no compound open takes the header, so the
    // file is read from its first byte, where the record signature stands at its offset.
    Bytes bytes = Header(RecordFileSignature, 8, 100, 1);
    const uint8_t magic[8] = {0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1};
    std::memcpy(bytes.data(), magic, sizeof magic);
    bytes.resize(512, 0);
    const std::string path = WritePlain("damaged.wdd", bytes);
    ASSERT_EQ(StgIsStorageFile(path.c_str()), S_OK);
    EXPECT_EQ(OpenCompoundStream(path.c_str()), kExchangeRecordFile);
    // Nothing was left open: the exclusive open fails on the header, not on a share lock.
    IStorage* pRoot = nullptr;
    const HRESULT hr =
        StgOpenStorage(path.c_str(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0, &pRoot);
    EXPECT_NE(hr, S_OK);
    EXPECT_NE(hr, STG_E_SHAREVIOLATION);
    EXPECT_NE(hr, STG_E_LOCKVIOLATION);
}

TEST_F(ExchangeFileTypeTest, ATruncatedCompoundFileIsNotRecognised) {
    const std::string path =
        WriteCompound("cut.wdd", ExchangeHeaderStream, Header(wd_design_file::kSignature, 0));
    fs::resize_file(path, 700);
    const ExchangeFileType nType = OpenCompoundStream(path.c_str());
    EXPECT_EQ(nType, kExchangeNotRecognised);
}

} // namespace
