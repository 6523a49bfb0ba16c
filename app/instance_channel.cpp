/*
 * Exchanges selections, sheet contents, values and the design name with a partner through shared
 * memory blocks. The sending methods fill a block first and then post a notice; the notice
 * handlers read what the partner wrote and pass it to the open projects or shapes. Published pins
 * and symbols that have a shape get tokens, which the partner's value records bring back to find
 * that shape. Tokens hold for one publication, so EmptyObjectBlock must start a new generation
 * before new ones are taken. Sending and receiving depend on the switch in the general settings.
 */
#include "app/instance_channel.h"

#include "app/design_app.h"
#include "app/log_doc.h"
#include "app/palette_doc_template.h"
#include "connect/instance_item.h"
#include "dbcore/document/alt_format_document.h"
#include "documents/design/design_doc.h"
#include "documents/drawing/drawing_doc.h"
#include "documents/drawing/type_map.h"
#include "documents/sheet/sheet_doc.h"
#include "elements/blocks/net_element.h"
#include "elements/instances/instance_element.h"
#include "elements/instances/instance_pin.h"
#include "elements/pages/drawing_page.h"
#include "elements/wires/polyline_element.h"
#include "graphics/shapes/instance_pin_shape.h"
#include "graphics/shapes/instance_shape.h"
#include "graphics/shapes/point_list_shape.h"
#include "graphics/shapes/symbol_shape.h"
#include "params/sets/general_settings.h"
#include "platform/win/kernel/text.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <unordered_set>

namespace {

constexpr char kSeparator = '.';
constexpr UINT kProjectTemplate = 4008;

// Calls fn for every open project, in the template's order; documents of other classes are
// skipped, and without the template fn is not called at all. GetNextDoc moves the position on
// before fn runs.
template <typename Fn>
void ForEachProject(Fn fn) {
    CPaletteDocTemplate* pTemplate = LookupTemplateById(kProjectTemplate);
    if (pTemplate == nullptr)
        return;
    POSITION position = pTemplate->GetFirstDocPosition();
    while (position != nullptr)
        if (auto* pProject = dynamic_cast<CDesignDoc*>(pTemplate->GetNextDoc(position)))
            fn(pProject);
}

// Path "A.B" and name "C" give "A.B.C"; an empty path gives plain "C", without a leading
// separator.
CString Prefixed(const CString& path, const CString& name) {
    return path.IsEmpty() ? name : path + kSeparator + name;
}

void Broadcast(LPARAM nHint) {
    if (CAppBase* pApp = GetAppBase())
        pApp->BroadcastToTemplates(0, static_cast<DWORD>(nHint), 0);
}

} // namespace

CInstanceChannel::CInstanceChannel() {
    if (IsEnabled())
        Reconnect();
}

CInstanceChannel::~CInstanceChannel() {
    // The records are cleared and the notice posted before Close, while the block is still there
    // for the partner to read as empty.
    if (HasObjectBlock()) {
        GetObjectBlock().ResetRecords();
        PostNotice1();
    }
    Close();
}

// The setting is read afresh on each call, so switching it takes effect at the next send or notice
// without rebuilding the channel. No application or no settings counts as off.
BOOL CInstanceChannel::IsEnabled() {
    CDesignApp* pApp = GetDesignApp();
    return pApp != nullptr && pApp->GetEditSettings() != nullptr &&
           pApp->GetEditSettings()->GetBoolSetting3() != 0;
}

int CInstanceChannel::Reconnect() {
    // The base class connects first, since the calls below write to the blocks. The tables are
    // then emptied because they describe what was published before; with them empty,
    // OnValuesNotice matches no record and only broadcasts its hint.
    CSharedMemChannel::Reconnect();
    m_publishedSheets.RemoveAll();
    m_published.clear();
    m_documentTokens.clear();
    PublishDesignName();
    OnValuesNotice();
    return 1;
}

void CInstanceChannel::ReportProblem(const CString& text) {
    AddLogText(text);
}

// ---- Names -----------------------------------------------------------------------------------

