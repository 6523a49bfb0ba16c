/*
 * Builds a fixed small design in the caller's document and turns model objects into the bytes of a
 * transfer block. FillTransferDesign makes the containers, the drawing and the named list through
 * the document's own create calls and hands back pointers to them. TransferBlock takes such
 * objects and writes their records into a memory file, whose content it returns.
 */
#include "tests/documents/transfer_design.h"

#include "dbcore/drawings/drawing.h"
#include "dbcore/drawings/titled_drawing.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "documents/tree/tree_transfer.h"
#include "platform/afx/ole/shared_file.h"
#include "platform/win/kernel/global_memory.h"
#include "storage/stored_item_container.h"

#include <cstring>

namespace wd_test {

namespace {

// Gives null when the document returns no stored item container. A page that cannot be inserted is
// skipped and the remaining ones are still tried.
CStoredItemContainer* Container(CModelDocument* pDocument, const char* pszName,
                                std::initializer_list<const char*> pages) {
    CStatus status;
    CString name(pszName);
    auto* pContainer = dynamic_cast<CStoredItemContainer*>(pDocument->CreateItemContainer(status, name));
    if (pContainer == nullptr)
        return nullptr;
    int32_t y = 100;
    for (const char* pszPage : pages) {
        CString page(pszPage);
        CDrawingPage* pPage = pContainer->InsertItem(status, page, -1);
        if (pPage == nullptr)
            continue;
        // The wire's height tells the pages apart: in BOARD, Main gets its wire at y 100 and IO at
        // y 140. Each container starts again at 100.
        pPage->AddLineElement(status, POINT{100, y}, POINT{300, y}, 48);
        pPage->NotifyChanged(status);
        pContainer->CommitItem(status, pPage);
        y += 40;
    }
    pDocument->MarkContainerChanged(status, pContainer);
    return pContainer;
}

} // namespace

CTransferDesign FillTransferDesign(CModelDocument* pDocument) {
    CTransferDesign design;
    CStatus status;
    design.pBoard = Container(pDocument, "BOARD", {"Main", "IO"});
    design.pPower = Container(pDocument, "POWER", {"Supply"});

    auto* pGate = static_cast<CDrawing*>(pDocument->CreateDrawing(status, WD_KIND_DRAWING33, "Gate"));
    if (pGate != nullptr) {
        pGate->AddSignal(status, "IN", 1, 0, 0, 10, 0, 1, -1);
        pGate->AddSignal(status, "OUT", 2, 40, 0, 50, 0, 1, -1);
        pDocument->TouchElement(status, pGate);
    }
    design.pGate = pGate;

    auto* pFirst = static_cast<CTitledDrawing*>(pDocument->CreateTitledDrawing(status, "NAND-A"));
    auto* pSecond = static_cast<CTitledDrawing*>(pDocument->CreateTitledDrawing(status, "NAND-B"));
    auto* pItem = static_cast<CStringListItem*>(pDocument->CreateStringListItem(status, "NAND"));
    auto* pList = static_cast<CNamedList*>(pDocument->CreateNamedList(status, "Logic"));
    // The list is filled only when all four objects exist, since each step links one to another.
    // Otherwise pLogic still returns whatever list was made, perhaps null.
    if (pFirst != nullptr && pSecond != nullptr && pItem != nullptr && pList != nullptr) {
        pFirst->AddSignal(status, "A", 1, 0, 0, 10, 0, 1, -1);
        pItem->AddDrawing(status, pFirst);
        pItem->AddDrawing(status, pSecond);
        if (CListEntry* pEntry = pList->InsertEntry("U1", 0, pItem, status)) {
            int nPosition = 0;
            pEntry->AddValue(status, "74HC00", nPosition, 0);
        }
        pDocument->AddNamedString(status, pList, "CLK");
        pDocument->AddNamedString(status, pList, "RST");
        pDocument->TouchNamedListTree(status, pList);
    }
    design.pLogic = pList;
    return design;
}

std::vector<BYTE> TransferBlock(const std::vector<CModelObject*>& objects) {
    CSharedFile file;
    for (CModelObject* pObject : objects)
        WriteObjectRecord(pObject, &file);
    // The end record follows even an empty object list. It has to be written before the length is
    // taken, or the copied bytes would lack it.
    WriteEndRecord(&file);
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    // Writing leaves the file position at the end, so reading without the rewind would deliver
    // nothing.
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

} // namespace wd_test
