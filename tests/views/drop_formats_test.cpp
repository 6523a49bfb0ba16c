// The private clipboard formats of graphic objects and pin records: what a copy writes reads back,
// and blocks from elsewhere (a foreign class, a count the bytes cannot hold, a cut-off block, a
// member named twice) read as nothing at all.
#include "views/tools/drop_formats.h"

#include "graphics/objects/draw_obj.h"
#include "graphics/objects/line.h"
#include "graphics/objects/rect.h"
#include "graphics/shapes/attr_record.h"
#include "graphics/shapes/shape_classes.h"
#include "platform/afx/files/mem_file.h"
#include "platform/win/kernel/global_memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Copies the bytes out and frees the block, so the handle is dead after the call. The vector is as
// long as GlobalSize reports, and EveryCutOfABlockReadsAsNothing takes that length as the length
// of the data.
std::vector<BYTE> TakeBlock(HGLOBAL hBlock) {
    std::vector<BYTE> bytes(GlobalSize(hBlock));
    std::memcpy(bytes.data(), GlobalLock(hBlock), bytes.size());
    GlobalUnlock(hBlock);
    GlobalFree(hBlock);
    return bytes;
}

// The list only borrows the pointers, which is why tests can pass objects that live on the stack.
// When no block comes back, the failure is recorded and an empty vector returned, so the calling
// test goes on.
std::vector<BYTE> WriteBlock(std::initializer_list<CObject*> objects) {
    CObList list;
    for (CObject* pObject : objects)
        list.AddTail(pObject);
    HGLOBAL hBlock = WriteObjectListBlock(list);
    EXPECT_NE(hBlock, nullptr);
    return hBlock != nullptr ? TakeBlock(hBlock) : std::vector<BYTE>();
}

// Takes the bytes by value because CMemFile works on the caller's writable buffer. That buffer
// goes away on return, so the objects read must not point into it.
BOOL ReadBlock(std::vector<BYTE> bytes, const CRuntimeClass* pBase,
               std::vector<std::unique_ptr<CObject>>& objects) {
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    return ReadObjectListBlock(&file, pBase, objects);
}

class DropFormatsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterShapeClasses(); }
};

TEST_F(DropFormatsTest, TheFormatsAreRegisteredOnceUnderTheirOwnNames) {
    // No call to RegisterDropFormats comes before these two in the test, and zero is what Windows
    // returns when a format cannot be registered.
    const CLIPFORMAT cfGraphics = GetGraphicObjectsFormat();
    const CLIPFORMAT cfPins = GetPinRecordsFormat();
    EXPECT_NE(cfGraphics, 0);
    EXPECT_NE(cfPins, 0);
    EXPECT_NE(cfGraphics, cfPins);
    RegisterDropFormats();
    EXPECT_EQ(GetGraphicObjectsFormat(), cfGraphics);
}

TEST_F(DropFormatsTest, WhatACopyWritesReadsBackInOrder) {
    CDrawRectObj rect;
    rect.m_rect = CRect(10, 20, 30, 40);
    CDrawLine line(CPoint(1, 2), CPoint(50, 60), 40, 1, 0);
    std::vector<std::unique_ptr<CObject>> objects;
    ASSERT_TRUE(ReadBlock(WriteBlock({&rect, &line}), GetGraphicObjectsBase(), objects));
    ASSERT_EQ(objects.size(), 2u);
    ASSERT_TRUE(objects[0]->IsKindOf(RUNTIME_CLASS(CDrawRectObj)));
    // The cast relies on the kind check above, an ASSERT so that a wrong class ends the test
    // before m_rect is read.
    EXPECT_EQ(static_cast<CDrawObj*>(objects[0].get())->m_rect, CRect(10, 20, 30, 40));
    EXPECT_TRUE(objects[1]->IsKindOf(RUNTIME_CLASS(CDrawLine)));

    CAttrRecord pin("CLK", "5", 0, 0, 1, 0, 4, 30);
    // The vector still holds the two shapes of the first read; a size of 1 afterwards shows that a
    // read replaces the contents and does not append.
    ASSERT_TRUE(ReadBlock(WriteBlock({&pin}), GetPinRecordsBase(), objects));
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(static_cast<CAttrRecord*>(objects[0].get())->GetNameText(), CString("CLK"));

    // A block with a count of zero is valid and reads as TRUE with no objects, unlike a missing
    // file or a block of no bytes, which read as FALSE.
    ASSERT_TRUE(ReadBlock(WriteBlock({}), GetGraphicObjectsBase(), objects));
    EXPECT_TRUE(objects.empty());
    EXPECT_FALSE(ReadObjectListBlock(nullptr, GetGraphicObjectsBase(), objects)) << "no data";
}

TEST_F(DropFormatsTest, BlocksFromElsewhereReadAsNothing) {
    CDrawRectObj rect;
    rect.m_rect = CRect(0, 0, 5, 5);
    CAttrRecord pin("CLK", "5", 0, 0, 1, 0, 4, 30);
    std::vector<BYTE> huge = WriteBlock({&rect});
    // The count is stored low byte first, so FE FF is 0xFFFE. FF FF would not do: in MFC's count
    // encoding it announces a longer count that follows.
    huge[0] = 0xFE; // 65534 members in a few bytes
    huge[1] = 0xFF;
    std::vector<BYTE> shared = WriteBlock({&rect});
    shared[0] = 2;                             // the member twice: the second is a back-reference
    shared.insert(shared.end(), {0x01, 0x00}); // object index 1
    std::vector<BYTE> nullMember = {0x01, 0x00, 0x00, 0x00}; // one member, the null object
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
        // The base class decides what is foreign. In both mixed blocks the unwanted object stands
        // second, so a good first object has to be thrown away with it.
        const CRuntimeClass* pBase;
    } const cases[] = {
        {"a pin record among graphic objects", WriteBlock({&rect, &pin}), GetGraphicObjectsBase()},
        {"a graphic object among pin records", WriteBlock({&pin, &rect}), GetPinRecordsBase()},
        {"a count the bytes cannot hold", huge, GetGraphicObjectsBase()},
        {"a member named twice", shared, GetGraphicObjectsBase()},
        {"a null member", nullMember, GetGraphicObjectsBase()},
        {"no bytes", {}, GetGraphicObjectsBase()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::unique_ptr<CObject>> objects;
        // Starts with one object in the vector, so that finding it empty proves the failed read
        // cleared it and did not merely leave it alone.
        objects.emplace_back(new CDrawRectObj);
        EXPECT_FALSE(ReadBlock(c.bytes, c.pBase, objects));
        EXPECT_TRUE(objects.empty());
    }
}

TEST_F(DropFormatsTest, EveryCutOfABlockReadsAsNothing) {
    CDrawRectObj rect;
    rect.m_rect = CRect(0, 0, 5, 5);
    CDrawLine line(CPoint(1, 2), CPoint(50, 60), 40, 1, 0);
    const std::vector<BYTE> whole = WriteBlock({&rect, &line});
    // Stops one byte short of the whole block. Some cuts fall after the rectangle is complete, and
    // even then the count of 2 is not met and the rectangle must not be handed out.
    for (size_t n = 0; n < whole.size(); ++n) {
        std::vector<std::unique_ptr<CObject>> objects;
        EXPECT_FALSE(
            ReadBlock(std::vector<BYTE>(whole.begin(), whole.begin() + n), GetGraphicObjectsBase(), objects))
            << n << " of " << whole.size() << " bytes";
        EXPECT_TRUE(objects.empty());
    }
}

} // namespace
