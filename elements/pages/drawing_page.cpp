/*
 * Keeps a page's elements in lists chosen by their kind, together with the page settings and the
 * index of points. The typed creators fill a CPageElementArgs and pass it to CreateListed, which
 * finds the kind's function in CPageElementTable, lists the new element and notes it in the edit
 * session. The removers note the removal too, and for connected kinds also detach the element.
 * RemoveElementOfKind reaches them through the same table, which the static registrars here supply
 * with removers and copiers. Lookups are linear walks over one list, except those by point, which
 * ask the point index.
 */
#include "elements/pages/drawing_page.h"

#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "dbcore/objects/range_name.h"
#include "elements/pages/design_pages.h"
#include "elements/wires/connection_item.h"
#include "elements/wires/connector.h"
#include "elements/wires/point_node.h"
#include "elements/wires/quad_node.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

enum : int {
    kKindInstance12 = 12,
    kKindInstance13 = 13,
    kKindWire = 20,
    kKindBus = 21,
    kKind23 = 23,
    kKind30 = 30,
    kKind37 = 37,
    kKind38 = 38,
    kKind54 = 54,
    kKind61 = 61,
    kKind65 = 65,
    kKind77 = 77,
    kKind78 = 78,
};

// One figure per list, in the order of EList, used by the constructor when it sets up the empty
// lists. A new list needs its figure at the same position.
constexpr int kBlockSizes[CDrawingPage::kListCount] = {20, 20, 5, 5, 5, 5, 5, 5, 5, 1};

// Exact comparison: R1 and r1 are different names.
bool SameText(const CString& a, const CString& b) {
    return std::strcmp(a, b) == 0;
}

} // namespace

// The page's property table (page_properties.cpp).
const CPropertyDesc* PageProperties();

namespace {
const CKindTableRegistrar s_pageKind(WD_KIND_PAGE, 0, PageProperties());
// The comma expression exists to run the installation during static initialisation; the bool
// itself carries nothing.
const bool s_bDesignPages = (InstallDesignPageServices(DesignPageServicesOfPages()), true);
} // namespace

namespace {

// A new page starts from its design's default page record (a fresh one without a document),
// stamped with the current time.
std::unique_ptr<PageRecord> NewPageRecord(CPageOwner* pOwner) {
    auto pRecord = std::make_unique<PageRecord>();
    CStatus status;
    if (CModelDocument* pDocument = pOwner != nullptr ? pOwner->GetOwnerDocument(status) : nullptr)
        *pRecord = pDocument->GetPageDefaults(status);
    // Stamped after the defaults are copied, since the copy would overwrite the times. Both get
    // the same value, so a new page counts as unmodified since its creation.
    const auto nNow = static_cast<uint32_t>(CTime::GetCurrentTime().GetTime32());
    pRecord->created = pRecord->modified = nNow;
    return pRecord;
}

} // namespace

// A page takes no user properties: its base part stores -1 for them (a count of 0, as older files
// hold it, reads as none too).
CDrawingPage::CDrawingPage(CPageOwner* pOwner, const CString& name)
    : CModelObject(FALSE), m_pOwner(pOwner), m_name(name), m_pRecord(NewPageRecord(pOwner)),
      m_pPointIndex(std::make_unique<CQuadNode>(nullptr, PointIndexBounds(*m_pRecord))) {
    for (int i = 0; i < kListCount; ++i)
        m_lists[i].SetSize(0, kBlockSizes[i]);
}

// Takes the page down so that users go before what they use: first the capture, then the elements,
// the connection items and at last the point nodes. The index's own tree is freed after the body,
// by its unique_ptr.
CDrawingPage::~CDrawingPage() {
    // An open capture holds the elements removed during it; they go with the page.
    CStatus ignored;
    CEditSession::End(this, ignored);
    for (CShortPtrArray& list : m_lists) {
        for (int i = list.GetSize() - 1; i >= 0; --i)
            delete static_cast<CModelObject*>(list.GetAt(i));
        list.RemoveAll();
    }
    // The connection items and the point nodes are the page's too; nothing refers to them now.
    m_connectionNames.RemoveAll();
    // Emptied before the items are deleted, so that neither index holds a pointer to a deleted
    // item.
    m_itemMap.RemoveAll();
    for (CShortPtrArray* pItems : {&m_connectionItems, &m_busItems}) {
        for (int i = pItems->GetSize() - 1; i >= 0; --i)
            delete static_cast<CModelObject*>(pItems->GetAt(i));
        pItems->RemoveAll();
    }
    DeleteAllPointNodes(*m_pPointIndex);
}

CGraphicItem* CDrawingPage::FindConnectionItemById(int32_t nNumber, CStatus& status) const {
    // The index answers when it holds one item of the number that still carries it; otherwise the
    // lists are searched in their order.
    if (const std::vector<CGraphicItem*>* pIndexed = m_itemMap.FindByNumber(nNumber)) {
        if (pIndexed->size() == 1 && pIndexed->front()->GetNumber() == nNumber) {
            status = 0;
            return pIndexed->front();
        }
    }
    // The order matters for a number that occurs twice: with 7 in both lists, the item from
    // m_connectionItems is returned.
    for (const CShortPtrArray* pList : {&m_connectionItems, &m_busItems}) {
        for (int i = 0; i < pList->GetSize(); ++i) {
            auto* pItem = static_cast<CGraphicItem*>(pList->GetAt(i));
            if (pItem != nullptr && pItem->GetNumber() == nNumber) {
                status = 0;
                return pItem;
            }
        }
    }
    status = WD_E_NOT_FOUND;
    return nullptr;
}

