/*
 * Creates containers and pages in a design and sets the pages up from the design settings.
 * NewItemContainer settles the name, creates the container in the open document and, when asked,
 * passes it to CreateChildWithDefaults, which inserts a page, writes sheet size and units into its
 * record and then calls AddDefaultTitleBlock. The title block goes last because its position is
 * worked out from the page's printable area and scale. The settings may be absent; the page then
 * keeps what it was inserted with and gets no title block.
 */
#include "dialogs/new_elements.h"

#include "app/design_app.h"
#include "dbcore/document/alt_format_document.h"
#include "dbcore/document/model_document.h"
#include "dialogs/entry_dialogs.h"
#include "documents/design/design_doc.h"
#include "documents/design/design_file_open.h"
#include "documents/tree/tree_node.h"
#include "elements/blocks/table_element.h"
#include "elements/pages/drawing_page.h"
#include "foundation/app_exception.h"
#include "foundation/error_report.h"
#include "params/sets/design_settings.h"
#include "platform/win/kernel/module.h"
#include "storage/stored_item_container.h"

#include <cmath>
#include <string>

namespace {

// The nine title-block attributes: the name's string and the design settings item of its value.
constexpr struct {
    UINT nName;
    int nValue;
} kTitleAttributes[] = {
    {20001, 5326}, {20002, 5238}, {59412, 5392}, {20003, 5241}, {20004, 5244},
    {20005, 5247}, {20006, 5251}, {20007, 5255}, {20008, 5389},
};

// What proposed container names are made from (with a counter).
constexpr char kContainerBaseName[] = "CONT%d";

// Drawing units kept between the title block and the printable area's edges.
constexpr double kTitleBlockInset = 10.0;

// Null while there is no application object, so both callers test the result before they read a
// setting.
CDesignSettings* DesignSettings() {
    CDesignApp* pApp = GetDesignApp();
    return pApp ? pApp->GetDesignSettings() : nullptr;
}

CString DefaultLibraryPath() {
    char module[1024] = "";
    const DWORD length = GetModuleFileNameA(nullptr, module, sizeof module);
    // Built from the returned length, so a failed call, which returns 0, gives an empty path.
    std::string path(module, length);
    const size_t slash = path.find_last_of("/\\");
    path = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    return CString((path + DefaultTitleBlockLibraryName()).c_str());
}

} // namespace

const char* DefaultTitleBlockLibraryName() {
    return "titleblocks.wdl";
}

// pContainer must not be null. A failed status throws, while a null page with a good status comes
// back as null, so a caller has to allow for both.
CDrawingPage* CreateChildWithDefaults(CStoredItemContainer* pContainer, const char* lpszName) {
    CStatus status;
    CString name = lpszName ? lpszName : "";
    CDrawingPage* pPage = pContainer->InsertItem(status, name, -1);
    if (status.IsFailure())
        ThrowStatusException(status);
    if (pPage == nullptr)
        return nullptr;
    if (const CDesignSettings* pSettings = DesignSettings()) {
        pPage->SetSecondText(pSettings->GetSheetSizeText());
        PageRecord& record = pPage->GetRecord();
        // Clamped before the cast: the record takes unsigned values, and a setting of -1 would
        // turn into 4294967295.
        record.width = static_cast<uint32_t>(std::max(pSettings->GetCurrentSheetWidth(), 0));
        record.height = static_cast<uint32_t>(std::max(pSettings->GetCurrentSheetHeight(), 0));
        // Every conversion of the page divides by its unit length: one the profile got wrong
        // keeps the page's own.
        if (const int nUnit = pSettings->GetNumberSetting6751(); nUnit > 0)
            record.unitLength = static_cast<uint32_t>(nUnit);
        record.metric = pSettings->GetBoolSetting6712();
    }
    pPage->BoundPointIndex();
    pPage->NotifyChanged(status);
    AddDefaultTitleBlock(pPage);
    return pPage;
}

