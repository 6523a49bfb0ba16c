#include "tests/generator/project_generator.h"

#include "dbcore/alt_format_document.h"
#include "dbcore/drawing.h"
#include "dbcore/named_list.h"
#include "dbcore/string_list_item.h"
#include "elements/drawing_page.h"
#include "storage/stored_item_container.h"

namespace wd_gen {
namespace {

constexpr int32_t kColour = 48;

// The part symbol and the list PARTS of two parts, both placing it.
CModelObject* MakeParts(CModelDocument& document, CModelObject** ppEntry) {
    CStatus status;
    auto* pSymbol = static_cast<CDrawing*>(document.CreateTitledDrawing(status, "PART"));
    if (pSymbol == nullptr)
        return nullptr;
    pSymbol->SetBounds(status, 0, 0, 40, 20);
    pSymbol->AddSignal(status, "A", 4, -10, 10, 0, 10, 0, -1);
    pSymbol->AddSignal(status, "Y", 4, 50, 10, 40, 10, 0, -1);
    auto* pItems = static_cast<CStringListItem*>(document.CreateStringListItem(status, "parts"));
    pItems->AddDrawing(status, pSymbol);
    auto* pList = static_cast<CNamedList*>(document.CreateNamedList(status, "PARTS"));
    CListEntry* pFirst = pList->InsertEntry("R", -1, pItems, status);
    pList->InsertEntry("C", -1, pItems, status);
    document.TouchNamedList(status, pList);
    *ppEntry = pFirst;
    return pSymbol;
}

void FillSheet(CDrawingPage* pPage, CModelObject* pSymbol, CModelObject* pEntry, int nSheet) {
    CStatus status;
    pPage->SetPaperSize(status, 1100, 850);
    const POINT wire1[] = {{100, 100}, {300, 100}};
    const POINT wire2[] = {{300, 100}, {300, 200}};
    pPage->AddWireFromPoints(status, wire1, 2, kColour);
    pPage->AddWireFromPoints(status, wire2, 2, kColour);
    pPage->AddNamedBus(status, "D[0:3]", POINT{100, 300}, POINT{500, 300}, kColour);
    if (pSymbol != nullptr) {
        CString name;
        name.Format("U%d", nSheet + 1);
        pPage->AddInstanceElement(status, name, "PARTS", pSymbol, pEntry, 400, 100, 0, 0, kColour);
    }
    const int32_t text[] = {100, 400, 200, 414, 100, 400};
    pPage->AddBlockElementOfKind(status, 61, text, 6, 100, 400, 0, "Generated sheet");
}

} // namespace

std::string ProjectContainerName(int nIndex) {
    static const char* const kNames[] = {"CORE", "IO"};
    return nIndex < 2 ? kNames[nIndex] : "C" + std::to_string(nIndex + 1);
}

std::string ProjectSheetName(int nContainer, int nSheet) {
    return ProjectContainerName(nContainer) + "_S" + std::to_string(nSheet + 1);
}

CStatus WriteProjectFile(CModelEngine& engine, LPCSTR lpszPath, const CProjectShape& shape) {
    CStatus status;
    CModelDocument* pDocument = nullptr;
    if (shape.bSecondFormat)
        pDocument = engine.CreateDocument(status, lpszPath, ProjectContainerName(0).c_str(), 9);
    else
        pDocument = engine.CreateModelDocument(lpszPath, status);
    if (pDocument == nullptr)
        return status.IsFailure() ? status : CStatus(0x80050c92);
    CModelObject* pEntry = nullptr;
    CModelObject* pSymbol = MakeParts(*pDocument, &pEntry);
    int nSheet = 0;
    for (int c = 0; c < shape.nContainers && !status.IsFailure(); ++c) {
        CString name = ProjectContainerName(c).c_str();
        CStoredItemContainer* pContainer = nullptr;
        if (auto* pAlt = dynamic_cast<CAltFormatDocument*>(pDocument); pAlt != nullptr && c == 0)
            pContainer = static_cast<CStoredItemContainer*>(pAlt->GetMainItem());
        else
            pContainer = static_cast<CStoredItemContainer*>(pDocument->CreateItemContainer(status, name));
        for (int s = 0; pContainer != nullptr && s < shape.nSheetsPerContainer; ++s) {
            CString sheetName = ProjectSheetName(c, s).c_str();
            CDrawingPage* pPage = pContainer->InsertItem(status, sheetName, -1);
            if (pPage == nullptr)
                break;
            FillSheet(pPage, pSymbol, pEntry, nSheet++);
            pContainer->CommitItem(status, pPage);
        }
    }
    if (!status.IsFailure()) {
        engine.MarkAllChanged(pDocument);
        status =
            shape.bSecondFormat ? engine.SaveAltFormatDocument(pDocument) : engine.SaveDocument(pDocument);
    }
    if (shape.bSecondFormat)
        engine.CloseAltDocument(pDocument);
    else
        engine.CloseDocument(pDocument);
    return status;
}

} // namespace wd_gen