int CDrawingPage::GetKind(CStatus& status) const {
    status = 0;
    return WD_KIND_PAGE;
}

CModelDocument* CDrawingPage::GetDocument(CStatus& status) {
    status = 0;
    // A page without an owner gives null with status 0, so callers must test the pointer and not
    // just the status.
    return m_pOwner != nullptr ? m_pOwner->GetOwnerDocument(status) : nullptr;
}

CString CDrawingPage::GetName(CStatus& status) const {
    status = 0;
    return m_name;
}

void CDrawingPage::NotifyChanged(CStatus& status) {
    status = 0;
    // The owner is told which page changed by name; IsModified and GetPageNumber identify the page
    // in the same way.
    if (m_pOwner != nullptr)
        m_pOwner->NotifyPageChanged(status, m_name);
}

BOOL CDrawingPage::IsModified() const {
    return m_pOwner != nullptr && m_pOwner->IsPageModified(m_name);
}

int CDrawingPage::GetPageNumber(CStatus& status) const {
    status = 0;
    if (m_pOwner == nullptr) {
        status = WD_E_NOT_FOUND;
        return 0;
    }
    return m_pOwner->GetPageNumber(m_name, status);
}

// --- Settings record and units ---

SIZE CDrawingPage::GetPaperSize(CStatus& status) const {
    status = 0;
    return SIZE{static_cast<LONG>(m_pRecord->width), static_cast<LONG>(m_pRecord->height)};
}

// The index works within the 16-bit coordinate range. A paper size with either side 0 means no
// known size and gives the full range from -32768 to 32767; otherwise the area starts at 0, 0 and
// each side is capped, so a width of 40000 becomes 32767.
RECT CDrawingPage::PointIndexBounds(const PageRecord& record) {
    if (record.width == 0 || record.height == 0)
        return RECT{INT16_MIN, INT16_MIN, INT16_MAX, INT16_MAX};
    auto clamp = [](uint32_t n) { return static_cast<LONG>(std::min<uint32_t>(n, INT16_MAX)); };
    return RECT{0, 0, clamp(record.width), clamp(record.height)};
}

void CDrawingPage::BoundPointIndex() {
    const RECT bounds = PointIndexBounds(*m_pRecord);
    const RECT& now = m_pPointIndex->GetRect();
    // SetBounds is called only for a real change; equal bounds leave the index as it is.
    if (bounds.left != now.left || bounds.top != now.top || bounds.right != now.right ||
        bounds.bottom != now.bottom)
        m_pPointIndex->SetBounds(bounds);
}

CStatus CDrawingPage::SetPaperSize(CStatus& result, int nWidth, int nHeight) {
    m_pRecord->width = static_cast<uint32_t>(nWidth);
    m_pRecord->height = static_cast<uint32_t>(nHeight);
    // Must follow the two assignments, because the new bounds are read from the record.
    BoundPointIndex();
    CStatus ignored;
    NotifyChanged(ignored);
    return result = 0;
}

// Converts the paper size into drawing units, cutting off fractions: a width of 11000 with a
// unitLength of 100 gives 1100. The unitLength must not be 0.
SIZE CDrawingPage::GetPrintableArea(bool bWithMargins) const {
    const PageRecord& r = *m_pRecord;
    // In 64 bits: a length from a file may be large enough to overflow ten times itself.
    auto w = static_cast<LONG>(uint64_t{r.width} * 10 / r.unitLength);
    auto h = static_cast<LONG>(uint64_t{r.height} * 10 / r.unitLength);
    if (bWithMargins) {
        CStatus ignored;
        // The margins are in drawing units already and are taken off on both sides: a stored
        // margin of 500 at unitLength 100 is 50 units, so 1100 shrinks to 1000.
        h -= 2 * GetVerticalMargin(ignored);
        w -= 2 * GetHorizontalMargin(ignored);
    }
    return SIZE{w, h};
}

double CDrawingPage::GetUnitsPerInch() const {
    // A unitLength of 100 gives 100 units per inch on a page that is not metric. On a metric page
    // the factor 25.4 applies, so a unitLength of 2540 gives about 100 as well.
    double perInch = 10000.0 / m_pRecord->unitLength;
    return m_pRecord->metric != 0 ? 25.4 * perInch : perInch;
}

double CDrawingPage::GetUnitsFactor() const {
    // The same quotient as in GetUnitsPerInch, but without the metric factor.
    return 10000.0 / m_pRecord->unitLength;
}

double CDrawingPage::GetRoundedScale() const {
    double x = (m_pRecord->metric != 0 ? 2540.0 : 100.0) / m_pRecord->unitLength;
    // Rounds to two decimals by adding a half before cutting. With unitLength 150 on a page that
    // is not metric, x is 0.6667, then 67.17, then 67, and the result is 0.67.
    return std::trunc(x * 100 + 0.5) * 0.01;
}