CModelObject* CInstanceChannel::GetSheetInstance(CDocument* pDocument) {
    auto* pSheet = dynamic_cast<CSheetDoc*>(pDocument);
    if (pSheet == nullptr)
        return nullptr;
    // The sheet's own context wins; the project's registration is asked only when there is none.
    // The result is null for a sheet outside a project or one registered for something other than
    // an instance, and SendDrawingSelection then sends nothing.
    if (auto* pContext = dynamic_cast<CModelObject*>(pSheet->GetInstanceContext()))
        return pContext;
    // A sheet a project opened through an instance line is registered for that instance.
    auto* pProject = dynamic_cast<CDesignDoc*>(pSheet->GetDesignDocument());
    if (pProject == nullptr)
        return nullptr;
    return dynamic_cast<CInstanceItem*>(pProject->FindObjectOf(pDocument));
}

CString CInstanceChannel::ElementName(CModelObject* pElement, CModelObject* pInstance, int nState) const {
    CStatus status;
    // Seen through an instance, an element may have a copy of its own with another name, found by
    // its master. Without such a copy, or in another naming state, the element's own name is used.
    if (nState == kNamingThroughInstance)
        if (auto* pItem = dynamic_cast<CInstanceItem*>(pInstance))
            if (CInstanceItem* pCopy = pItem->FindInMapByMaster(pElement, status))
                return pCopy->GetName(status);
    return pElement->GetName(status);
}

CString CInstanceChannel::InstancePath(CModelObject* pInstance, int nState) const {
    // Anything but an instance gives an empty path, which Prefixed leaves out of the names.
    auto* pItem = dynamic_cast<CInstanceItem*>(pInstance);
    if (pItem == nullptr)
        return CString();
    CStatus status;
    // The path must follow the same naming state as ElementName, or a record would join an
    // instance path to a master name.
    return nState == kNamingThroughInstance ? pItem->GetInstancePath(status, kSeparator)
                                            : CString(pItem->GetMasterPath(status, kSeparator));
}

// ---- The selection of a sheet ----------------------------------------------------------------

void CInstanceChannel::SendDrawingSelection(CDocument* pDocument) {
    auto* pSheet = dynamic_cast<CSheetDoc*>(pDocument);
    // Each condition ends the call before the block is touched, so the records of the last
    // selection stay in place and no notice goes out.
    if (!HasRecordBlock() || !IsEnabled() || pSheet == nullptr)
        return;
    CModelObject* pInstance = GetSheetInstance(pSheet);
    const int nState = GetState();
    if (pInstance == nullptr || nState == kNamingOff)
        return;
    // The old records go first: the block holds one selection, not a history. The separator is
    // stored with the records because the reader takes it from the block to split the names.
    ResetRecords(FALSE);
    SetSeparator(kSeparator);
    const CString path = InstancePath(pInstance, nState);
    CStatus status;
    for (CDrawObj* pShape : pSheet->GetSelection()) {
        CString name;
        int nCode = 0;
        // Inside this switch, continue moves on to the next shape, so a shape without a pin,
        // element or point list adds no record; break leads to AddRecord.
        switch (pShape->GetType()) {
        case kTypeInstancePinShape: {
            auto* pPinShape = dynamic_cast<CGroupShapeEx*>(pShape);
            CPin* pPin = pPinShape != nullptr ? pPinShape->GetPin() : nullptr;
            CModelObject* pOwner = pPin != nullptr ? dynamic_cast<CModelObject*>(pPin->GetOwner()) : nullptr;
            if (pOwner == nullptr)
                continue;
            // A pin is named by its owner and itself: path "A", owner "U1" and pin "3" make the
            // record "A.U1.3".
            name = ElementName(pOwner, pInstance, nState) + kSeparator + pPin->GetName(status);
            nCode = kRecordPin;
            break;
        }
        case kTypeInstanceShape: {
            auto* pInstanceShape = dynamic_cast<CInstanceShape*>(pShape);
            if (pInstanceShape == nullptr || pInstanceShape->GetElement() == nullptr)
                continue;
            name = ElementName(pInstanceShape->GetElement(), pInstance, nState);
            nCode = kRecordInstance;
            break;
        }
        case kTypePointListShape:
        case kTypeRangePointListShape: {
            auto* pListShape = dynamic_cast<CPointListShape*>(pShape);
            if (pListShape == nullptr || pListShape->GetPointList() == nullptr)
                continue;
            name = pListShape->GetPointList()->GetConnectionName(status);
            nCode = kRecordLabel;
            break;
        }
        default:
            continue;
        }
        // A record that does not fit is dropped; the rest may.
        AddRecord(Prefixed(path, name), nCode, FALSE, FALSE);
    }
    // Posted once, after all records are in, and also when none was added, so that an empty
    // selection reaches the partner too.
    PostThroughRecordBlock(kNoticeRecords, 0);
}

