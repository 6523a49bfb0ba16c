// Writes the seed corpus of the design-file fuzz target:
//   fuzz_design_file_seeds <folder>
// Designs saved by the storage itself: an empty one, one with an element of every collection
// (named list with its string-list item and titled drawings, drawing, graphic container, stored
// item containers of kinds 9 and 36 with their pages, a kind-8 item), the same after a second
// save (it has been copied once), and one without its registries (opened through the rebuild);
// documents of the second format: a hierarchical design of three levels with its hierarchy stream
// (user data on an instance and a pin), the same before its hierarchy was built, and one whose
// definition of two pages (the second of parts) is placed twice, whole and with that page cut
// so that it no longer reads.
#include "connect/instance_item.h"
#include "dbcore/document/alt_format_document.h"
#include "dbcore/document/model_document.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/drawings/graphic_element.h"
#include "dbcore/drawings/titled_drawing.h"
#include "dbcore/model_engine.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "platform/ole/ole_string.h"
#include "platform/ole/storage.h"
#include "storage/container_layout.h"
#include "storage/design_file_layout.h"
#include "storage/kind36_container.h"
#include "storage/storage_refs.h"
#include "storage/stored_item_container.h"
#include "tests/generator/hierarchy_generator.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

void Fill(CModelDocument* pDocument) {
    CStatus status;
    auto* pContainer = static_cast<CGraphicContainer*>(pDocument->CreateGraphicContainer(status, "Frame"));
    pContainer->AppendElement(std::make_unique<CGraphicElement>(
        pContainer, WD_KIND_GRAPHIC40, std::vector<int32_t>{0, 0, 100, 50, 0, 1, 1, 0}));
    pDocument->TouchElement(status, pContainer);
    auto* pDrawing = static_cast<CDrawing*>(pDocument->CreateDrawing(status, WD_KIND_DRAWING34, "Gate/A"));
    pDrawing->AddSignal(status, "IN", 1, 0, 0, 10, 0, 1, -1);
    pDocument->TouchElement(status, pDrawing);
    auto* pTitled = static_cast<CTitledDrawing*>(pDocument->CreateTitledDrawing(status, "NAND-A"));
    pTitled->AddSignal(status, "A", 1, 0, 0, 10, 0, 1, -1);
    auto* pItem = static_cast<CStringListItem*>(pDocument->CreateStringListItem(status, "NAND"));
    pItem->AddDrawing(status, pTitled);
    auto* pList = static_cast<CNamedList*>(pDocument->CreateNamedList(status, "Logic"));
    CListEntry* pEntry = pList->InsertEntry("U1", 0, pItem, status);
    int nPosition = 0;
    pEntry->AddValue(status, "74HC00", nPosition, 0);
    pDocument->TouchNamedListTree(status, pList);

    // A stored item container of two pages, a kind-36 container with a copy of a wire, an item.
    CString boardName("BOARD");
    auto* pBoard = static_cast<CStoredItemContainer*>(pDocument->CreateItemContainer(status, boardName));
    for (const char* pszPage : {"Main", "IO/Ports"}) {
        CString pageName(pszPage);
        CDrawingPage* pPage = pBoard->InsertItem(status, pageName, -1);
        pPage->AddLineElement(status, POINT{100, 100}, POINT{300, 100}, 48);
        pPage->AddNamedBus(status, "D[0:3]", POINT{100, 200}, POINT{300, 200}, 48);
        pBoard->CommitItem(status, pPage);
    }
    auto* pStore = static_cast<CKind36Container*>(pDocument->CreateKind36Element(status, "STORE"));
    pStore->CopyIn20(
        static_cast<CModelObject*>(pBoard->LoadItem(0, status)->GetList(CDrawingPage::kPolylines).GetAt(0)),
        status);
    pDocument->MarkContainerChanged(status, pDocument->CreateKind8Item(status, "PART", "first", "second"));
}