namespace {

// Record length to drawing units, cut towards zero. With UnitsToMargin a round trip can lose the
// remainder: 555 at unitLength 100 becomes 55 units and returns as 550.
int MarginToUnits(uint32_t nMargin, uint32_t nUnitLength) {
    return static_cast<int>(std::trunc(static_cast<double>(nMargin) * 10 / nUnitLength));
}

uint32_t UnitsToMargin(int nUnits, uint32_t nUnitLength) {
    // The step through int64_t keeps the conversion defined for a negative value, as a negative
    // double may not be cast straight to an unsigned type.
    return static_cast<uint32_t>(
        static_cast<int64_t>(std::trunc(static_cast<double>(nUnits) * nUnitLength / 10)));
}

} // namespace

int CDrawingPage::GetVerticalMargin(CStatus& status) const {
    status = 0;
    return MarginToUnits(m_pRecord->verticalMargin, m_pRecord->unitLength);
}

int CDrawingPage::GetHorizontalMargin(CStatus& status) const {
    status = 0;
    return MarginToUnits(m_pRecord->horizontalMargin, m_pRecord->unitLength);
}

CStatus CDrawingPage::SetVerticalMargin(CStatus& result, int nDrawingUnits) {
    // Stored with the unitLength of this moment. If that changes later, the record keeps its
    // length and the margin read back in drawing units differs.
    m_pRecord->verticalMargin = UnitsToMargin(nDrawingUnits, m_pRecord->unitLength);
    return result = 0;
}

CStatus CDrawingPage::SetHorizontalMargin(CStatus& result, int nDrawingUnits) {
    m_pRecord->horizontalMargin = UnitsToMargin(nDrawingUnits, m_pRecord->unitLength);
    return result = 0;
}

// --- Lists ---

int CDrawingPage::ListOfKind(int nKind) {
    // Several kinds share a list: 12 and 13, wire and bus, and 30 with 54 to 63. The result for
    // any other kind is -1, which callers must test before using it as an index.
    switch (nKind) {
    case kKindInstance12:
    case kKindInstance13:
        return kInstances;
    case kKindWire:
    case kKindBus:
        return kPolylines;
    case kKind23:
        return kKind23List;
    case kKind77:
        return kKind77List;
    case kKind78:
        return kKind78List;
    case kKind37:
        return kKind37List;
    case kKind38:
        return kKind38List;
    case 29:
        return kConnectors;
    case kKind30:
        return kBlockElements;
    case kKind65:
        return kKind65List;
    default:
        return nKind >= kKind54 && nKind <= 63 ? kBlockElements : -1;
    }
}

CStatus CDrawingPage::AppendElement(CModelObject* pElement) {
    int nList = ListOfKind(wd_elem::KindOf(pElement));
    // On failure the element is not listed, so the page will not delete it and it stays with the
    // caller.
    if (nList < 0)
        return CStatus(WD_E_KIND_NOT_HANDLED);
    m_lists[nList].Add(pElement);
    return CStatus();
}

// For an element that is already built, as opposed to CreateListed. The session hears of it only
// when a list has taken it.
CStatus CDrawingPage::AddCreatedElement(CModelObject* pElement) {
    CStatus status = AppendElement(pElement);
    if (status == 0)
        CEditSession::NoteCreated(this, pElement);
    return status;
}

int32_t CDrawingPage::TakeElementId() {
    // Without an owner each element gets id 0, so ids tell elements apart only on pages that have
    // one.
    return m_pOwner != nullptr ? m_pOwner->TakeElementId() : 0;
}

int CDrawingPage::FindInList(const CShortPtrArray& list, const CModelObject* pElement) {
    // Compares addresses, so an equal copy of the element is not found.
    for (int i = 0; i < list.GetSize(); ++i)
        if (list.GetAt(i) == pElement)
            return i;
    return -1;
}

bool CDrawingPage::Unlist(EList list, CModelObject* pElement) {
    int nIndex = FindInList(m_lists[list], pElement);
    if (nIndex < 0)
        return false;
    // Takes out just the pointer. The element lives on, and the removers tell the edit session
    // about it.
    m_lists[list].RemoveAt(nIndex);
    return true;
}

void CDrawingPage::Detach(CModelObject* pElement) {
    const CPageElementOps& ops = CPageElementTable::Get(wd_elem::KindOf(pElement));
    // Detaching is optional per kind. Its status is dropped, so a removal goes on even when the
    // detaching reports a problem.
    if (ops.pfnDetach != nullptr) {
        CStatus ignored;
        ops.pfnDetach(this, pElement, ignored);
    }
}

// --- Creators ---

CModelObject* CDrawingPage::CreateListed(CStatus& status, CPageElementArgs& args, bool bAttach) {
    // The common end of the typed creators. Nothing is listed or noted until the kind's function
    // has returned an element, so a failure leaves the lists and the capture as they were.
    const CPageElementOps& ops = CPageElementTable::Get(args.nKind);
    if (ops.pfnCreate == nullptr) {
        status = WD_E_KIND_NOT_HANDLED;
        return nullptr;
    }
    // Taken before the creation, so a failed creation uses up an id and leaves a gap.
    int32_t nId = TakeElementId();
    CModelObject* pElement = ops.pfnCreate(this, nId, args, status);
    if (pElement == nullptr) {
        // Null with status 0 would look like success to the caller, so it becomes a general error.
        if (status == 0)
            status = WD_E_GENERAL;
        return nullptr;
    }
    // The index is used without a test, which requires that each kind with a pfnCreate is also
    // known to ListOfKind.
    m_lists[ListOfKind(args.nKind)].Add(pElement);
    // Attaching comes after listing, so the element is on the page by then. A failure to attach is
    // ignored and the element stays.
    if (bAttach && ops.pfnAttach != nullptr) {
        CStatus ignored;
        ops.pfnAttach(this, pElement, ignored);
    }
    CEditSession::NoteCreated(this, pElement);
    status = 0;
    return pElement;
}

