#include "converters/design_check/design_check.h"

#include "connect/definition_container.h"
#include "connect/instance_item.h"
#include "connect/multi_object.h"
#include "connect/name_value_item.h"
#include "connect/word_index.h"
#include "converters/common/property_text.h"
#include "converters/design_check/check_strings.h"
#include "dbcore/document/alt_format_document.h"
#include "dbcore/document/doc_enumerator.h"
#include "dbcore/document/document_hierarchy.h"
#include "dbcore/document/model_document.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/objects/mirrored_child.h"
#include "dbcore/objects/range_name.h"
#include "elements/blocks/net_element.h"
#include "elements/instances/instance_element.h"
#include "elements/pages/drawing_page.h"
#include "elements/pages/edit_session.h"
#include "elements/pages/page_connectivity.h"
#include "elements/wires/connection_item.h"
#include "elements/wires/polyline_element.h"
#include "foundation/error_report.h"
#include "foundation/message_log.h"
#include "foundation/path_name.h"
#include "foundation/resource_text.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <unordered_set>

namespace {

constexpr UINT kReferenceName = 3600;
constexpr UINT kValueName = 3448;
constexpr UINT kThirdTextName = 3494;
constexpr const char* kClassSeparators = "|";
constexpr const char* kSeparator = ": ";
constexpr const char* kPinSeparator = ".";
constexpr const char* kUnconnectedNote = "no connection";
constexpr const char* kIndent = "    ";
constexpr int kGrid = 10;
constexpr int kMaxListEntries = 16;
constexpr long kMaxPinNumber = 255;
constexpr size_t kFileBufferSize = 16 * 1024;

int PinClass(CModelObject* pPin) {
    CStatus status;
    return static_cast<int>(wd_signal::SignalType(static_cast<CPin*>(pPin)->GetSignal(status)));
}

bool IsPinKind(int nKind) {
    return nKind == WD_KIND_INSTANCE_PIN || nKind == WD_KIND_RANGE_PIN || nKind == WD_KIND_RANGE_MEMBER_PIN;
}

int KindOf(CModelObject* pObject) {
    CStatus status;
    return pObject != nullptr ? pObject->GetKind(status) : 0;
}

// The text a finding names a symbol by: a kind-13 symbol's reference, else its element name.
CString SymbolText(CModelObject* pSymbol) {
    CStatus status;
    // The reference property (3600) of a kind-13 symbol is its display text, read here without
    // the property tables' search.
    if (KindOf(pSymbol) == 13) {
        if (auto* pPart = dynamic_cast<CKind13Element*>(pSymbol))
            return pPart->GetDisplayText(status);
        return GetPropertyTextById(pSymbol, kReferenceName, status);
    }
    return pSymbol->GetName(status);
}

// Where a finding is: the object's text, its page (null without a position) and its position.
struct CLocation {
    CString text;
    CDrawingPage* pPage = nullptr;
    int32_t x = 0;
    int32_t y = 0;
};

CLocation Locate(CModelObject* pObject) {
    CLocation where;
    CStatus status;
    const int nKind = KindOf(pObject);
    if (nKind == 9) {
        where.text = pObject->GetName(status);
    } else if (nKind == 12 || nKind == 13 || nKind == 30 || (nKind >= 54 && nKind <= 63) || nKind == 65 ||
               nKind == 23 || nKind == 37 || nKind == 38) {
        where.text = nKind == 13 ? SymbolText(pObject) : pObject->GetName(status);
        if (auto* pElement = dynamic_cast<CTableElement*>(pObject)) {
            where.pPage = pElement->GetPage();
            where.x = pElement->GetX();
            where.y = pElement->GetY();
        }
    } else if (IsPinKind(nKind)) {
        auto* pPin = dynamic_cast<CPin*>(pObject);
        if (pPin == nullptr || pPin->GetOwner() == nullptr)
            return where;
        where.text = SymbolText(pPin->GetOwner()) + kPinSeparator + pPin->GetPinName(status);
        where.pPage = pPin->GetOwner()->GetPage();
        const POINT at = pPin->GetConnectionPoint(status);
        where.x = at.x;
        where.y = at.y;
    } else if (nKind == WD_KIND_INSTANCE) {
        // An instance is where its master stands, named below its parent's path.
        auto* pInstance = dynamic_cast<CInstanceItem*>(pObject);
        if (pInstance == nullptr)
            return where;
        auto* pParent = dynamic_cast<CInstanceItem*>(pInstance->GetParent());
        if (pParent != nullptr && !pParent->GetPathText(status, '/').IsEmpty()) {
            where.text = pParent->GetPathText(status, '/');
            where.text += '/';
        }
        where.text += pInstance->GetQualifiedName(status);
        if (CElementItem* pMaster = pInstance->GetMaster()) {
            where.pPage = pMaster->GetPage();
            where.x = pMaster->GetX();
            where.y = pMaster->GetY();
        }
    } else if (nKind == WD_KIND_WORD_ENTRY) {
        // A name of the net index is where the first element that carries it stands.
        auto* pEntry = dynamic_cast<CWordIndexEntry*>(pObject);
        if (pEntry != nullptr && pEntry->GetElementCount() > 0) {
            auto* pElement = static_cast<CModelObject*>(pEntry->GetElements().GetAt(0));
            if (KindOf(pElement) != WD_KIND_WORD_ENTRY)
                return Locate(pElement);
        }
    } else if (nKind == 20 || nKind == 21) {
        auto* pList = dynamic_cast<CPolylineElement*>(pObject);
        where.text = pObject->GetName(status);
        if (pList != nullptr && pList->GetPointCount() > 0) {
            where.pPage = pList->GetPage();
            const POINT at = pList->GetPoint(0);
            where.x = at.x;
            where.y = at.y;
        }
    }
    return where;
}

// The first member of a connection, which its findings are located at.
CModelObject* FirstMember(CGraphicItem* pItem) {
    for (const CShortPtrArray* pList :
         {&pItem->GetPins(), &pItem->GetKind23Members(), &pItem->GetKind37Members(),
          &pItem->GetKind38Members(), &pItem->GetWires()}) {
        if (pList->GetSize() > 0)
            return static_cast<CModelObject*>(pList->GetAt(0));
    }
    return pItem;
}

// Whether a connection joins anything besides the one object.
bool JoinsOthers(CGraphicItem* pItem, CModelObject* pObject) {
    // The first other member answers: a net of many pins is not walked once per pin.
    for (const CShortPtrArray* pList :
         {&pItem->GetPins(), &pItem->GetKind23Members(), &pItem->GetKind37Members(),
          &pItem->GetKind38Members(), &pItem->GetWires()}) {
        for (int i = 0; i < pList->GetSize(); ++i) {
            if (pList->GetAt(i) != pObject)
                return true;
        }
    }
    return false;
}

// A marker shows the marker drawing (through the copy its element keeps, of the same name).
bool IsMarker(CTableElement* pElement) {
    CStatus status;
    CModelObject* pDefinition = pElement->GetDefinition();
    return pDefinition != nullptr && KindOf(pDefinition) == WD_KIND_DRAWING75 &&
           pDefinition->GetName(status).CompareNoCase(WD_CHECK_MARKER_DRAWING) == 0;
}

// The names a port or pin stands for, upper-cased: a range name's members, else the name.
std::vector<CString> MemberNames(const CString& name) {
    std::vector<CString> names;
    CRangeName members(name);
    CStatus status;
    for (CString member = members.NextMember(status); status == 0; member = members.NextMember(status))
        names.push_back(member);
    if (names.empty())
        names.push_back(name);
    for (CString& member : names)
        member.MakeUpper();
    return names;
}

// The names of a map by name, sorted: the listings come in name order.
template <typename Map>
std::vector<CString> SortedKeys(const Map& map) {
    std::vector<CString> keys;
    keys.reserve(map.size());
    for (const auto& entry : map)
        keys.push_back(entry.first);
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace

CString FormatCheckPosition(double x, double y) {
    char buffer[2 * 330 + 8];
    char* pEnd = buffer + sizeof buffer;
    char* p = buffer;
    *p++ = '(';
    p = std::to_chars(p, pEnd, x, std::chars_format::fixed, 2).ptr;
    *p++ = ',';
    *p++ = ' ';
    p = std::to_chars(p, pEnd, y, std::chars_format::fixed, 2).ptr;
    *p++ = ')';
    return CString(buffer, static_cast<int>(p - buffer));
}

BOOL ParsePinNumber(const CString& text, long& rValue) {
    const char* pszText = text.GetString();
    char* pEnd = nullptr;
    errno = 0;
    const long nValue = std::strtol(pszText, &pEnd, 10);
    if (pEnd == pszText)
        return FALSE;
    while (*pEnd == ' ' || *pEnd == '\t')
        ++pEnd;
    if (*pEnd != '\0')
        return FALSE;
    // An overflowing run of digits reads as out of range, never as a wrapped value.
    rValue = errno == ERANGE ? (nValue < 0 ? -1 : kMaxPinNumber + 1) : nValue;
    return TRUE;
}

CTextExport::CTextExport(CConverterHost& host, int nRemoveOnly)
    : m_host(host), m_errorLabel(LoadText(WD_IDS_CHECK_ERROR_LABEL)),
      m_warningLabel(LoadText(WD_IDS_CHECK_WARNING_LABEL)), m_against(LoadText(WD_IDS_CHECK_AGAINST)) {
    for (auto& row : m_rules) {
        for (char& cell : row)
            cell = '-';
    }
    Prepare(nRemoveOnly);
}

CTextExport::~CTextExport() {
    if (m_pFile != nullptr)
        std::fclose(m_pFile);
}

void CTextExport::Prepare(int nRemoveOnly) {
    m_pDocument = m_host.GetConverterDocument();
    if (m_pDocument == nullptr)
        return;
    CStatus status;
    m_pMarkerDrawing = m_pDocument->LoadDrawing(WD_CHECK_MARKER_DRAWING, status);
    // A drawing of the user's under the marker name would lose its content to the markers' use.
    if (m_pMarkerDrawing != nullptr && KindOf(m_pMarkerDrawing) != WD_KIND_DRAWING75) {
        ShowErrorId(WD_IDS_CHECK_MARKER_KIND, TRUE, nullptr);
        return;
    }
    const CString designPath = m_pDocument->GetPathName();
    CPathName parts(designPath);
    m_options.designPath = designPath;
    m_options.outputPath =
        parts.GetDrive() + parts.GetDirectory() + parts.m_strTitle + LoadText(WD_IDS_CHECK_EXTENSION);
    m_options.nRemoveOnly = nRemoveOnly;
    if (!GetDesignCheckOptions(m_options))
        return;
    if (m_pMarkerDrawing == nullptr) {
        // Inside the change bracket, so that the open sheets take the new drawing.
        m_host.BeginChange(0, 0);
        CStatus created;
        m_pMarkerDrawing = m_pDocument->CreateDrawing(created, WD_KIND_DRAWING75, WD_CHECK_MARKER_DRAWING);
        if (m_pMarkerDrawing != nullptr) {
            CStatus added;
            static_cast<CDrawing*>(m_pMarkerDrawing)->AddElement40(added, -5, -5, 5, 5, 0, 2, 1, 0);
        }
        m_host.EndChange(0, 0);
        if (m_pMarkerDrawing == nullptr) {
            ShowErrorId(WD_IDS_CHECK_MARKER_CREATE, TRUE, nullptr);
            return;
        }
    }
    if (m_options.nRemoveOnly == 1) {
        m_bAccepted = TRUE;
        return;
    }
    m_bAccepted = TRUE;
    m_bRun = TRUE;
    m_bOpen = m_options.bOpenAfterwards;
    m_outputPath = m_options.outputPath;
    // Binary: the report's lines end in a line feed alone.
    m_pFile = std::fopen(m_outputPath, "wb");
    if (m_pFile != nullptr) {
        // A buffer of the check's own: stdio's would first ask the file's block size.
        m_pFileBuffer.reset(new char[kFileBufferSize]);
        std::setvbuf(m_pFile, m_pFileBuffer.get(), _IOFBF, kFileBufferSize);
    }
    if (m_pFile == nullptr) {
        ShowError(LoadText(WD_IDS_CHECK_CANNOT_WRITE) + m_outputPath, TRUE, nullptr);
        m_bRun = FALSE;
    }
    for (int i = 0; i < WD_CHECK_CLASS_COUNT; ++i) {
        const CString row = ReadCheckRuleRow(m_options.ruleRows[i]);
        for (int j = 0; j < WD_CHECK_CLASS_COUNT; ++j)
            m_rules[i][j] = row[j];
    }
}

void CTextExport::WriteLine(const CString& text) {
    if (m_pFile == nullptr)
        return;
    // Written as given: a design's names may hold '%'.
    if (std::fputs(text.GetString(), m_pFile) < 0 || std::fputc('\n', m_pFile) == EOF)
        m_bWriteFailed = TRUE;
}

void CTextExport::WriteLogged(const CString& text) {
    WriteLine(text);
    AddLogItem(text);
}

void CTextExport::Heading(UINT nHeading) {
    WriteLine(CString());
    WriteLogged(LoadText(nHeading));
}

std::vector<std::pair<CDrawingPage*, CModelObject*>> CTextExport::WalkPages() {
    std::vector<std::pair<CDrawingPage*, CModelObject*>> walked;
    // The instance tree gives a page once per instance: it is checked (and marked) once.
    std::unordered_set<CDrawingPage*> seen;
    CTypedEnumerator pages(m_host.GetConverterTree(), m_options.nScope == 1 ? 1 : 3);
    CModelObject* pFlag = nullptr;
    while (CModelObject* pObject = pages.Next(&pFlag)) {
        auto* pPage = dynamic_cast<CDrawingPage*>(pObject);
        if (pPage != nullptr && seen.insert(pPage).second)
            walked.emplace_back(pPage, pFlag);
    }
    return walked;
}

BOOL CTextExport::RemoveMarkers(const std::vector<std::pair<CDrawingPage*, CModelObject*>>& pages) {
    const CConverterHooks& hooks = GetConverterHooks();
    for (const auto& [pPage, pFlag] : pages) {
        if (hooks.pfnCheckProgress != nullptr && hooks.pfnCheckProgress()) {
            m_bRun = FALSE;
            return FALSE;
        }
        // Only the check's own markers: a kind-77 element the user placed stays.
        std::vector<CModelObject*> markers;
        const CShortPtrArray& list = pPage->GetList(CDrawingPage::kKind77List);
        for (int i = 0; i < list.GetSize(); ++i) {
            auto* pElement = static_cast<CTableElement*>(list.GetAt(i));
            if (IsMarker(pElement))
                markers.push_back(pElement);
        }
        for (CModelObject* pMarker : markers) {
            if (pPage->RemoveElement77(pMarker).IsFailure())
                continue;
            ++m_nRemovedMarkers;
            // An open capture keeps the removed marker for undo; without one nothing else owns it.
            if (!CEditSession::IsOpen(pPage))
                delete pMarker;
        }
    }
    return TRUE;
}

int CTextExport::RunTextExport() {
    if (!m_bAccepted && !m_bRun)
        return 1;
    m_nResult = 1;
    const CConverterHooks& hooks = GetConverterHooks();
    if (hooks.pfnBeginProgress != nullptr)
        hooks.pfnBeginProgress(m_bRun ? WD_IDS_CHECK_PROGRESS_TITLE : WD_IDS_CHECK_REMOVING,
                               WD_IDS_CHECK_PROGRESS);
    m_host.BeginChange(0, 0);
    // One walk of the tree serves the markers' removal and the check.
    const std::vector<std::pair<CDrawingPage*, CModelObject*>> pages = WalkPages();
    if (RemoveMarkers(pages) && m_bRun) {
        AddLogItem(LoadText(WD_IDS_CHECK_CAPTION));
        // The pages by their container, in the walk's order.
        std::vector<CContainer> containers;
        for (const auto& [pPage, pFlag] : pages) {
            CPageOwner* pOwner = pPage->GetOwner();
            if (containers.empty() || containers.back().pOwner != pOwner) {
                CStatus status;
                CContainer container;
                container.pOwner = pOwner;
                container.name = pOwner != nullptr ? pOwner->GetContainerName(status) : CString();
                // The instance tree reaches a definition through an instance: the heading names
                // the first one (the sheet is checked once, for all of them).
                if (auto* pInstance = dynamic_cast<CInstanceItem*>(pFlag))
                    container.instancePath = pInstance->GetPathText(status, '/');
                containers.push_back(container);
            }
            containers.back().pages.push_back(pPage);
        }
        // The whole design of the instance tree is judged net by net before its sheets.
        bool bCancelled = false;
        if (m_options.nScope == 0 && m_host.GetConverterTree()->GetFormatValue() == 2) {
            bCancelled = hooks.pfnCheckProgress != nullptr && hooks.pfnCheckProgress();
            if (!bCancelled)
                PreCheckDesignNets();
        }
        for (const CContainer& container : containers) {
            if (bCancelled || (hooks.pfnCheckProgress != nullptr && hooks.pfnCheckProgress()))
                break;
            WriteContainer(container);
        }
        FinishReport();
    }
    m_host.EndChange(0, 0);
    if (hooks.pfnEndProgress != nullptr)
        hooks.pfnEndProgress();
    if (m_bRun && !m_bReportWritten)
        m_nResult = 0;
    return m_nResult;
}

void CTextExport::FinishReport() {
    if (m_pFile == nullptr)
        return;
    const bool bCloseFailed = std::fclose(m_pFile) != 0;
    m_pFile = nullptr;
    if (m_bWriteFailed || bCloseFailed) {
        ShowError(LoadText(WD_IDS_CHECK_CANNOT_WRITE) + m_outputPath, TRUE, nullptr);
        return;
    }
    m_bReportWritten = TRUE;
}

void CTextExport::WriteContainer(const CContainer& container) {
    const CString& name = container.name;
    const CString rule = LoadText(WD_IDS_CHECK_RULE);
    WriteLine(CString());
    WriteLine(rule);
    CString heading = LoadText(WD_IDS_CHECK_SHEET);
    if (!container.instancePath.IsEmpty()) {
        heading += container.instancePath;
        heading += kSeparator;
    }
    heading += name;
    WriteLogged(heading);
    WriteLine(rule);
    WriteLogged(LoadText(WD_IDS_CHECK_HEADING));

    m_references.clear();
    m_nameSymbols.clear();
    m_connectionNames.clear();
    std::set<CString> pointNames;
    for (CDrawingPage* pPage : container.pages) {
        const CShortPtrArray& items = pPage->GetConnectionItems();
        for (int i = 0; i < items.GetSize(); ++i)
            CheckConnection(static_cast<CGraphicItem*>(items.GetAt(i)), pointNames);
        const CShortPtrArray& buses = pPage->GetBusItems();
        for (int i = 0; i < buses.GetSize(); ++i)
            CheckRanges(static_cast<CGraphicItem*>(buses.GetAt(i)));
    }
    for (CDrawingPage* pPage : container.pages)
        CheckSymbols(pPage);

    if (m_options.bConnections) {
        Heading(WD_IDS_CHECK_CONNECTIONS);
        ReportList(m_undriven, 'W', WD_IDS_CHECK_UNDRIVEN);
        ReportDesignWide(m_designUndriven, container, WD_IDS_CHECK_UNDRIVEN);
        ReportList(m_singlePin, 'W', WD_IDS_CHECK_SINGLE_PIN);
        ReportDesignWide(m_designSinglePin, container, WD_IDS_CHECK_SINGLE_PIN);
        ReportList(m_inconsistentRanges, 'W', WD_IDS_CHECK_RANGE_MISMATCH);
        ReportList(m_unnamedRanges, 'E', WD_IDS_CHECK_RANGE_UNNAMED);
    }
    if (m_options.bUnusedNames) {
        Heading(WD_IDS_CHECK_UNUSED_NAMES);
        ReportNamesGivenOnce(container);
        ReportList(m_nameTwice, 'W', WD_IDS_CHECK_NAME_TWICE);
    }
    if (m_options.bDefinitionPins) {
        Heading(WD_IDS_CHECK_DEFINITION_PINS);
        ReportList(m_definitionMismatch, 'W', WD_IDS_CHECK_NO_PORT);
        ReportList(m_unusedPorts, 'W', WD_IDS_CHECK_UNUSED_PORT);
        ReportList(m_classMismatch, 'W', WD_IDS_CHECK_PORT_CLASS);
    }
    if (m_options.bReferenceNames) {
        Heading(WD_IDS_CHECK_NAMING);
        ReportList(m_noDigit, '-', WD_IDS_CHECK_NO_DIGIT);
        ReportList(m_twoDefinitions, '-', WD_IDS_CHECK_TWO_DEFINITIONS);
        ReportList(m_differentValues, 'E', WD_IDS_CHECK_DIFFERENT_VALUES);
    }
    if (m_options.bDuplicateRefs) {
        Heading(WD_IDS_CHECK_DUPLICATES);
        ReportList(m_duplicates, '-', WD_IDS_CHECK_DUPLICATE);
    }
    if (m_options.bSymbolRules) {
        Heading(WD_IDS_CHECK_SYMBOL_RULES);
        CheckSymbolRules(container);
    }
    if (m_options.bOffGrid) {
        Heading(WD_IDS_CHECK_OFF_GRID_HEADING);
        ReportList(m_offGrid, '-', WD_IDS_CHECK_OFF_GRID);
    }
    if (m_options.bIndex) {
        Heading(WD_IDS_CHECK_INDEX_NAMES);
        for (const CString& name : SortedKeys(m_connectionNames))
            WriteLogged(kIndent + name);
        Heading(WD_IDS_CHECK_INDEX_REFERENCES);
        for (const CString& reference : SortedKeys(m_references))
            WriteLogged(kIndent + reference);
    }
    if (m_options.bAliases) {
        Heading(WD_IDS_CHECK_ALIASES);
        for (CDrawingPage* pPage : container.pages)
            WriteAliases(pPage);
    }
    m_undriven.clear();
    m_singlePin.clear();
    m_inconsistentRanges.clear();
    m_unnamedRanges.clear();
    m_nameTwice.clear();
    m_noDigit.clear();
    m_duplicates.clear();
    m_offGrid.clear();
}

// Each named connection of the page, then every further name it carries.
void CTextExport::WriteAliases(CDrawingPage* pPage) {
    const CString alias = LoadText(WD_IDS_CHECK_ALIAS);
    const CShortPtrArray& items = pPage->GetConnectionItems();
    for (int i = 0; i < items.GetSize(); ++i) {
        auto* pItem = static_cast<CGraphicItem*>(items.GetAt(i));
        CStatus status;
        const CString own = pItem->GetName(status);
        if (own.IsEmpty())
            continue;
        WriteLogged(kIndent + own);
        CObjectQuery names(pItem);
        CString name;
        for (names.Run(status, name); status == 0; names.Run(status, name)) {
            if (name != own)
                WriteLogged(alias + name);
        }
    }
}

void CTextExport::PreCheckDesignNets() {
    auto* pDocument = dynamic_cast<CAltFormatDocument*>(m_host.GetConverterTree()->GetSecondFormatDocument());
    CDocumentHierarchy* pHierarchy = pDocument != nullptr ? pDocument->GetHierarchy() : nullptr;
    if (pHierarchy == nullptr || pDocument->GetTopInstance() == nullptr)
        return;
    CStatus status;
    if (!pHierarchy->HasNets())
        pHierarchy->BuildNets(status);
    if (status.IsFailure() || !pHierarchy->HasNets())
        return;
    // A connection of a definition placed twice is one page item for two design nets: it is
    // reported once, whichever net finds it first.
    std::unordered_set<CGraphicItem*> undriven;
    std::unordered_set<CGraphicItem*> singlePin;
    // A definition net stands in a design net once per instance of its sheet: its items are
    // covered the first time.
    std::unordered_set<CNameValueItem*> definitionNets;
    size_t nPosition = 0;
    while (auto* pNet = dynamic_cast<CMultiObject*>(pHierarchy->NextNet(nPosition, FALSE))) {
        int nPins = 0;
        int nDrivers = 0;
        CInstanceWalkIter pins(pNet, CInstanceWalkIter::STATE_PINS);
        CStatus walked;
        while (CModelObject* pMirror = pins.Next(walked)) {
            ++nPins;
            auto* pPinMirror = dynamic_cast<CMirrorChild*>(pMirror);
            CStatus owner;
            CModelObject* pPin = pPinMirror != nullptr ? pPinMirror->GetOwnerUnlessKind79(owner) : nullptr;
            const int nClass = pPin != nullptr && IsPinKind(KindOf(pPin)) ? PinClass(pPin) : -1;
            if ((nClass >= 1 && nClass <= 5) || nClass == 7)
                ++nDrivers;
        }
        for (CMirroredValue* pMember : pNet->GetMembers()) {
            auto* pDefinitionNet = dynamic_cast<CNameValueItem*>(pMember->GetMirrored());
            if (pDefinitionNet == nullptr)
                continue;
            const CShortPtrArray& items = pDefinitionNet->GetMembers();
            if (definitionNets.insert(pDefinitionNet).second)
                for (int i = 0; i < items.GetSize(); ++i)
                    m_covered.insert(static_cast<CGraphicItem*>(items.GetAt(i)));
            if (items.GetSize() == 0 || (nDrivers > 0 && nPins >= 2))
                continue;
            auto* pFirst = static_cast<CGraphicItem*>(items.GetAt(0));
            CModelObject* pContainer = pDefinitionNet->GetContainer() != nullptr
                                           ? pDefinitionNet->GetContainer()->GetContainerObject()
                                           : nullptr;
            if (nDrivers == 0 && undriven.insert(pFirst).second)
                m_designUndriven.emplace_back(pContainer, pFirst);
            if (nPins < 2 && singlePin.insert(pFirst).second)
                m_designSinglePin.emplace_back(pContainer, pFirst);
        }
    }
}

// The pre-check's findings of the container's own connections (each once, where it is drawn).
void CTextExport::ReportDesignWide(std::vector<std::pair<CModelObject*, CGraphicItem*>>& list,
                                   const CContainer& container, UINT nMessage) {
    auto* pOwner = dynamic_cast<CModelObject*>(container.pOwner);
    for (const auto& [pContainer, pItem] : list) {
        if (pContainer == pOwner)
            ReportCheckFinding('W', nMessage, FirstMember(pItem), CString());
    }
}

// A local name that one element alone carries joins nothing, unless it is also a port's name.
void CTextExport::ReportNamesGivenOnce(const CContainer& container) {
    CDefinitionContainer* pDefinition =
        CDefinitionContainer::From(dynamic_cast<CModelObject*>(container.pOwner));
    if (pDefinition == nullptr)
        return;
    CStatus status;
    pDefinition->BuildWordIndex(status, FALSE);
    if (status.IsFailure())
        return;
    const CWordIndex& index = pDefinition->GetWordIndex();
    std::vector<std::pair<CString, CModelObject*>> once;
    for (const auto& [word, pEntry] : index.GetKind38Map().Entries<CWordIndexEntry>()) {
        CStatus found;
        if (pEntry == nullptr || pEntry->GetElementCount() > 1 || index.Find(word, found) != nullptr)
            continue;
        CModelObject* pAt = pEntry->GetElementCount() > 0
                                ? static_cast<CModelObject*>(pEntry->GetElements().GetAt(0))
                                : pEntry;
        once.emplace_back(word, pAt);
    }
    // By name: the map's order is its buckets'.
    std::sort(once.begin(), once.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [word, pAt] : once)
        ReportCheckFinding('W', WD_IDS_CHECK_NAME_ONCE, pAt, CString());
}

void CTextExport::ReportList(std::vector<CModelObject*>& list, char chSeverity, UINT nMessage) {
    for (CModelObject* pObject : list)
        ReportCheckFinding(chSeverity, nMessage, pObject, CString());
    list.clear();
}

void CTextExport::CountPin(CModelObject* pPin, int nClass, bool bDriver) {
    CheckPinRules(nClass, pPin);
    ++m_counters[nClass];
    if (bDriver)
        ++m_nDrivers;
}

void CTextExport::CheckConnection(CGraphicItem* pItem, std::set<CString>& pointNames) {
    for (int& nCounter : m_counters)
        nCounter = 0;
    m_nPins = 0;
    m_nDrivers = 0;
    CStatus status;
    // Named points: each name once for the sheet.
    for (const CShortPtrArray* pList : {&pItem->GetKind37Members(), &pItem->GetKind38Members()}) {
        for (int i = 0; i < pList->GetSize(); ++i) {
            auto* pPoint = static_cast<CModelObject*>(pList->GetAt(i));
            if (!pointNames.insert(pPoint->GetName(status)).second)
                continue;
            if (m_counters[14] > 0)
                CheckPinRules(14, pPoint);
            ++m_counters[14];
            ++m_nDrivers;
        }
    }
    // Net elements count as groups of their type.
    const CShortPtrArray& ports = pItem->GetKind23Members();
    for (int i = 0; i < ports.GetSize(); ++i) {
        auto* pPort = static_cast<CKind23NetElement*>(ports.GetAt(i));
        const int32_t nType = pPort->GetTypedValue();
        if (nType >= 0 && nType <= 6)
            CountPin(pPort, 7 + nType, nType == 0 || nType == 1 || nType == 4 || nType == 5);
        else
            ReportCheckFinding('E', WD_IDS_CHECK_BAD_TYPE, pPort, CString());
        ++m_nPins;
    }
    CLinkIter pins(pItem);
    while (CModelObject* pPin = pins.Next(status)) {
        const int nClass = PinClass(pPin);
        if (nClass >= 0 && nClass <= 6) {
            CountPin(pPin, nClass, nClass >= 1 && nClass <= 5);
        } else if (nClass == 7) {
            if (pointNames.insert(pPin->GetName(status)).second)
                CountPin(pPin, 14, true);
        } else {
            ReportCheckFinding('E', WD_IDS_CHECK_BAD_CLASS, pPin, CString());
        }
        ++m_nPins;
    }
    if (m_covered.count(pItem) == 0) {
        if (m_nPins < 2)
            m_singlePin.push_back(FirstMember(pItem));
        if (m_nDrivers == 0)
            m_undriven.push_back(FirstMember(pItem));
    }
    // A name two connections of the sheet carry, once per further connection.
    CObjectQuery names(pItem);
    CString name;
    for (names.Run(status, name); !status.IsFailure() && status == 0; names.Run(status, name)) {
        auto [found, bNew] = m_connectionNames.try_emplace(name, pItem);
        if (!bNew && found->second != pItem)
            m_nameTwice.push_back(FirstMember(pItem));
    }
}

// Every range a bus carries has the members of its first; a bus without any name is an error.
void CTextExport::CheckRanges(CGraphicItem* pBus) {
    CObjectQuery names(pBus);
    CStatus status;
    CString name;
    bool bNamed = false;
    bool bFirst = true;
    int nFirst = 0;
    int nLast = 0;
    for (names.Run(status, name); status == 0; names.Run(status, name)) {
        bNamed = true;
        CString base;
        int nFrom = 0;
        int nTo = 0;
        if (!ParseRangeName(name, base, nFrom, nTo))
            continue;
        if (bFirst) {
            bFirst = false;
            nFirst = nFrom;
            nLast = nTo;
        } else if (nFrom != nFirst || nTo != nLast) {
            m_inconsistentRanges.push_back(FirstMember(pBus));
        }
    }
    if (!bNamed)
        m_unnamedRanges.push_back(FirstMember(pBus));
}

void CTextExport::CheckSymbols(CDrawingPage* pPage) {
    const CShortPtrArray& instances = pPage->GetList(CDrawingPage::kInstances);
    for (int i = 0; i < instances.GetSize(); ++i) {
        auto* pSymbol = static_cast<CElementItem*>(instances.GetAt(i));
        const int nKind = KindOf(pSymbol);
        const CString reference = SymbolText(pSymbol);
        if (!reference.IsEmpty() && !m_references.try_emplace(reference, pSymbol).second &&
            m_options.bDuplicateRefs)
            m_duplicates.push_back(pSymbol);
        if (m_options.bReferenceNames && nKind == 13 && !reference.IsEmpty()) {
            const char chLast = reference[reference.GetLength() - 1];
            if (chLast < '0' || chLast > '9')
                m_noDigit.push_back(pSymbol);
            CheckNameBinding(static_cast<CKind13Element*>(pSymbol), reference);
        }
        if (m_options.bOffGrid && (pSymbol->GetX() % kGrid != 0 || pSymbol->GetY() % kGrid != 0))
            m_offGrid.push_back(pSymbol);
        if (m_options.bDefinitionPins)
            CheckDefinitionPins(pSymbol);
        for (int nPin = 0; nPin < pSymbol->GetPinCount(); ++nPin) {
            CPin* pPin = pSymbol->GetPin(nPin);
            const int nClass = PinClass(pPin);
            if (nClass >= 0 && nClass <= 6)
                CheckUnconnectedPin(nClass, pPin);
            else if (nClass == 7)
                CheckUnconnectedPin(14, pPin);
            else
                ReportCheckFinding('E', WD_IDS_CHECK_BAD_CLASS, pPin, CString());
        }
    }
    const CShortPtrArray& ports = pPage->GetList(CDrawingPage::kKind23List);
    for (int i = 0; i < ports.GetSize(); ++i) {
        auto* pPort = static_cast<CKind23NetElement*>(ports.GetAt(i));
        const int32_t nType = pPort->GetTypedValue();
        if (nType >= 0 && nType <= 6)
            CheckUnconnectedPin(7 + nType, pPort);
        else
            ReportCheckFinding('E', WD_IDS_CHECK_BAD_TYPE, pPort, CString());
    }
}

CModelObject* CTextExport::DefinitionOf(CElementItem* pSymbol) {
    if (pSymbol->GetDefinitionName().IsEmpty())
        return nullptr;
    // Symbols of one definition name, library and drawing resolve alike: the names are atoms of
    // their document, so their places tell them apart.
    auto [found, bNew] = m_symbolDefinitions.try_emplace(
        std::make_tuple(&pSymbol->GetDefinitionName(), &pSymbol->GetLibraryName(), pSymbol->GetDefinition()),
        nullptr);
    if (bNew) {
        CStatus status;
        found->second = pSymbol->ResolveDefinition(status);
    }
    return found->second;
}

void CTextExport::CheckDefinitionPins(CElementItem* pSymbol) {
    CStatus status;
    CModelObject* pDefinition = DefinitionOf(pSymbol);
    auto* pOwner = dynamic_cast<CPageOwner*>(pDefinition);
    if (pOwner == nullptr || KindOf(pDefinition) != 9)
        return;
    auto [found, bNew] = m_definitionPorts.try_emplace(pDefinition);
    CDefinitionPorts& definition = found->second;
    if (bNew) {
        std::map<CString, CPortEntry> byName;
        for (int nPage = 0; nPage < pOwner->GetPageCount(); ++nPage) {
            CStatus loaded;
            CDrawingPage* pPage = pOwner->LoadPageAt(nPage, loaded);
            const CShortPtrArray* pList =
                pPage != nullptr ? &pPage->GetList(CDrawingPage::kKind23List) : nullptr;
            for (int i = 0; pList != nullptr && i < pList->GetSize(); ++i) {
                auto* pPort = static_cast<CKind23NetElement*>(pList->GetAt(i));
                for (const CString& key : MemberNames(pPort->GetName(status))) {
                    CPortEntry& entry = byName[key];
                    entry.nType = pPort->GetTypedValue();
                    entry.ports.push_back(pPort);
                }
            }
        }
        definition.ports.assign(std::make_move_iterator(byName.begin()),
                                std::make_move_iterator(byName.end()));
    }
    const auto& ports = definition.ports;
    std::vector<char> matched(ports.size(), 0);
    for (int nPin = 0; nPin < pSymbol->GetPinCount(); ++nPin) {
        CPin* pPin = pSymbol->GetPin(nPin);
        auto [known, bFirst] = definition.bySignal.try_emplace(pPin->GetSignal(status));
        CPinMatch& match = known->second;
        if (bFirst) {
            const int nClass = PinClass(pPin);
            for (const CString& name : MemberNames(pPin->GetPinName(status))) {
                const auto port =
                    std::lower_bound(ports.begin(), ports.end(), name,
                                     [](const auto& entry, const CString& key) { return entry.first < key; });
                if (port == ports.end() || port->first != name) {
                    match.bMissing = true;
                    continue;
                }
                match.matched.push_back(static_cast<size_t>(port - ports.begin()));
                if (port->second.nType != nClass)
                    match.bOtherClass = true;
            }
        }
        for (size_t nPort : match.matched)
            matched[nPort] = 1;
        if (match.bMissing)
            m_definitionMismatch.push_back(pPin);
        if (match.bOtherClass)
            m_classMismatch.push_back(pPin);
    }
    // A port once, whichever of its members no pin stands for.
    std::unordered_set<CModelObject*> unused;
    for (size_t i = 0; i < ports.size(); ++i) {
        if (matched[i] != 0)
            continue;
        for (CModelObject* pPort : ports[i].second.ports) {
            if (unused.insert(pPort).second)
                m_unusedPorts.push_back(pPort);
        }
    }
}

// Symbols of one name stand for one part: one definition list, the same values.
void CTextExport::CheckNameBinding(CKind13Element* pSymbol, const CString& name) {
    auto [first, bNewName] = m_nameSymbols.try_emplace(name, pSymbol->GetList(), pSymbol);
    if (bNewName)
        return;
    if (first->second.first != pSymbol->GetList())
        m_twoDefinitions.push_back(pSymbol);
    CStatus status;
    for (UINT nProperty : {kValueName, kThirdTextName}) {
        if (GetPropertyTextById(pSymbol, nProperty, status) !=
            GetPropertyTextById(first->second.second, nProperty, status)) {
            m_differentValues.push_back(pSymbol);
            return;
        }
    }
}

void CTextExport::CheckSymbolRules(const CContainer& container) {
    std::vector<CNamedList*> lists;
    CStatus status;
    const CString pathProperty = LoadText(WD_IDS_CHECK_PATH_PROPERTY);
    const bool bSeveralPages = container.pOwner != nullptr && container.pOwner->GetPageCount() > 1;
    for (CDrawingPage* pPage : container.pages) {
        const CShortPtrArray& instances = pPage->GetList(CDrawingPage::kInstances);
        for (int i = 0; i < instances.GetSize(); ++i) {
            auto* pSymbol = static_cast<CElementItem*>(instances.GetAt(i));
            const int nState = pSymbol->GetState();
            if (nState > 9 || (nState == 9 && pSymbol->FindUserProperty(pathProperty, status) == nullptr))
                ReportCheckFinding('E', WD_IDS_CHECK_STATE, pSymbol, CString());
            // A hierarchical block: a symbol whose definition is a container (kind 9).
            const bool bBlock = KindOf(DefinitionOf(pSymbol)) == 9;
            if (bBlock && bSeveralPages)
                ReportCheckFinding('E', WD_IDS_CHECK_BLOCK_PAGES, pSymbol, CString());
            if (KindOf(pSymbol) == 13) {
                CNamedList* pList = static_cast<CKind13Element*>(pSymbol)->GetList();
                if (pList != nullptr && std::find(lists.begin(), lists.end(), pList) == lists.end())
                    lists.push_back(pList);
            }
            for (int nPin = 0; nPin < pSymbol->GetPinCount(); ++nPin) {
                CPin* pPin = pSymbol->GetPin(nPin);
                // A bus pin stands for a block's port range; a part's pin is one connection.
                if (!bBlock && KindOf(pPin) == WD_KIND_RANGE_PIN)
                    ReportCheckFinding('E', WD_IDS_CHECK_RANGE_PIN, pPin, CString());
                CStatus read;
                const CString number = pPin->GetDefinitionText(read);
                if (number.IsEmpty())
                    continue;
                long nValue = 0;
                if (!ParsePinNumber(number, nValue))
                    ReportCheckFinding('E', WD_IDS_CHECK_PIN_NUMBER_TEXT, pPin, number);
                else if (nValue < 0 || nValue > kMaxPinNumber)
                    ReportCheckFinding('E', WD_IDS_CHECK_PIN_NUMBER_RANGE, pPin, number);
            }
        }
        const CShortPtrArray& graphics = pPage->GetList(CDrawingPage::kBlockElements);
        for (int i = 0; i < graphics.GetSize(); ++i) {
            auto* pGraphic = static_cast<CModelObject*>(graphics.GetAt(i));
            const int nKind = KindOf(pGraphic);
            if (nKind != 30 && nKind != 61 && !(nKind == 56 && pPage->TestGroupElement(pGraphic) == 1))
                ReportCheckFinding('E', WD_IDS_CHECK_GRAPHIC, pGraphic, CString());
        }
        const CShortPtrArray& titles = pPage->GetList(CDrawingPage::kKind65List);
        for (int i = 1; i < titles.GetSize(); ++i)
            ReportCheckFinding('E', WD_IDS_CHECK_TITLE_BLOCKS, static_cast<CModelObject*>(titles.GetAt(i)),
                               CString());
    }
    auto* pContainer = dynamic_cast<CModelObject*>(container.pOwner);
    for (CNamedList* pList : lists) {
        const CString listName = pList->GetName(status);
        const int nEntries = pList->GetCount(status);
        if (nEntries > kMaxListEntries)
            ReportCheckFinding('E', WD_IDS_CHECK_LIST_SIZE, pContainer, listName);
        // The units of one part are drawn by one symbol: an entry drawn by another is a second part
        // under the list's name. (Entries' own names are the units' names and differ by design.)
        CListEntry* pFirst = nEntries > 0 ? pList->GetItem(0, status) : nullptr;
        for (int i = 1; pFirst != nullptr && i < nEntries; ++i) {
            CListEntry* pEntry = pList->GetItem(i, status);
            if (pEntry != nullptr && pEntry->GetTargetName().CompareNoCase(pFirst->GetTargetName()) != 0)
                ReportCheckFinding('E', WD_IDS_CHECK_LIST_TARGET, pContainer,
                                   listName + kPinSeparator + pEntry->GetName(status));
        }
    }
}

void CTextExport::ReportCheckFinding(char chSeverity, UINT nMessage, CModelObject* pObject,
                                     const CString& supplement) {
    const CLocation where = Locate(pObject);
    // Each message's text and parts once a run: a design may give thousands of one kind.
    auto [found, bNew] = m_messages.try_emplace(nMessage);
    CMessageParts& parts = found->second;
    if (bNew) {
        parts.text = LoadText(nMessage);
        SplitMessageText(parts.text, parts.p1, parts.p2, parts.p3, parts.p4);
        parts.line = parts.p1 + " " + parts.p3 + kSeparator + parts.p4 + kSeparator;
    }
    const CString& text = parts.text;

    CString position;
    if (where.pPage != nullptr) {
        // A page without a units factor (no unit length) is taken at one unit a pixel.
        double dFactor = where.pPage->GetUnitsFactor();
        if (dFactor == 0 || !std::isfinite(dFactor))
            dFactor = 1;
        position = FormatCheckPosition(where.x / dFactor, where.y / dFactor);
    }
    // Appended in place: a temporary for each piece was most of a finding's cost.
    CString objectText = where.text;
    if (!supplement.IsEmpty()) {
        objectText += ' ';
        objectText += supplement;
    }
    CString shown = text;
    if (!position.IsEmpty()) {
        shown += ' ';
        shown += position;
    }
    shown += kSeparator;
    shown += objectText;

    CString label;
    switch (chSeverity) {
    case '-':
        ShowNotice(shown, FALSE, nullptr);
        ++m_counts.nNotes;
        break;
    case 'E':
        ShowError(shown, FALSE, nullptr);
        label = m_errorLabel;
        ++m_counts.nErrors;
        break;
    case 'W':
        ShowWarning(shown, FALSE, nullptr);
        label = m_warningLabel;
        ++m_counts.nWarnings;
        break;
    default:
        break;
    }
    ++m_counts.byMessage[nMessage];
    CString line = label;
    line += parts.line;
    line += objectText;
    WriteLine(line);

    if (where.pPage == nullptr || chSeverity == '-' || m_pMarkerDrawing == nullptr)
        return;
    if (chSeverity != 'E' && !(chSeverity == 'W' && m_options.bMarkWarnings))
        return;
    const CString markerText = label + parts.p1 + parts.p2 + " " + parts.p3 + kSeparator + parts.p4;
    CStatus status;
    if (where.pPage->AddKind77Element(status, markerText, parts.p4, objectText, position, m_pMarkerDrawing,
                                      where.x, where.y, 0, 0) != nullptr) {
        ++m_counts.nMarkers;
        m_nResult = 0;
    }
}

const CString& CTextExport::ClassName(int nClass) {
    // Only findings of the rules name the classes: most runs never need them.
    CString& name = m_classNames[nClass];
    if (name.IsEmpty())
        name = m_options.ruleNames[nClass].SpanExcluding(kClassSeparators);
    return name;
}

int CTextExport::CheckPinRules(int nClass, CModelObject* pPin) {
    int nResult = 1;
    for (int j = 0; j < WD_CHECK_UNCONNECTED; ++j) {
        const char chCell = m_rules[nClass][j];
        if (m_counters[j] <= 0 || chCell == '-')
            continue;
        ReportCheckFinding(chCell, WD_IDS_CHECK_PIN_RULE, pPin, ClassName(nClass) + m_against + ClassName(j));
        if (chCell == 'E')
            nResult = 0;
    }
    return nResult;
}

int CTextExport::CheckUnconnectedPin(int nClass, CModelObject* pObject) {
    const char chCell = m_rules[nClass][WD_CHECK_UNCONNECTED];
    if (chCell == '-')
        return 1;
    const int nKind = KindOf(pObject);
    CStatus status;
    if (IsPinKind(nKind)) {
        auto* pPin = static_cast<CPin*>(pObject);
        if (pPin->IsPinConnected())
            return 1;
        CDrawingPage* pPage = pPin->GetPage();
        CGraphicItem* pItem =
            pPage != nullptr ? CPageConnectivity::Get().ResolveOwner(pPage, pObject, status) : nullptr;
        if (pItem != nullptr && JoinsOthers(pItem, pObject))
            return 1;
    } else if (nKind == 23) {
        auto* pPort = static_cast<CNetElement*>(pObject);
        CDrawingPage* pPage = pPort->GetPage();
        CGraphicItem* pItem =
            pPage != nullptr ? CPageConnectivity::Get().ResolveOwner(pPage, pObject, status) : nullptr;
        if (pItem != nullptr) {
            if (JoinsOthers(pItem, pObject))
                return 1;
        } else if (pPage != nullptr) {
            CStatus found;
            if (CPageConnectivity::Get().FindByName(pPage, pPort->GetConnectionName(found), found) != nullptr)
                return 1;
        }
    } else {
        return 1;
    }
    ReportCheckFinding(chCell, WD_IDS_CHECK_UNCONNECTED, pObject, kUnconnectedNote);
    return chCell == 'E' ? 0 : 1;
}
