// CSharedFile: what is written comes back from the detached block, whose size is the data's; a
// block taken without growing stays the caller's and refuses to grow.
#include "platform/afx/archive/archive.h"
#include "platform/afx/core/exception.h"
#include "platform/afx/ole/shared_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(SharedFile, AnArchiveWrittenIntoItReadsBackFromTheDetachedBlock) {
    HGLOBAL block;
    {
        CSharedFile file(GMEM_MOVEABLE, 16);
        CArchive ar(&file, CArchive::store);
        ar << static_cast<DWORD>(0x12345678) << CString("a string longer than the grow step");
        ar.Close();
        ULONGLONG length = file.GetLength();
        block = file.Detach();
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(GlobalSize(block), length);
        EXPECT_EQ(file.GetLength(), 0u); // the file no longer holds it
    }
    CSharedFile reader;
    reader.SetHandle(block);
    CArchive ar(&reader, CArchive::load);
    DWORD number = 0;
    CString text;
    ar >> number >> text;
    EXPECT_EQ(number, 0x12345678u);
    EXPECT_STREQ(text, "a string longer than the grow step");
    // The block is the reader's now and goes with it.
}

TEST(SharedFile, ABlockTakenWithoutGrowingStaysTheCallersAndCannotGrow) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
    std::memcpy(GlobalLock(block), "abcd", 4);
    GlobalUnlock(block);
    {
        CSharedFile file;
        file.SetHandle(block, FALSE);
        char bytes[4];
        EXPECT_EQ(file.Read(bytes, 4), 4u);
        EXPECT_EQ(std::string(bytes, 4), "abcd");
        file.SeekToBegin();
        file.Write("xy", 2); // within the block
        EXPECT_THROW(file.Write("123", 3), CMemoryException*);
    }
    auto* p = static_cast<const char*>(GlobalLock(block));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::string(p, 4), "xycd");
    GlobalUnlock(block);
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(SharedFile, AnEmptyFileDetachesNothing) {
    CSharedFile file;
    EXPECT_EQ(file.Detach(), nullptr);
}

} // namespace