namespace {

// Covers the fields that placed elements have in common; display, values, texts and container keep
// their defaults until the caller sets them.
CPageElementArgs Placed(int nKind, const CString& name, CModelObject* pDefinition, int32_t x, int32_t y,
                        int nOrientation, int nMirrored) {
    CPageElementArgs args;
    args.nKind = nKind;
    args.strName = name;
    args.pDefinition = pDefinition;
    args.x = x;
    args.y = y;
    args.nOrientation = nOrientation;
    args.nMirrored = nMirrored;
    return args;
}

} // namespace

bool CDrawingPage::InstanceNameTaken(const CString& name) const {
    CStatus status;
    // Empty names are never taken, so a page may hold many unnamed instances. The search covers
    // kinds 12 and 13 together, as they share a list.
    return !name.IsEmpty() && FindInstanceByName(name, status) != nullptr;
}

CModelObject* CDrawingPage::AddKind65Element(CStatus& status, CModelObject* pDefinition,
                                             const CString& name) {
    CPageElementArgs args = Placed(kKind65, name, pDefinition, 0, 0, 0, 0);
    CModelObject* pElement = CreateListed(status, args, false);
    // Unlike the other creators here, this one also tells the owner that the page changed, and
    // only if the element was made.
    if (pElement != nullptr) {
        CStatus ignored;
        NotifyChanged(ignored);
    }
    return pElement;
}

CModelObject* CDrawingPage::AddKind12Element(CStatus& status, const CString& name) {
    // Makes no check for a taken name, unlike AddKind12ElementAt, and passes no values, so
    // CreateKind12 builds the element without bounds or placement.
    CPageElementArgs args = Placed(kKindInstance12, name, nullptr, 0, 0, 0, 0);
    return CreateListed(status, args, false);
}

CModelObject* CDrawingPage::AddKind12ElementAt(CStatus& status, const CString& name,
                                               const int32_t (&values)[4], int32_t x, int32_t y,
                                               int nOrientation, int nMirrored, int nDisplay) {
    if (InstanceNameTaken(name)) {
        status = WD_E_INSTANCE_NAME_TAKEN;
        return nullptr;
    }
    CPageElementArgs args = Placed(kKindInstance12, name, nullptr, x, y, nOrientation, nMirrored);
    args.nDisplay = nDisplay;
    // The parameter is a reference to an array, so sizeof gives the 16 bytes of all four values
    // and not the size of a pointer.
    std::memcpy(args.anValues, values, sizeof values);
    // The count is what makes CreateKind12 choose the constructor with bounds and placement.
    args.nValueCount = 4;
    return CreateListed(status, args, false);
}

bool CDrawingPage::IsDefinitionOfEntry(CModelObject* pDefinition, CModelObject* pListEntry) {
    // The definition must be one the list entry's list offers.
    CStatus lookup;
    auto* pEntry = dynamic_cast<CListEntry*>(pListEntry);
    // An object that is no list entry, or an entry without a target, leaves this null and makes
    // the answer false. The drawing is then looked up by name, so the pointers need not be the
    // same.
    CStringListItem* pTarget = pEntry != nullptr ? pEntry->GetTarget(lookup) : nullptr;
    return pDefinition != nullptr && pTarget != nullptr &&
           pTarget->FindDrawing(pDefinition->GetName(lookup), lookup) != nullptr;
}

CModelObject* CDrawingPage::AddInstanceElement(CStatus& status, const CString& name,
                                               const CString& secondName, CModelObject* pDefinition,
                                               CModelObject* pListEntry, int32_t x, int32_t y,
                                               int nOrientation, int nMirrored, int nDisplay) {
    // Tested before the name, so when both are wrong the status is WD_E_DEFINITION_NOT_IN_LIST.
    // Both tests come before CreateListed and cost no element id.
    if (!IsDefinitionOfEntry(pDefinition, pListEntry)) {
        status = WD_E_DEFINITION_NOT_IN_LIST;
        return nullptr;
    }
    if (InstanceNameTaken(name)) {
        status = WD_E_INSTANCE_NAME_TAKEN;
        return nullptr;
    }
    CPageElementArgs args = Placed(kKindInstance13, name, pDefinition, x, y, nOrientation, nMirrored);
    args.strSecondName = secondName;
    args.pListEntry = pListEntry;
    args.nDisplay = nDisplay;
    return CreateListed(status, args, true);
}