void AddDefaultTitleBlock(CDrawingPage* pPage) {
    const CDesignSettings* pSettings = DesignSettings();
    if (pSettings == nullptr || pPage == nullptr)
        return;
    const CString drawingName = pSettings->GetTextSetting(5270);
    if (drawingName.IsEmpty())
        return;
    CString library = pSettings->GetTextSetting(5265);
    if (library.IsEmpty())
        library = DefaultLibraryPath();
    CModelDocument* pLibrary = OpenDesignFile(library, FALSE, nullptr);
    if (pLibrary == nullptr) {
        CString message;
        AfxFormatString1(message, 6536, library);
        ShowWarning(message, FALSE, nullptr);
        return;
    }
    CStatus status;
    CModelObject* pDrawing = pLibrary->LoadDrawing(drawingName, status);
    if (pDrawing == nullptr)
        return;
    CModelObject* pElement = pPage->AddKind65Element(status, pDrawing, drawingName);
    // Only a table element can be positioned and filled in. For null or another kind the work ends
    // here, and an element already added is not taken back.
    auto* pBlock = dynamic_cast<CTableElement*>(pElement);
    if (pBlock == nullptr)
        return;
    const SIZE area = pPage->GetPrintableArea(true);
    const RECT bounds = pBlock->GetBounds(status);
    const double scale = pPage->GetRoundedScale();
    // The bounds are multiplied by the page's scale, the inset is not, and the sum is cut to a
    // whole number. With a scale of 0.5, bounds of 200 by 100 and an area of 1000 by 800, p is 110
    // and q is 60, so the block goes to 890, 740.
    const auto p = static_cast<int32_t>(scale * (bounds.right - bounds.left) + kTitleBlockInset);
    const auto q = static_cast<int32_t>(scale * (bounds.bottom - bounds.top) + kTitleBlockInset);
    pBlock->SetPosition(status, area.cx - p, area.cy - q);
    for (const auto& attribute : kTitleAttributes)
        pBlock->SetPropertyTextById(status, attribute.nName, pSettings->GetTextSetting(attribute.nValue));
}

// ---- The project's new containers ----

CModelObject* CDesignDoc::NewItemContainer(CString& rName, BOOL bWithChild, BOOL bAddChildName,
                                           CModelObject** ppChild, BOOL bRefresh) {
    CModelDocument* pDocument = GetModelDoc() ? GetModelDoc() : GetAltDocument();
    if (pDocument == nullptr)
        ThrowAppError();
    // The name the user settles on goes back to the caller through rName. Cancel returns null
    // before anything is created and leaves rName and *ppChild untouched; a null result therefore
    // means the user gave up, since failures throw.
    if (rName.IsEmpty()) {
        CString prompt;
        prompt.LoadString(6407);
        CNameEntryDlg dialog(pDocument->MakeUniqueContainerName(kContainerBaseName), prompt, nullptr);
        if (dialog.DoModal() != IDOK)
            return nullptr;
        rName = dialog.m_strText;
    }
    CStatus status;
    CModelObject* pContainer = pDocument->CreateItemContainer(status, rName);
    if (pContainer == nullptr)
        ThrowStatusException(status);
    // Stays null when no child was asked for or the container is not a CStoredItemContainer; the
    // caller then gets that null through ppChild.
    CModelObject* pChild = nullptr;
    if (bWithChild)
        if (auto* pStored = dynamic_cast<CStoredItemContainer*>(pContainer))
            pChild = CreateChildWithDefaults(pStored, nullptr);
    if (ppChild != nullptr)
        *ppChild = pChild;
    // Without a child bRefresh has no effect. The tree line is looked up by the container's name
    // and must be there already: a missing one throws, at a point where the container and its page
    // exist.
    if (bRefresh && pChild != nullptr) {
        const int nLine = FindLineByName(rName, 9, nullptr);
        CTreeNode* pLine = nLine >= 0 ? GetNode(nLine) : nullptr;
        if (pLine == nullptr)
            ThrowAppError();
        CStringArray names;
        if (bAddChildName) {
            CString childName = pChild->GetName(status);
            if (status.IsFailure())
                ThrowStatusException(status);
            names.Add(childName);
        }
        ExpandLine(pLine, nLine, &names);
    }
    return pContainer;
}

// Makes a node one level below its parent: under a parent of level 2 it gets 3, without a parent
// 0. The same name is passed for both texts of the node. The node comes from new and is handed
// over as a raw pointer.
CTreeNode* CDesignDoc::NewDocItem(const CString& name, CTreeNode* pParent, CModelObject* pObject) {
    const int nType = GetTreeMode() == 2 ? kNodeInstanceItem : kNodeItem;
    auto* pNode = new CItemNode(name, name, nType, nullptr, 0, pObject, FALSE);
    pNode->SetParent(pParent);
    pNode->SetLevel(pParent != nullptr ? pParent->GetLevel() + 1 : 0);
    pNode->SetNextSibling(nullptr);
    return pNode;
}