// ---- The sheets of a project ------------------------------------------------------------------

void CInstanceChannel::EmptyObjectBlock() {
    // The block and the tables are emptied together, because a token's index counts entries of
    // m_published from the start of a publication. The new generation makes tokens the partner
    // still holds from the last one fail in FindPublished.
    GetObjectBlock().ResetRecords();
    m_publishedSheets.RemoveAll();
    m_published.clear();
    m_documentTokens.clear();
    ++m_nGeneration;
}

uint32_t CInstanceChannel::TakeToken(CDrawObj* pShape, CDocument* pDocument, uint32_t nDocumentToken) {
    (void)nDocumentToken;
    // Low half: the entry's index + 1 (a block holds fewer than 2^16 records); high half: the
    // publication, so that tokens of an earlier one name nothing.
    m_published.push_back({pShape, pDocument});
    // The size is taken after the push, so the first entry gets 1 and 0 stays free for records
    // without a shape. In generation 2 the third entry gets 0x00020003.
    return static_cast<uint32_t>(m_nGeneration) << 16 | static_cast<uint32_t>(m_published.size());
}

namespace {

// The shapes of a sheet by the element they show, from one walk of the lists: pairs sorted by
// element, looked up by halving.
template <typename Shape>
class CShapesByElement {
public:
    // Shapes from all the given lists go into one table. Entries of another class are left out, so
    // Find returns the right type without a cast.
    CShapesByElement(CSheetDoc* pSheet, std::initializer_list<WORD> types) {
        for (WORD nType : types) {
            CObList& list = pSheet->GetTypeList(nType);
            m_shapes.reserve(m_shapes.size() + static_cast<size_t>(list.GetCount()));
            for (POSITION position = list.GetHeadPosition(); position != nullptr;)
                if (auto* pShape = dynamic_cast<Shape*>(list.GetNext(position)))
                    m_shapes.emplace_back(static_cast<const CModelObject*>(pShape->GetElement()), pShape);
        }
        // Stable: of two shapes of one element, the first listed is found.
        std::stable_sort(m_shapes.begin(), m_shapes.end(),
                         [](const auto& a, const auto& b) { return std::less<>()(a.first, b.first); });
    }
    // The search needs the order set up by the constructor, and compares with std::less as that
    // sort did, since plain < on unrelated pointers has no guaranteed order. An element without a
    // shape gives null.
    Shape* Find(const CModelObject* pElement) const {
        const auto found = std::lower_bound(
            m_shapes.begin(), m_shapes.end(), pElement,
            [](const auto& entry, const CModelObject* p) { return std::less<>()(entry.first, p); });
        return found != m_shapes.end() && found->first == pElement ? found->second : nullptr;
    }

private:
    std::vector<std::pair<const CModelObject*, Shape*>> m_shapes;
};

// A text as the records hold it: up to its first NUL. The names are short: a plain loop beats a
// call of memchr.
std::string_view RecordText(const CString& text) {
    // The view borrows the text's characters and must not outlive it. A name passed as a temporary
    // lasts until the AddObjectRecord call that uses it has returned.
    const std::string_view view = text.View();
    return std::string_view(view.data(),
                            static_cast<size_t>(std::find(view.begin(), view.end(), '\0') - view.begin()));
}

// The pin shapes of one instance shape, in the order of its pins group, which is the order of
// the element's pins as they were shown: a pin's shape is looked for from where the last one was
// found, so that a walk of the pins in order finds each at once.
class CPinShapes {
public:
    void Collect(CInstanceShape* pInstanceShape) {
        // Cleared first, so a null instance shape leaves the finder empty and not filled with the
        // pins of the element before.
        m_shapes.clear();
        m_nNext = 0;
        CDrawGroup* pPins = pInstanceShape != nullptr ? pInstanceShape->GetPinsGroup() : nullptr;
        for (int j = 0; pPins != nullptr && j < pPins->GetChildCount(); ++j) {
            // Pin shapes of instances and of blocks, told by their type codes.
            CDrawObj* pChild = pPins->GetChild(j);
            const int nType = pChild->GetType();
            if (nType == kTypeInstancePinShape || nType == kTypeBlockPinShape)
                m_shapes.emplace_back(static_cast<CGroupShapeEx*>(pChild)->GetPin(), pChild);
        }
    }
    CDrawObj* Find(const CPin* pPin) {
        for (size_t n = 0; n < m_shapes.size(); ++n) {
            // The search starts after the last hit and wraps: with 4 shapes and m_nNext 2 it tries
            // 2, 3, 0, 1. m_nNext may equal the size after a hit on the last shape; the modulo
            // brings it back to 0. With no shapes the loop body, and so the division, is never
            // reached.
            const size_t i = (m_nNext + n) % m_shapes.size();
            if (m_shapes[i].first == pPin) {
                m_nNext = i + 1;
                return m_shapes[i].second;
            }
        }
        return nullptr;
    }

private:
    std::vector<std::pair<const CPin*, CDrawObj*>> m_shapes;
    size_t m_nNext = 0;
};

} // namespace