// Takes secondName before name, the reverse of AddInstanceElement. It neither checks the
// definition against the list entry nor attaches the element, and it places the element at 0, 0.
CModelObject* CDrawingPage::AddInstanceElementPlain(CStatus& status, const CString& secondName,
                                                    const CString& name, CModelObject* pDefinition,
                                                    CModelObject* pListEntry) {
    // The check applies to the name the element receives.
    if (InstanceNameTaken(name)) {
        status = WD_E_INSTANCE_NAME_TAKEN;
        return nullptr;
    }
    CPageElementArgs args = Placed(kKindInstance13, name, pDefinition, 0, 0, 0, 0);
    args.strSecondName = secondName;
    args.pListEntry = pListEntry;
    return CreateListed(status, args, false);
}

CModelObject* CDrawingPage::NewPolylineElement(CStatus& status) {
    CPageElementArgs args;
    args.nKind = kKindWire;
    return CreateListed(status, args, false);
}

CModelObject* CDrawingPage::NewBusElement(CStatus& status) {
    CPageElementArgs args;
    args.nKind = kKindBus;
    return CreateListed(status, args, false);
}

namespace {

// Fixes the layout of the values for wires and buses: both points in slots 0 to 3, the colour in
// slot 4.
CPageElementArgs Line(int nKind, POINT first, POINT second, int32_t nColour) {
    CPageElementArgs args;
    args.nKind = nKind;
    args.anValues[0] = first.x;
    args.anValues[1] = first.y;
    args.anValues[2] = second.x;
    args.anValues[3] = second.y;
    args.anValues[4] = nColour;
    args.nValueCount = 5;
    return args;
}

} // namespace

CModelObject* CDrawingPage::AddLineElement(CStatus& status, POINT first, POINT second, int32_t nColour) {
    CPageElementArgs args = Line(kKindWire, first, second, nColour);
    return CreateListed(status, args, false);
}

CModelObject* CDrawingPage::AddBusLine(CStatus& status, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                       int32_t nColour) {
    CPageElementArgs args = Line(kKindBus, POINT{x1, y1}, POINT{x2, y2}, nColour);
    return CreateListed(status, args, false);
}

CModelObject* CDrawingPage::AddNamedBus(CStatus& status, const CString& name, POINT first, POINT second,
                                        int32_t nColour) {
    CString base;
    int nFirst = 0, nLast = 0;
    // The parse serves as a test; its parts are not used, and the bus receives the name as given.
    if (!ParseRangeName(name, base, nFirst, nLast)) {
        status = WD_E_NOT_A_RANGE_NAME;
        return nullptr;
    }
    CPageElementArgs args = Line(kKindBus, first, second, nColour);
    args.strName = name;
    return CreateListed(status, args, false);
}

CModelObject* CDrawingPage::FromPoints(CStatus& status, const POINT* pPoints, int nCount, int32_t nColour,
                                       bool bBus) {
    // Two points are the minimum because the first two are read below to fill the line's values.
    if (pPoints == nullptr || nCount < 2) {
        status = WD_E_INVALID_ARG;
        return nullptr;
    }
    CPageElementArgs args = Line(bBus ? kKindBus : kKindWire, pPoints[0], pPoints[1], nColour);
    // The polyline is built with every point before it is listed, so that a failed placement
    // leaves nothing on the page or in the capture.
    args.pPoints = pPoints;
    // Counts all points, including the two already in the values. The array is borrowed and must
    // stay valid until CreateListed returns.
    args.nPointCount = nCount;
    return CreateListed(status, args, false);
}

CModelObject* CDrawingPage::AddWireFromPoints(CStatus& status, const POINT* pPoints, int nCount,
                                              int32_t nColour) {
    return FromPoints(status, pPoints, nCount, nColour, false);
}

CModelObject* CDrawingPage::AddBusFromPoints(CStatus& status, const POINT* pPoints, int nCount,
                                             int32_t nColour) {
    return FromPoints(status, pPoints, nCount, nColour, true);
}

CModelObject* CDrawingPage::AddKind23Element(CStatus& status, const CString& name, CModelObject* pDefinition,
                                             int32_t x, int32_t y, int nOrientation, int nMirrored) {
    // Kinds 23, 37 and 38 all refuse an empty name and are attached on creation. Kinds 77 and 78
    // do neither.
    if (name.IsEmpty()) {
        status = WD_E_NET_NAME_EMPTY;
        return nullptr;
    }
    CPageElementArgs args = Placed(kKind23, name, pDefinition, x, y, nOrientation, nMirrored);
    return CreateListed(status, args, true);
}

CModelObject* CDrawingPage::AddKind77Element(CStatus& status, const CString& name, const CString& text1,
                                             const CString& text2, const CString& text3,
                                             CModelObject* pDefinition, int32_t x, int32_t y,
                                             int nOrientation, int nMirrored) {
    CPageElementArgs args = Placed(kKind77, name, pDefinition, x, y, nOrientation, nMirrored);
    args.astrTexts[0] = text1;
    args.astrTexts[1] = text2;
    args.astrTexts[2] = text3;
    return CreateListed(status, args, false);
}

CModelObject* CDrawingPage::AddKind78Element(CStatus& status, const CString& name, CModelObject* pDefinition,
                                             int32_t x, int32_t y, int nOrientation, int nMirrored) {
    CPageElementArgs args = Placed(kKind78, name, pDefinition, x, y, nOrientation, nMirrored);
    return CreateListed(status, args, false);
}