void RemoveRegistries(const std::string& path) {
    IStorage* pRoot = nullptr;
    if (StgOpenStorage(path.c_str(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0, &pRoot) !=
        S_OK)
        return;
    for (const char* pszName : wd_design_file::kRegistryStreams) {
        std::u16string name;
        Utf8ToUtf16(pszName, name);
        pRoot->DestroyElement(name.c_str());
    }
    pRoot->Commit(STGC_DEFAULT);
    pRoot->Release();
}

// Cuts the last bytes off the stream of a container's page.
void CutPage(const std::string& path, const char* pszContainer, const CString& page) {
    using wd_storage::CRef;
    constexpr DWORD grfMode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
    CRef<IStorage> root, containers, container, items;
    if (FAILED(StgOpenStorage(path.c_str(), nullptr, grfMode, nullptr, 0, root.Out())) ||
        FAILED(wd_storage::OpenSubStorage(root.Get(), wd_design_file::kItemContainerStorage, grfMode,
                                          containers)) ||
        FAILED(wd_storage::OpenSubStorage(containers.Get(), pszContainer, grfMode, container)) ||
        FAILED(wd_storage::OpenSubStorage(container.Get(), wd_storage::kItemStorageName, grfMode, items)))
        return;
    std::u16string name;
    Utf8ToUtf16(wd_design_file::EscapeElementName(page).GetString(), name);
    CRef<IStream> stream;
    STATSTG stat{};
    if (FAILED(items->OpenStream(name.c_str(), nullptr, grfMode, 0, stream.Out())) ||
        FAILED(stream->Stat(&stat, STATFLAG_NONAME)) || stat.cbSize.QuadPart < 16)
        return;
    ULARGE_INTEGER size{};
    size.QuadPart = stat.cbSize.QuadPart - 8;
    stream->SetSize(size);
    stream.Reset();
    items.Reset();
    container.Reset();
    containers.Reset();
    root->Commit(STGC_DEFAULT);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    CModelEngine engine;
    CStatus status;
    CModelDocument* pEmpty = engine.CreateModelDocument((folder + "/empty.dsn").c_str(), status);
    engine.SaveDocument(pEmpty);
    CModelDocument* pFull = engine.CreateModelDocument((folder + "/full.dsn").c_str(), status);
    Fill(pFull);
    engine.SaveDocument(pFull);
    engine.SaveDocumentAs(pFull, (folder + "/resaved.dsn").c_str(), TRUE);
    engine.MarkAllChanged(pFull);
    engine.SaveDocument(pFull);
    engine.SaveDocumentAs(pFull, (folder + "/rebuilt.dsn").c_str(), TRUE);
    RemoveRegistries(folder + "/rebuilt.dsn");
    wd_gen::CHierarchyShape shape;
    shape.nLevels = 3;
    shape.nInstances = 7;
    wd_gen::CGeneratedHierarchy hierarchy(engine, shape, (folder + "/hierarchy-unbuilt.dsn").c_str());
    if (CAltFormatDocument* pDesign = hierarchy.Document()) {
        engine.SaveDocument(pDesign);
        pDesign->BuildHierarchy(status);
        auto* pTop = static_cast<CInstanceItem*>(pDesign->GetTopInstance());
        if (pTop != nullptr && pTop->GetChildCount() > 0) {
            pTop->GetChild(0)->AddUserProperty("Note", "first", status);
            if (pTop->GetChild(0)->GetPinMirrorCount() > 0)
                pTop->GetChild(0)->GetPinMirror(0)->AddUserProperty("Probe", "TP1", status);
        }
        engine.SaveAltFormatDocumentAs(pDesign, (folder + "/hierarchy.dsn").c_str(), TRUE);
    }
    wd_gen::CHierarchyShape twice;
    twice.nLevels = 2;
    twice.nInstances = 3;
    twice.bParts = true;
    wd_gen::CGeneratedHierarchy placedTwice(engine, twice, (folder + "/hierarchy-parts.dsn").c_str());
    if (CAltFormatDocument* pDesign = placedTwice.Document();
        pDesign != nullptr && placedTwice.Definition(1)->GetOrder().GetSize() == 2) {
        const CString partsPage = placedTwice.Definition(1)->GetOrder()[1];
        engine.SaveDocument(pDesign);
        engine.SaveAltFormatDocumentAs(pDesign, (folder + "/hierarchy-cut-page.dsn").c_str(), TRUE);
        CutPage(folder + "/hierarchy-cut-page.dsn", "DEF1", partsPage);
    }
    std::remove((folder + "/full.bak").c_str());
    std::remove((folder + "/resaved.bak").c_str());
    return 0;
}