BOOL CInstanceChannel::WriteSheetRecords(CModelObject* pInstance, CSheetDoc* pSheet, int nState) {
    CDrawingPage* pPage = pSheet->GetPage();
    // Nothing to publish counts as success; FALSE is kept for a record that did not fit. In that
    // case the records written before it stay in the block.
    if (pInstance == nullptr || pPage == nullptr || nState == kNamingOff)
        return TRUE;
    const CString path = InstancePath(pInstance, nState);
    // Bit 0x8000 marks a document token, and the low 15 bits count sheets from 1: in generation 2
    // the first sheet gets 0x00028001. FindPublished checks the mark, so an entry token in its
    // place is refused.
    m_documentTokens.push_back(static_cast<uint32_t>(m_nGeneration) << 16 | 0x8000u |
                               static_cast<uint32_t>(m_documentTokens.size() + 1));
    const uint32_t nDocumentToken = m_documentTokens.back();
    CChannelBlock& block = GetObjectBlock();
    const std::string value = ChannelValueText(kInitialValueText);
    CStatus status;
    // Built once per sheet, so that each element costs a binary search instead of a walk through
    // the shape lists.
    const CShapesByElement<CInstanceShape> instanceShapes(pSheet, {kListInstance, kListPlaced});
    CPinShapes pinShapes;
    const CShortPtrArray& instances = pPage->GetList(CDrawingPage::kInstances);
    for (int i = 0; i < instances.GetSize(); ++i) {
        auto* pElement = dynamic_cast<CElementItem*>(static_cast<CModelObject*>(instances.GetAt(i)));
        if (pElement == nullptr)
            continue;
        const CString name = Prefixed(path, ElementName(pElement, pInstance, nState));
        pinShapes.Collect(instanceShapes.Find(pElement));
        for (int j = 0; j < pElement->GetPinCount(); ++j) {
            CPin* pPin = pElement->GetPin(j);
            if (pPin == nullptr || pPin->IsExcluded(status))
                continue;
            CDrawObj* pShown = pinShapes.Find(pPin);
            // A pin that no shape shows is still published, with token 0. A value sent back for it
            // finds no entry, as FindPublished refuses index 0.
            const uint32_t nToken = pShown != nullptr ? TakeToken(pShown, pSheet, nDocumentToken) : 0;
            if (!block.AddObjectRecord(nToken, nDocumentToken, 1, RecordText(name),
                                       RecordText(pPin->GetName(status)), value))
                return FALSE;
        }
    }
    // The drawing's items: its kind-23 elements, each shown by a symbol.
    const CShapesByElement<CSymbolShape> symbols(pSheet, {kListSymbol23});
    // These records have type 0 and carry the sheet's path as their first text, where pin records
    // (type 1) carry the name of the owning element.
    const CShortPtrArray& items = pPage->GetList(CDrawingPage::kKind23List);
    for (int i = 0; i < items.GetSize(); ++i) {
        auto* pItem = static_cast<CModelObject*>(items.GetAt(i));
        if (pItem == nullptr)
            continue;
        CSymbolShape* pShown = symbols.Find(pItem);
        const uint32_t nToken = pShown != nullptr ? TakeToken(pShown, pSheet, nDocumentToken) : 0;
        if (!block.AddObjectRecord(nToken, nDocumentToken, 0, RecordText(path),
                                   RecordText(pItem->GetName(status)), value))
            return FALSE;
    }
    return TRUE;
}