CModelObject* CDrawingPage::AddKind37Element(CStatus& status, const CString& name, CModelObject* pDefinition,
                                             int32_t x, int32_t y, int nOrientation, int nMirrored) {
    if (name.IsEmpty()) {
        status = WD_E_NET_NAME_EMPTY;
        return nullptr;
    }
    CPageElementArgs args = Placed(kKind37, name, pDefinition, x, y, nOrientation, nMirrored);
    return CreateListed(status, args, true);
}

CModelObject* CDrawingPage::AddKind38Element(CStatus& status, const CString& name, CModelObject* pDefinition,
                                             int32_t x, int32_t y, int nOrientation, int nMirrored) {
    if (name.IsEmpty()) {
        status = WD_E_NET_NAME_EMPTY;
        return nullptr;
    }
    CPageElementArgs args = Placed(kKind38, name, pDefinition, x, y, nOrientation, nMirrored);
    return CreateListed(status, args, true);
}

CModelObject* CDrawingPage::AddKind30Element(CStatus& status, int32_t x, int32_t y, int nOrientation) {
    // Kind 30 shares the list of the block elements, so it takes their path, with no container.
    return AddBlockElement(status, nullptr, x, y, nOrientation, kKind30);
}

CModelObject* CDrawingPage::AddBlockElement(CStatus& status, CModelObject* pContainer, int32_t x, int32_t y,
                                            int nOrientation, int nKind) {
    // The list serves as the filter: kinds 30 and 54 to 63 pass, all others are refused before an
    // id is taken.
    if (ListOfKind(nKind) != kBlockElements) {
        status = WD_E_KIND_NOT_HANDLED;
        return nullptr;
    }
    CPageElementArgs args = Placed(nKind, CString(), nullptr, x, y, nOrientation, 0);
    args.pContainer = pContainer;
    return CreateListed(status, args, false);
}

CModelObject* CDrawingPage::AddBlockElementOfKind(CStatus& status, int nKind, const int32_t* pValues,
                                                  int nValueCount, int32_t x, int32_t y, int nOrientation,
                                                  const CString& text, const LOGFONT* pFont) {
    // Narrower than AddBlockElement: kinds 30 and 54 are refused here. A null pValues is accepted
    // as long as the count is 0.
    if (nKind < 55 || nKind > 63 || nValueCount < 0 || nValueCount > 10 ||
        (nValueCount > 0 && pValues == nullptr)) {
        status = WD_E_INVALID_ARG;
        return nullptr;
    }
    CPageElementArgs args = Placed(nKind, CString(), nullptr, x, y, nOrientation, 0);
    for (int i = 0; i < nValueCount; ++i)
        args.anValues[i] = pValues[i];
    args.nValueCount = nValueCount;
    args.astrTexts[0] = text;
    args.pFont = pFont;
    return CreateListed(status, args, false);
}

// --- Removers ---

CStatus CDrawingPage::RemoveElement65(CModelObject* pElement) {
    // An element that is not in the list is no error for this remover; it returns success and
    // notes nothing.
    if (Unlist(kKind65List, pElement))
        CEditSession::NoteRemoved(this, pElement, 1);
    return CStatus();
}

CStatus CDrawingPage::UnlistThenNote(EList list, CModelObject* pElement) {
    // Unlisting doubles as the test, so an element of another page is refused before the session
    // hears of it.
    if (!Unlist(list, pElement))
        return CStatus(WD_E_NOT_FOUND);
    CEditSession::NoteRemoved(this, pElement, 1);
    return CStatus();
}

// Looks first: an element of another page (or none) keeps its connectivity, its labels and
// points. Then the removal is noted while the element still sits where it was, the element
// leaves the connectivity (a polyline its labels and points, last first), then its list.
CStatus CDrawingPage::NoteDetachUnlist(EList list, CModelObject* pElement) {
    // Only tests for presence. Unlist searches again after the detaching, so no index is kept
    // across that call.
    if (FindInList(m_lists[list], pElement) < 0)
        return CStatus(WD_E_NOT_FOUND);
    CEditSession::NoteRemoved(this, pElement, 1);
    Detach(pElement);
    Unlist(list, pElement);
    return CStatus();
}

CStatus CDrawingPage::RemoveInstanceElement(CModelObject* pElement) {
    // Instances leave the list and are noted first, and are detached last, the reverse of
    // NoteDetachUnlist. An element that was not listed keeps its connectivity.
    CStatus status = UnlistThenNote(kInstances, pElement);
    if (status == 0)
        Detach(pElement);
    return status;
}

CStatus CDrawingPage::RemovePolylineElement(CModelObject* pElement) {
    return NoteDetachUnlist(kPolylines, pElement);
}

CStatus CDrawingPage::RemoveElement23(CModelObject* pElement) {
    return NoteDetachUnlist(kKind23List, pElement);
}

CStatus CDrawingPage::RemoveElement77(CModelObject* pElement) {
    return UnlistThenNote(kKind77List, pElement);
}

CStatus CDrawingPage::RemoveElement78(CModelObject* pElement) {
    return UnlistThenNote(kKind78List, pElement);
}

CStatus CDrawingPage::RemoveElement37(CModelObject* pElement) {
    return NoteDetachUnlist(kKind37List, pElement);
}

CStatus CDrawingPage::RemoveElement38(CModelObject* pElement) {
    return NoteDetachUnlist(kKind38List, pElement);
}

