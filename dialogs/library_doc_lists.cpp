/*
 * Moves lists of document paths between global string lists and the stored profile, and opens the
 * listed documents through the engine. A parameter set lives for one transfer: reading goes
 * through Load and then copies the item texts into the list, writing goes through FillChildList
 * and ends in the destructor, which stores the items. Both directions take their item names from
 * ItemName and their cap from kMaxEntries, so what one run writes the next one finds. The free
 * functions at the end work on the drawing list directly or look on disk for the program's own
 * parts library.
 */
#include "dialogs/library_doc_lists.h"

#include "app/app_base.h"
#include "dbcore/model_engine.h"
#include "foundation/error_report.h"
#include "params/items/number_prop_item.h"
#include "params/items/text_prop_item.h"
#include "params/sets/param_set.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

IMPLEMENT_DYNAMIC(CStringListParamSet, CNamedCollection)
IMPLEMENT_DYNAMIC(CStartupDocParamSet, CStringListParamSet)
IMPLEMENT_DYNAMIC(CSingleItemParamSet, CStringListParamSet)

CStringList g_drawingLibraryPaths{10};
CStringList g_libraryPaths{10};
CStringList g_selectedDrawingLibraryTitles{10};

namespace {

const char s_szStartupSetName[] = "Drawing Libraries";
const char s_szLibrarySetName[] = "Symbol Libraries";
const char s_szCountName[] = "Count";
const char s_szEntryFormat[] = "Document%d";
const char s_szEntryDefault[] = "";
const char s_szDefaultFolder[] = "library/";
// Where the build folder keeps the library, seen from the program's folder.
const char s_szBuildFolder[] = "../";
constexpr UINT kDefaultLibraryName = 2176;
constexpr UINT kLibrariesNotOpened = 2175;

// GetNext moves the position on, so the current one is kept first; the answer is the matching
// entry itself, fit for RemoveAt, or null.
POSITION FindNoCase(const CStringList& list, LPCSTR lpszName) {
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        const POSITION here = pos;
        if (IsSameNameNoCase(list.GetNext(pos), lpszName))
            return here;
    }
    return nullptr;
}

// Whether the document opened; without an engine nothing is tried and nothing fails.
bool OpenPath(CModelEngine* pEngine, LPCSTR lpszPath) {
    if (pEngine == nullptr)
        return true;
    CStatus status;
    return pEngine->OpenDocument(lpszPath, status) != nullptr;
}

bool IsFile(const CString& path) {
    // With an error code given, a path that cannot be examined counts as no file instead of
    // throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(path.GetString(), error);
}

} // namespace

// --- CStringListParamSet ---

CStringListParamSet::~CStringListParamSet() {
    // The derived part is already destroyed here, so this step cannot reach an override of
    // CStartupDocParamSet or CSingleItemParamSet.
    NotifyAllAttach(TRUE);
}

void CStringListParamSet::AddCountItem() {
    AddItem(new CNumberPropItem(s_szCountName, 0, nullptr, -1), FALSE);
}

void CStringListParamSet::ItemName(int nIndex, CString& rName) const {
    rName.Format(s_szEntryFormat, nIndex);
}

// An item that exists is emptied rather than added twice, so a set can go through this more than
// once. Items numbered nCount and above are not touched.
void CStringListParamSet::CreateEntryItems(int nCount) {
    for (int i = 0; i < nCount; ++i) {
        CString name;
        ItemName(i, name);
        if (auto* pEntry = FindSetItem<CPropItem>(*this, name))
            pEntry->SetValueText(s_szEntryDefault);
        else
            AddItem(new CTextPropItem(name, s_szEntryDefault, -1), FALSE);
    }
}

void CStringListParamSet::Load() {
    // Two passes are needed: the first fills the count item, which decides how many entry items
    // must exist, and the second fills the entry items just created.
    NotifyAllDetach();
    const auto* pCount = FindSetItem<CNumberPropItem>(*this, s_szCountName);
    // The count comes from the profile: it never makes more items than a list can sensibly hold.
    m_nEntryCount = pCount != nullptr ? std::clamp(pCount->GetValue(), 0, kMaxEntries) : 0;
    CreateEntryItems(m_nEntryCount);
    NotifyAllDetach();
}