BOOL CInstanceChannel::SendSelection(CDocument* pDocument, BOOL bForce) {
    auto* pProject = dynamic_cast<CDesignDoc*>(pDocument);
    // TRUE here means that there was nothing to do. FALSE is returned only after a publication
    // whose records did not all fit or whose notice failed.
    if (!HasObjectBlock() || !IsEnabled() || pProject == nullptr)
        return TRUE;
    // No window is entered in slot 1, so no records are built. Emptying the tables as well makes
    // the next unforced call see a difference and publish, once a window is there and sheets are
    // open.
    if (GetObjectBlock().GetWindow(1) == 0) {
        EmptyObjectBlock();
        return TRUE;
    }
    // The sheets with a design object, by the instance they are shown through.
    std::vector<std::pair<CModelObject*, CSheetDoc*>> sheets;
    const CObArray& documents = pProject->GetSheetDocuments();
    for (INT_PTR i = 0; i < documents.GetSize(); ++i) {
        auto* pSheet = dynamic_cast<CSheetDoc*>(documents.GetAt(i));
        if (pSheet != nullptr && pSheet->GetDesignObject() != nullptr)
            sheets.emplace_back(GetSheetInstance(pSheet), pSheet);
    }
    if (!bForce) {
        // Collected as a set because m_publishedSheets is keyed by instance too: two sheets of one
        // instance count once on both sides.
        std::unordered_set<CModelObject*> instances;
        for (const auto& [pInstance, pSheet] : sheets)
            instances.insert(pInstance);
        if (static_cast<int>(instances.size()) != m_publishedSheets.GetCount())
            bForce = TRUE;
        // Equal counts do not prove equal sets: with A and B published and A and C open, both
        // count 2, and only the lookup of C shows the change.
        for (CModelObject* pInstance : instances) {
            void* pShown = nullptr;
            if (!m_publishedSheets.Lookup(pInstance, pShown))
                bForce = TRUE;
        }
        if (!bForce)
            return TRUE;
    }
    EmptyObjectBlock();
    const int nState = GetState();
    BOOL bWhole = TRUE;
    // The write stands to the left of &&, so a sheet that did not fit does not keep the later
    // sheets from being written.
    for (const auto& [pInstance, pSheet] : sheets) {
        // What fits is published all the same: the partner shows what it got.
        bWhole = WriteSheetRecords(pInstance, pSheet, nState) && bWhole;
        m_publishedSheets.SetAt(pInstance, pSheet);
    }
    // The notice is posted even when bWhole is FALSE, as it is evaluated first.
    return PostNotice1() && bWhole;
}

void CInstanceChannel::PublishAll() {
    ForEachProject([this](CDesignDoc* pProject) { SendSelection(pProject, TRUE); });
}

void CInstanceChannel::PublishDesignName() {
    if (!IsEnabled())
        return;
    // The channel has room for one design name, so the projects are counted while the name is
    // fetched; the name is used only if the count ends at 1. With none or several open, an empty
    // text is sent.
    int nProjects = 0;
    CString name;
    ForEachProject([&](CDesignDoc* pProject) {
        ++nProjects;
        CAltFormatDocument* pDocument = pProject->GetAltDocument();
        CStatus status;
        name = pDocument != nullptr && pDocument->GetMainItem() != nullptr
                   ? pDocument->GetMainItem()->GetName(status)
                   : CString();
    });
    if (nProjects != 1)
        name.Empty();
    ::CharLowerA(name.GetBuffer(0));
    // CharLowerA changed the characters directly in the buffer, so the string must take it back
    // before it is used again. The text is then set before the notice that tells the partner to
    // read it.
    name.ReleaseBuffer();
    SetText(name);
    PostNotice4();
}

// ---- What the partner sends -------------------------------------------------------------------