CStatus CDrawingPage::RemoveBlockElement(CModelObject* pElement) {
    return UnlistThenNote(kBlockElements, pElement);
}

// Removal for callers that do not know the kind. For the kinds registered below, the table leads
// back to the matching remover of this class.
CStatus CDrawingPage::RemoveElementOfKind(CModelObject* pElement) {
    const CPageElementOps& ops = CPageElementTable::Get(wd_elem::KindOf(pElement));
    if (ops.pfnRemove == nullptr)
        return CStatus(WD_E_KIND_NOT_HANDLED);
    CStatus status;
    ops.pfnRemove(this, pElement, status);
    return status;
}

namespace {

// Turns a member function into a plain function with the table's signature. The member is a
// template argument, so each remover gets its own address.
template <CStatus (CDrawingPage::*Remove)(CModelObject*)>
void RemoveThrough(CDrawingPage* pPage, CModelObject* pElement, CStatus& status) {
    status = (pPage->*Remove)(pElement);
}

// Sets pfnRemove and nothing else. Other functions of a kind can come from another registrar, as
// those of kind 12 do from kind12_element.cpp.
CPageElementOps RemoverOps(void (*pfnRemove)(CDrawingPage*, CModelObject*, CStatus&)) {
    CPageElementOps ops;
    ops.pfnRemove = pfnRemove;
    return ops;
}

// A kind without a row here cannot be removed through RemoveElementOfKind unless another module
// registers its remover.
const CPageElementOpsRegistrar s_removers[] = {
    {kKindInstance12, RemoverOps(&RemoveThrough<&CDrawingPage::RemoveInstanceElement>)},
    {kKindInstance13, RemoverOps(&RemoveThrough<&CDrawingPage::RemoveInstanceElement>)},
    {kKindWire, RemoverOps(&RemoveThrough<&CDrawingPage::RemovePolylineElement>)},
    {kKindBus, RemoverOps(&RemoveThrough<&CDrawingPage::RemovePolylineElement>)},
    {kKind23, RemoverOps(&RemoveThrough<&CDrawingPage::RemoveElement23>)},
    {kKind37, RemoverOps(&RemoveThrough<&CDrawingPage::RemoveElement37>)},
    {kKind38, RemoverOps(&RemoveThrough<&CDrawingPage::RemoveElement38>)},
    {kKind65, RemoverOps(&RemoveThrough<&CDrawingPage::RemoveElement65>)},
    {kKind77, RemoverOps(&RemoveThrough<&CDrawingPage::RemoveElement77>)},
    {kKind78, RemoverOps(&RemoveThrough<&CDrawingPage::RemoveElement78>)},
    {kKind30, RemoverOps(&RemoveThrough<&CDrawingPage::RemoveBlockElement>)},
    {54, RemoverOps(&RemoveThrough<&CDrawingPage::RemoveBlockElement>)},
    {55, RemoverOps(&RemoveThrough<&CDrawingPage::RemoveBlockElement>)},
    {56, RemoverOps(&RemoveThrough<&CDrawingPage::RemoveBlockElement>)},
    {57, RemoverOps(&RemoveThrough<&CDrawingPage::RemoveBlockElement>)},
    {58, RemoverOps(&RemoveThrough<&CDrawingPage::RemoveBlockElement>)},
    {59, RemoverOps(&RemoveThrough<&CDrawingPage::RemoveBlockElement>)},
    {60, RemoverOps(&RemoveThrough<&CDrawingPage::RemoveBlockElement>)},
    {61, RemoverOps(&RemoveThrough<&CDrawingPage::RemoveBlockElement>)},
    {62, RemoverOps(&RemoveThrough<&CDrawingPage::RemoveBlockElement>)},
    {63, RemoverOps(&RemoveThrough<&CDrawingPage::RemoveBlockElement>)},
    {29, RemoverOps([](CDrawingPage* pPage, CModelObject* pElement, CStatus& status) {
         // RemoveConnector takes the status first and does not return it, so RemoveThrough does
         // not fit.
         pPage->RemoveConnector(status, pElement);
     })},
};

// The copies that are the page's own members (connector.cpp, page_copy_blocks.cpp), registered
// here so that every program with pages has them.
CPageElementOps CopierOps(CModelObject* (*pfnCopy)(CDrawingPage*, CModelObject*, CStatus&)) {
    CPageElementOps ops;
    ops.pfnCopy = pfnCopy;
    return ops;
}

CModelObject* CopyConnector(CDrawingPage* pTarget, CModelObject* pSource, CStatus& status) {
    return pTarget->CopyElement29(pSource, status);
}

CModelObject* CopyBlock(CDrawingPage* pTarget, CModelObject* pSource, CStatus& status) {
    return pTarget->CopyBlockElement(pSource, status);
}

// Covers the connector and the kinds that ListOfKind puts into kBlockElements. A new block kind
// needs a row here, one in s_removers and a place in ListOfKind.
const CPageElementOpsRegistrar s_copiers[] = {
    {29, CopierOps(&CopyConnector)}, {kKind30, CopierOps(&CopyBlock)}, {kKind54, CopierOps(&CopyBlock)},
    {55, CopierOps(&CopyBlock)},     {56, CopierOps(&CopyBlock)},      {57, CopierOps(&CopyBlock)},
    {58, CopierOps(&CopyBlock)},     {59, CopierOps(&CopyBlock)},      {60, CopierOps(&CopyBlock)},
    {61, CopierOps(&CopyBlock)},     {62, CopierOps(&CopyBlock)},      {63, CopierOps(&CopyBlock)},
};

} // namespace