// Replaces what the list held. Empty entries are skipped, so the list can be shorter than
// m_nEntryCount: a count of 3 with an empty Document1 gives two paths, which the next
// FillChildList writes as Document0 and Document1.
void CStringListParamSet::RefreshStartupNameList(BOOL bOpen, CModelEngine* pEngine) {
    m_pList->RemoveAll();
    Load();
    CString missing;
    for (int i = 0; i < m_nEntryCount; ++i) {
        CString name;
        ItemName(i, name);
        const auto* pEntry = FindSetItem<CPropItem>(*this, name);
        if (pEntry == nullptr || pEntry->GetValueText().IsEmpty())
            continue;
        const CString path = pEntry->GetValueText();
        m_pList->AddTail(path);
        if (bOpen && !OpenPath(pEngine, path))
            missing += "\n" + path;
    }
    // The path stays listed (its file may come back), but its parts are not offered: say so.
    if (!missing.IsEmpty()) {
        CString text;
        AfxFormatString2(text, kLibrariesNotOpened, GetName(), missing);
        ShowWarning(text, TRUE, nullptr);
    }
}

void CStringListParamSet::FillChildList() {
    // The stored count and the entry items share this one capped number: a list of 1200 paths is
    // stored as a count of 1000 and its first 1000 paths.
    const int nCount = std::min(static_cast<int>(m_pList->GetCount()), kMaxEntries);
    if (auto* pCount = FindSetItem<CNumberPropItem>(*this, s_szCountName))
        pCount->SetValue(nCount);
    // Must come before the loop, which fills just the items it finds.
    CreateEntryItems(nCount);
    int i = 0;
    for (POSITION pos = m_pList->GetHeadPosition(); pos != nullptr && i < nCount; ++i) {
        CString name;
        ItemName(i, name);
        const CString path = m_pList->GetNext(pos);
        if (auto* pEntry = FindSetItem<CPropItem>(*this, name))
            pEntry->SetValueText(path);
    }
}

void CStringListParamSet::EnsureDefaultDocumentOpen(BOOL bOpen, CModelEngine* pEngine) {
    RefreshStartupNameList(TRUE, pEngine);
    // A listed path that failed to open still counts, so the default document does not take its
    // place.
    if (!m_pList->IsEmpty())
        return;
    // A program without its library names none: a fresh profile never names a missing file.
    const CString path = DefaultDocumentPath();
    if (!IsFile(path))
        return;
    m_pList->AddTail(path);
    if (bOpen)
        OpenPath(pEngine, path);
}

// --- The two sets ---

CStartupDocParamSet::CStartupDocParamSet() : CStringListParamSet(&g_drawingLibraryPaths) {
    // RestoreName is pure in the base class, so the name can first be set here, where the call
    // reaches this class's own version.
    RestoreName();
    AddCountItem();
}

void CStartupDocParamSet::RestoreName() {
    SetName(s_szStartupSetName);
}

CSingleItemParamSet::CSingleItemParamSet() : CStringListParamSet(&g_libraryPaths) {
    RestoreName();
    AddCountItem();
}

void CSingleItemParamSet::RestoreName() {
    SetName(s_szLibrarySetName);
}

// --- Start-up, exit and the list's names ---

void OpenStartupDocuments(CModelEngine* pEngine) {
    CStartupDocParamSet set;
    // A default document added by this call is in the list but not in the set's items;
    // SaveStartupDocuments is what carries it over.
    set.EnsureDefaultDocumentOpen(TRUE, pEngine);
}

void SaveStartupDocuments() {
    // This set is never loaded: its items come from the list alone, and they are stored when it
    // goes out of scope.
    CStartupDocParamSet set;
    set.FillChildList();
}

const CString& DefaultDocumentPath() {
    // Static so that the returned reference outlives the call; a caller that needs the text beyond
    // the next call copies it.
    static CString s_path;
    CString folder;
    GetAppDirectory(folder);
    s_path = FindDefaultLibrary(folder);
    return s_path;
}

CString FindDefaultLibrary(const CString& programFolder) {
    CString name;
    name.LoadString(kDefaultLibraryName);
    const CString installed = programFolder + s_szDefaultFolder + name;
    if (IsFile(installed))
        return installed;
    // The ".." is resolved in the text alone, without asking the disk: the folder "/build/app/"
    // leads to the name directly under "/build/".
    const std::filesystem::path built =
        std::filesystem::path((programFolder + s_szBuildFolder + name).GetString()).lexically_normal();
    return IsFile(built.c_str()) ? CString(built.c_str()) : installed;
}

void AddLibraryDocumentName(LPCSTR lpszName) {
    // The first spelling wins: adding the same name in another case changes nothing.
    if (FindNoCase(g_drawingLibraryPaths, lpszName) == nullptr)
        g_drawingLibraryPaths.AddTail(lpszName);
}

BOOL RemoveLibraryDocumentName(LPCSTR lpszName) {
    const POSITION pos = FindNoCase(g_drawingLibraryPaths, lpszName);
    if (pos == nullptr)
        return FALSE;
    g_drawingLibraryPaths.RemoveAt(pos);
    return TRUE;
}