void CInstanceChannel::OnRecordsNotice() {
    if (!HasRecordBlock() || !IsEnabled() || GetState() == kNamingOff)
        return;
    // Text, separator and records are read once before the loop, so every project gets the same
    // values.
    const CString text = GetText();
    const char cSeparator = GetSeparator();
    const BOOL bNaming = GetState() == kNamingThroughInstance;
    const std::vector<CChannelNameRecord> records = ReadRecords();
    for (size_t i = 0; i < records.size(); ++i) {
        const CString recordText(records[i].text.c_str());
        // Every open project gets every record. The last argument is TRUE only for the first
        // record of a notice, which lets a project tell where a new set begins.
        ForEachProject([&](CDesignDoc* pProject) {
            pProject->OnChannelRecord(records[i].nCode, text, recordText, bNaming, cSeparator, i == 0);
        });
    }
    // Sent once after all records, and also when the partner sent none.
    Broadcast(0);
}

const CInstanceChannel::CPublished* CInstanceChannel::FindPublished(uint32_t nToken,
                                                                    uint32_t nDocumentToken) const {
    // Both tokens must come from the current publication; one from an earlier generation could
    // hold an index that now belongs to another shape.
    if (nToken >> 16 != m_nGeneration || (nDocumentToken >> 16) != m_nGeneration)
        return nullptr;
    const uint32_t nIndex = nToken & 0xFFFFu;
    const uint32_t nDocument = nDocumentToken & 0x7FFFu;
    if (nIndex == 0 || nIndex > m_published.size() || (nDocumentToken & 0x8000u) == 0 || nDocument == 0 ||
        nDocument > m_documentTokens.size())
        return nullptr;
    // In generation 2, tokens 0x00020003 and 0x00028001 give m_published[2]. The pointer leads
    // into the vector and is good only until the next entry is added or the table is emptied.
    return &m_published[nIndex - 1];
}

void CInstanceChannel::OnValuesNotice() {
    if (!IsEnabled() || !HasObjectBlock())
        return;
    // The shapes the published sheets hold now, by address only: an entry whose shape went since
    // the publication is never followed.
    std::unordered_set<const CDrawObj*> live;
    POSITION position = m_publishedSheets.GetStartPosition();
    while (position != nullptr) {
        void* pKey = nullptr;
        void* pValue = nullptr;
        m_publishedSheets.GetNextAssoc(position, pKey, pValue);
        // The stored sheet pointer may belong to a document closed since the publication. It is
        // only compared by address with the open projects' sheets here, and used as a sheet only
        // after a match.
        BOOL bOpen = FALSE;
        ForEachProject([&](CDesignDoc* pProject) {
            const CObArray& documents = pProject->GetSheetDocuments();
            for (INT_PTR i = 0; i < documents.GetSize(); ++i)
                bOpen = bOpen || documents.GetAt(i) == pValue;
        });
        if (!bOpen)
            continue;
        auto* pSheet = static_cast<CSheetDoc*>(static_cast<CDocument*>(pValue));
        CDrawObjIterator objects(pSheet);
        while (CDrawObj* pObj = objects.Next()) {
            live.insert(pObj);
            if (auto* pInstanceShape = dynamic_cast<CInstanceShape*>(pObj)) {
                // Pin tokens name pin shapes, so these are gathered through their instance shape;
                // a pin shape missing from the set would have its value dropped below.
                CElementItem* pElement = dynamic_cast<CElementItem*>(pInstanceShape->GetElement());
                for (int j = 0; pElement != nullptr && j < pElement->GetPinCount(); ++j)
                    if (CDrawObj* pPinShape = pInstanceShape->FindPinShape(pElement->GetPin(j)))
                        live.insert(pPinShape);
            }
        }
    }
    // Records of a type above 1 are passed over. For the others the liveness test must come before
    // the casts, because dynamic_cast reads the object, which a deleted shape no longer is.
    for (const CChannelObjectRecord& record : ReadObjectRecords()) {
        if (record.nType > 1)
            continue;
        const CPublished* pEntry = FindPublished(record.nHandle, record.nSecondHandle);
        if (pEntry == nullptr || live.count(pEntry->pShape) == 0)
            continue;
        // A pin (type 1) or a symbol of the drawing (type 0) shows its value in the box beside its
        // connection point.
        if (auto* pPinShape = dynamic_cast<CGroupShapeEx*>(pEntry->pShape))
            pPinShape->SetNetName(record.value.c_str(), dynamic_cast<CDrawObjDocument*>(pEntry->pDocument));
        else if (auto* pSymbol = dynamic_cast<CSymbolShape239*>(pEntry->pShape))
            pSymbol->SetValueText(record.value.c_str());
    }
    // One hint after all values are set, instead of one for each record.
    Broadcast(kHintValueText);
}