// --- Lookups ---

CModelObject* CDrawingPage::FindById(EList list, int32_t nId) const {
    // The first match in list order wins, which matters when ids repeat, as they do on a page
    // without an owner.
    const CShortPtrArray& elements = m_lists[list];
    for (int i = 0; i < elements.GetSize(); ++i) {
        auto* pElement = static_cast<CModelObject*>(elements.GetAt(i));
        if (wd_elem::GetElementId(pElement) == nId)
            return pElement;
    }
    return nullptr;
}

namespace {

// Gives the lookups one convention: the status is overwritten and agrees with the pointer
// returned.
CModelObject* Found(CModelObject* pElement, CStatus& status) {
    status = pElement != nullptr ? 0 : WD_E_NOT_FOUND;
    return pElement;
}

CModelObject* FindByName(const CShortPtrArray& elements, const CString& name) {
    for (int i = 0; i < elements.GetSize(); ++i) {
        auto* pElement = static_cast<CModelObject*>(elements.GetAt(i));
        CStatus ignored;
        // An empty name matches the first unnamed element, which is why InstanceNameTaken rules it
        // out beforehand.
        if (SameText(pElement->GetName(ignored), name))
            return pElement;
    }
    return nullptr;
}

} // namespace

CModelObject* CDrawingPage::FindInstanceByName(const CString& name, CStatus& status) const {
    return Found(FindByName(m_lists[kInstances], name), status);
}

CModelObject* CDrawingPage::FindInstanceById(int32_t nId, CStatus& status) const {
    return Found(FindById(kInstances, nId), status);
}

CModelObject* CDrawingPage::FindElementById(int32_t nId, CStatus& status) const {
    // Despite the general name, only wires and buses are searched; FindElementByIdAndKind covers
    // most other lists.
    return Found(FindById(kPolylines, nId), status);
}

CModelObject* CDrawingPage::FindElement65ById(int32_t nId, CStatus& status) const {
    return Found(FindById(kKind65List, nId), status);
}

CModelObject* CDrawingPage::FindElement23ByName(const CString& name, CStatus& status) const {
    return Found(FindByName(m_lists[kKind23List], name), status);
}

CModelObject* CDrawingPage::FindElementByIdAndKind(int32_t nId, int nKind, CStatus& status) const {
    // The order for kind 0, and the first list with the id decides. Polylines, connectors and kind
    // 65 are not among these lists.
    static constexpr EList kSearchOrder[] = {kInstances,  kKind23List, kKind77List,   kKind78List,
                                             kKind37List, kKind38List, kBlockElements};
    if (nKind == 0) {
        for (EList list : kSearchOrder)
            if (CModelObject* pElement = FindById(list, nId))
                return Found(pElement, status);
        return Found(nullptr, status);
    }
    // The kind picks a list and is not compared with the element found, so asking for 12 can
    // return a kind 13 element with that id.
    if (nKind == kKindInstance12 || nKind == kKindInstance13)
        return Found(FindById(kInstances, nId), status);
    // Of the kinds in kBlockElements, 61 is the one that can be asked for by number; 30 or 60 end
    // in WD_E_NOT_FOUND.
    if (nKind == kKind61)
        return Found(FindById(kBlockElements, nId), status);
    int nList = ListOfKind(nKind);
    if (nKind == kKind23 || nKind == kKind77 || nKind == kKind78 || nKind == kKind37 || nKind == kKind38)
        return Found(FindById(static_cast<EList>(nList), nId), status);
    return Found(nullptr, status);
}

CModelObject* CDrawingPage::FindChildItemAtPoint(int32_t x, int32_t y, CStatus& status) const {
    CPointNode* pNode = m_pPointIndex->FindPoint(x, y);
    if (pNode == nullptr)
        return nullptr;
    CModelObject* pFound = nullptr;
    int nFound = 0;
    // Goes through the whole node, because a single match counts only if no second one follows. A
    // node with one object of kind 17 and others of unlisted kinds returns the first; with two of
    // kind 17 the answer is null and WD_E_SEVERAL_CHILD_ITEMS.
    for (int i = 0; i < pNode->GetCount(); ++i) {
        auto* pObject = static_cast<CModelObject*>(pNode->GetAt(i));
        int nKind = wd_elem::KindOf(pObject);
        if (nKind == 16 || nKind == 84 || nKind == 17 || nKind == 18) {
            pFound = pObject;
            ++nFound;
        }
    }
    if (nFound == 0) {
        status = WD_E_NOT_FOUND;
        return nullptr;
    }
    if (nFound > 1) {
        status = WD_E_SEVERAL_CHILD_ITEMS;
        return nullptr;
    }
    status = 0;
    return pFound;
}

int CDrawingPage::CountObjectsAtPoint(int32_t x, int32_t y) const {
    CPointNode* pNode = m_pPointIndex->FindPoint(x, y);
    // Counts objects of every kind, unlike FindChildItemAtPoint; a point without a node counts as
    // 0.
    return pNode != nullptr ? pNode->GetCount() : 0;
}
