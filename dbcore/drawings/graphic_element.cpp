/*
 * Keeps the graphic elements of a drawing as a kind number, a flat array of 32-bit values and, for
 * some kinds, an optional part with text, picture, points or children. The small index functions
 * say where a kind keeps its points, rectangle, position and pen or fill attributes, and the
 * setters go through them to one store routine that refuses what a kind lacks. A successful store
 * sends a change notice to the owner, which a group passes on to its own owner. Copies are made as
 * a blank element of the same kind that is then filled from the source. Elements can also be
 * allocated many at a time from one shared block, which is freed when its scope and its last
 * element are gone.
 */
#include "dbcore/drawings/graphic_element.h"

#include "dbcore/document/model_document.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/objects/typed_value.h"
#include "dbcore/record_io.h"
#include "platform/win/kernel/global_memory.h"

#include <atomic>
#include <cassert>
#include <cstring>
#include <new>

namespace {

// The rectangle takes indices 0 to 3 and the rest follows from index 4, the layout that RectIndex
// and PositionIndex rely on for text and pictures.
std::vector<int32_t> RectThen(const RECT& rect, std::initializer_list<int32_t> rest) {
    std::vector<int32_t> values{static_cast<int32_t>(rect.left), static_cast<int32_t>(rect.top),
                                static_cast<int32_t>(rect.right), static_cast<int32_t>(rect.bottom)};
    values.insert(values.end(), rest);
    return values;
}

// Coordinates wrap instead of overflowing.
int32_t Add(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// x goes to the high half and y to the low half, so (3, 5) becomes 0x00030005. Only 16 bits of
// each survive: -1 is kept as 0xFFFF, and CPointIter gives it back as 65535.
uint32_t Pack(int32_t x, int32_t y) {
    return (static_cast<uint32_t>(x & 0xFFFF) << 16) | static_cast<uint32_t>(y & 0xFFFF);
}

// A movable zero-filled block holding a copy of the bytes; the memory exception when none is had.
HGLOBAL NewBlock(const BYTE* pData, uint32_t nSize) {
    HGLOBAL hBlock = GlobalAlloc(GHND, nSize);
    if (hBlock == nullptr)
        AfxThrowMemoryException();
    // A movable block of zero bytes has no memory to lock, so an empty picture keeps just the
    // handle and GlobalLock is not tried on it.
    if (nSize > 0) {
        void* p = GlobalLock(hBlock);
        if (p == nullptr) {
            GlobalFree(hBlock);
            AfxThrowMemoryException();
        }
        std::memcpy(p, pData, nSize);
        GlobalUnlock(hBlock);
    }
    return hBlock;
}

const CKindTableRegistrar s_tables[] = {
    {40, 0, CGraphicElement::PropertyTable(40)}, {41, 0, CGraphicElement::PropertyTable(41)},
    {42, 0, CGraphicElement::PropertyTable(42)}, {43, 0, CGraphicElement::PropertyTable(43)},
    {44, 0, CGraphicElement::PropertyTable(44)}, {45, 0, CGraphicElement::PropertyTable(45)},
    {46, 0, CGraphicElement::PropertyTable(46)}, {47, 0, CGraphicElement::PropertyTable(47)},
    {48, 0, CGraphicElement::PropertyTable(48)},
};

} // namespace

// --- CPointIter, CKindIter ---

void CPointIter::Next(CStatus& status, POINT& point) {
    // At the end the point is left untouched and the status is a failure; the copy loop in
    // CopyFrom stops on that status.
    if (m_pElement == nullptr || m_nNext >= m_pElement->GetPointCount()) {
        status = WD_E_END_OF_ITERATION;
        return;
    }
    const uint32_t word = m_pElement->GetPackedPoint(m_nNext++);
    point.x = static_cast<LONG>(word >> 16);
    point.y = static_cast<LONG>(word & 0xFFFF);
    status.Clear();
}

// A null return ends the walk. For a child the status is whatever its GetKind sets, which is
// success.
CGraphicElement* CKindIter::Next(CStatus& status) {
    const bool bPasses = m_nFilter == 0 || (m_nFilter >= 10 && m_nFilter <= 18);
    if (!bPasses || m_pGroup == nullptr || m_nNext >= m_pGroup->GetChildCount()) {
        status = WD_E_END_OF_ITERATION;
        return nullptr;
    }
    CGraphicElement* pChild = m_pGroup->GetChild(m_nNext++);
    pChild->GetKind(status);
    return pChild;
}

// --- Allocation ---

// A block's slots follow its header; each slot starts with the block that holds it (null for an
// element allocated by itself), so that a delete finds where its memory came from.
struct CGraphicElement::CBlock {
    std::atomic<size_t> nLive; // the elements in it, and one while its scope lives
    // Slots handed out so far. It only grows: the slot of a deleted element is not used again, and
    // the memory goes back as one piece.
    size_t nUsed;
    size_t nSlots;
};

namespace {

// Both keep elements at the 16-byte alignment of the allocator's blocks.
constexpr size_t kSlotHeader = 16;
// Rounds up to the next multiple of 16: a 24-byte header gives (24 + 15) & ~15 = 32.
constexpr size_t kBlockHeader = (sizeof(CGraphicElement::CBlock) + 15) & ~size_t(15);
constexpr size_t kSlot = (kSlotHeader + sizeof(CGraphicElement) + 15) & ~size_t(15);
static_assert(alignof(CGraphicElement) <= kSlotHeader);

// The block of the innermost open scope on this thread, null outside one. Only this thread takes
// slots from it, so nUsed needs no atomic; nLive does, because an element may be deleted on
// another thread.
thread_local CGraphicElement::CBlock* t_pBlock = nullptr;

// fetch_sub returns the count before the subtraction, so 1 means that this was the last holder.
// The acquire-release order makes the work of other threads on their elements complete before the
// memory is freed.
void ReleaseBlock(CGraphicElement::CBlock* pBlock) {
    if (pBlock->nLive.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        pBlock->~CBlock();
        ::operator delete(pBlock);
    }
}

} // namespace

// A count below 2 opens no block and leaves the outer scope's block current, so elements made
// meanwhile still take slots from that one.
CGraphicElement::CBlockScope::CBlockScope(size_t nCount) : m_pBlock(nullptr), m_pOuter(t_pBlock) {
    if (nCount < 2)
        return;
    void* pMemory = ::operator new(kBlockHeader + nCount * kSlot);
    // The live count starts at 1 for the scope itself. Without it, deleting the first element
    // before the second is made would free the block while it is still current.
    m_pBlock = new (pMemory) CBlock{{1}, 0, nCount};
    t_pBlock = m_pBlock;
}

// Puts the outer block back, so scopes must close in reverse order and on the thread that opened
// them. Elements that are still alive keep the block after this.
CGraphicElement::CBlockScope::~CBlockScope() {
    if (m_pBlock == nullptr)
        return;
    t_pBlock = m_pOuter;
    ReleaseBlock(m_pBlock);
}

// Takes the next slot of the current block, or a separate allocation when there is no block, the
// block is full or the size is that of a derived class. In a scope of 3, the fourth element is
// allocated by itself. Either way the slot header records the origin before the element's address
// is returned.
void* CGraphicElement::operator new(size_t nSize) {
    CBlock* pBlock = t_pBlock;
    char* pSlot = nullptr;
    if (pBlock != nullptr && nSize == sizeof(CGraphicElement) && pBlock->nUsed < pBlock->nSlots) {
        pSlot = reinterpret_cast<char*>(pBlock) + kBlockHeader + pBlock->nUsed++ * kSlot;
        pBlock->nLive.fetch_add(1, std::memory_order_relaxed);
    } else {
        pSlot = static_cast<char*>(::operator new(kSlotHeader + nSize));
        pBlock = nullptr;
    }
    *reinterpret_cast<CBlock**>(pSlot) = pBlock;
    return pSlot + kSlotHeader;
}

// Steps back over the slot header to find the origin. This needs neither the scope nor the thread
// that made the element, so elements from a block and single ones can be mixed freely in one
// container.
void CGraphicElement::operator delete(void* p) {
    if (p == nullptr)
        return;
    char* pSlot = static_cast<char*>(p) - kSlotHeader;
    if (CBlock* pBlock = *reinterpret_cast<CBlock**>(pSlot))
        ReleaseBlock(pBlock);
    else
        ::operator delete(pSlot);
}

// --- Construction ---

CGraphicElement::CGraphicElement(CModelObject* pOwner, int nKind)
    : CModelObject(FALSE), m_pOwner(pOwner), m_nKind(nKind),
      m_values(static_cast<size_t>(ValueCount(nKind))) {}

// For kinds that consist of values alone; the list must have the exact length that ValueCount
// gives, since the index functions assume it. Text and pictures have constructors of their own
// because they also need the optional part.
CGraphicElement::CGraphicElement(CModelObject* pOwner, int nKind, std::vector<int32_t> values)
    : CModelObject(FALSE), m_pOwner(pOwner), m_nKind(nKind), m_values(values) {
    assert(nKind != WD_KIND_TEXT_GRAPHIC && nKind != WD_KIND_PICTURE &&
           static_cast<int>(m_values.size()) == ValueCount(nKind));
}

// The font index is stored as given, so the font must already be in the table of the owner's
// document.
CGraphicElement::CGraphicElement(CModelObject* pOwner, const RECT& rect, int32_t nAnchorX, int32_t nAnchorY,
                                 int16_t nFontIndex, const CString& text)
    : CModelObject(FALSE), m_pOwner(pOwner), m_nKind(WD_KIND_TEXT_GRAPHIC),
      m_values(RectThen(rect, {nAnchorX, nAnchorY})) {
    Extras().nFontIndex = nFontIndex;
    Extras().text = text;
}

CGraphicElement::CGraphicElement(CModelObject* pOwner, const RECT& rect, int32_t x, int32_t y, int32_t nWidth,
                                 int32_t nHeight, uint32_t nSize, const BYTE* pData)
    : CModelObject(FALSE), m_pOwner(pOwner), m_nKind(WD_KIND_PICTURE),
      m_values(RectThen(rect, {x, y, nWidth, nHeight})) {
    ReplaceBlock(NewBlock(pData, nSize), nSize);
}

// Position, width and height start at zero. An empty picture is allowed, as its data pointer is
// not read when the size is 0.
CGraphicElement::CGraphicElement(CModelObject* pOwner, const RECT& geometry, std::vector<BYTE> picture)
    : CGraphicElement(pOwner, geometry, 0, 0, 0, 0, static_cast<uint32_t>(picture.size()), picture.data()) {}

CGraphicElement::~CGraphicElement() {
    if (m_pExtras == nullptr)
        return;
    // Children go from the last to the first.
    while (!m_pExtras->children.empty())
        m_pExtras->children.pop_back();
    // The picture is a raw handle that no member destructor frees, so it has to be released here.
    ReplaceBlock(nullptr, 0);
}

const CGraphicElement::CExtras CGraphicElement::s_noExtras;

// Makes the optional part at the first non-const access. Kinds that need only values go without
// this allocation.
CGraphicElement::CExtras& CGraphicElement::Extras() {
    if (m_pExtras == nullptr)
        m_pExtras = std::make_unique<CExtras>();
    return *m_pExtras;
}

// Makes a blank element with all values zero, apart from the polygon's fill style at index 2.
// Loaders and CopyFor fill it afterwards; a kind that is not a graphic one gives null.
std::unique_ptr<CGraphicElement> CGraphicElement::CreateForLoad(CModelObject* pOwner, int nKind) {
    if (!IsGraphicKind(nKind))
        return nullptr;
    std::unique_ptr<CGraphicElement> p(new CGraphicElement(pOwner, nKind));
    if (nKind == WD_KIND_POLYGON)
        p->m_values[2] = 1; // no fill
    return p;
}

// The copy gets its new owner before it is filled, because CopyFrom looks through the owner for
// the target document and the group depth. After a failure the half-filled copy is deleted and
// null is returned.
std::unique_ptr<CGraphicElement> CGraphicElement::CopyFor(CModelObject* pOwner, CStatus& status) const {
    std::unique_ptr<CGraphicElement> pCopy = CreateForLoad(pOwner, m_nKind);
    pCopy->CopyFrom(status, const_cast<CGraphicElement*>(this));
    if (status.IsFailure())
        return nullptr;
    return pCopy;
}

// The layouts, in index order: kind 40 has two points and four attributes, 41 two points and two
// attributes, 42 a rectangle, two points and two attributes, 43 a rectangle and four attributes.
// Text has a rectangle and an anchor; a picture has a rectangle, position, width and height.
// Polygon and polyline have attributes alone, 83 a point and two fill attributes, 48 a position. A
// change here must be matched in the index functions and in MoveBy.
int CGraphicElement::ValueCount(int nKind) {
    switch (nKind) {
    case WD_KIND_GRAPHIC40:
    case WD_KIND_GRAPHIC43:
    case WD_KIND_PICTURE:
        return 8;
    case WD_KIND_GRAPHIC41:
    case WD_KIND_TEXT_GRAPHIC:
        return 6;
    case WD_KIND_GRAPHIC42:
        return 10;
    case WD_KIND_POLYGON:
    case WD_KIND_GRAPHIC83:
        return 4;
    case WD_KIND_POLYLINE_GRAPHIC:
    case WD_KIND_GRAPHIC48:
        return 2;
    default:
        return 0;
    }
}

// --- Model object ---

int CGraphicElement::GetKind(CStatus& status) const {
    status.Clear();
    return m_nKind;
}

CModelDocument* CGraphicElement::GetDocument(CStatus& status) {
    if (m_pOwner == nullptr) {
        status.Clear();
        return nullptr;
    }
    return m_pOwner->GetDocument(status);
}

CModelObject* CGraphicElement::GetOwnerObject(CStatus& status) {
    status.Clear();
    return m_pOwner;
}

// The owner's status is dropped, so an element reports success even if the notice failed further
// up. In nested groups the call climbs from group to group until it reaches an owner of another
// class.
void CGraphicElement::NotifyChanged(CStatus& status) {
    status.Clear();
    if (m_pOwner != nullptr) {
        CStatus ignored;
        m_pOwner->NotifyChanged(ignored);
    }
}

CString CGraphicElement::GetName(CStatus& status) const {
    if (m_nKind != WD_KIND_GRAPHIC48)
        return CModelObject::GetName(status);
    status.Clear();
    return Extras().name;
}

// Source and target must be of the same kind, and copying an element onto itself succeeds without
// doing anything. Values are replaced, while children and points are added to those already held.
void CGraphicElement::CopyFrom(CStatus& result, CModelObject* pSource) {
    auto* pFrom = dynamic_cast<CGraphicElement*>(pSource);
    if (pFrom == nullptr || pFrom->m_nKind != m_nKind) {
        result = WD_E_GENERAL;
        return;
    }
    if (pFrom == this) {
        result.Clear();
        return;
    }
    CopyUserProperties(result, pSource);
    result.Clear();
    switch (m_nKind) {
    case WD_KIND_TEXT_GRAPHIC: {
        // A font index is valid only in its own document's table, so the font itself is added to
        // the target document and the index found there is stored: 5 in the source may become 2
        // here. Index 0 names no table entry but the document's default, and is kept as it is.
        int16_t nFont = pFrom->Extras().nFontIndex;
        CStatus s;
        CModelDocument* pFromDoc = pFrom->GetDocument(s);
        CModelDocument* pToDoc = GetDocument(s);
        if (nFont != 0 && pFromDoc != nullptr && pToDoc != nullptr) {
            nFont = pToDoc->AddFont(*pFromDoc->GetFont(nFont));
            if (nFont < 0) {
                result = WD_E_INVALID_ARG;
                return;
            }
        }
        m_values = pFrom->m_values;
        Extras().text = pFrom->Extras().text;
        Extras().nFontIndex = nFont;
        return;
    }
    case WD_KIND_PICTURE: {
        // The copy never shares the source's block.
        HGLOBAL hBlock = nullptr;
        // The new block is allocated before the values and the old picture are touched, because
        // NewBlock can throw.
        if (pFrom->Extras().hPicture != nullptr) {
            std::vector<BYTE> bytes = pFrom->GetPicture();
            hBlock = NewBlock(bytes.data(), static_cast<uint32_t>(bytes.size()));
        }
        m_values = pFrom->m_values;
        ReplaceBlock(hBlock, pFrom->Extras().nPictureSize);
        return;
    }
    case WD_KIND_GRAPHIC48: {
        // The depth of this group and the levels of the source together may reach the limit but
        // not pass it. Checking here refuses the whole tree before any child is copied.
        if (GroupDepth() + pFrom->GroupLevels() > s_nMaxGroupDepth) {
            result = WD_E_INVALID_ARG;
            return;
        }
        // The copies are made first, so that a failure leaves the group as it was.
        std::vector<std::unique_ptr<CGraphicElement>> copies;
        CKindIter iter(pFrom, 0);
        CStatus s;
        for (CGraphicElement* pChild = iter.Next(s); pChild != nullptr; pChild = iter.Next(s)) {
            copies.push_back(pChild->CopyFor(this, result));
            if (result.IsFailure())
                return;
        }
        // The limit applies to the sum, since the copies join the children already present.
        if (Extras().children.size() + copies.size() > static_cast<size_t>(s_nMaxListSize)) {
            result = WD_E_INVALID_ARG;
            return;
        }
        m_values = pFrom->m_values;
        Extras().name = pFrom->Extras().name;
        for (auto& pCopy : copies)
            Extras().children.push_back(std::move(pCopy));
        return;
    }
    case WD_KIND_POLYGON:
    case WD_KIND_POLYLINE_GRAPHIC: {
        // With the total checked first, the inserts below cannot be refused halfway for the size
        // of the list.
        if (Extras().points.size() + pFrom->Extras().points.size() > static_cast<size_t>(s_nMaxListSize)) {
            result = WD_E_INVALID_ARG;
            return;
        }
        m_values = pFrom->m_values;
        std::unique_ptr<CPointIter> pIter = pFrom->CreatePointIter(result);
        POINT point{};
        CStatus s;
        // Inserting at 0, 1, 2 and so on keeps the source's order and puts its points before the
        // ones held: P, Q copied into A, B gives P, Q, A, B. The comma makes Next run before its
        // status is tested, and the end status stays in s, away from the result.
        for (int i = 0; pIter->Next(s, point), !s.IsFailure(); ++i)
            InsertPoint(result, point.x, point.y, i);
        result.Clear();
        return;
    }
    default:
        m_values = pFrom->m_values;
        return;
    }
}

// --- Values ---

void CGraphicElement::GetRect(RECT& result) const {
    // Reads the first four values whatever the kind, so they form a rectangle only where RectIndex
    // is 0. A kind with fewer than four values makes at() throw.
    result.left = m_values.at(0);
    result.top = m_values.at(1);
    result.right = m_values.at(2);
    result.bottom = m_values.at(3);
}

// Gives the index of the point's x, with y right after it; any number other than 1 means the
// second point. In kind 42 the rectangle comes first, which moves the points to 4 and 6.
int CGraphicElement::PointIndex(int nPoint) const {
    switch (m_nKind) {
    case WD_KIND_GRAPHIC40:
    case WD_KIND_GRAPHIC41:
        return nPoint == 1 ? 0 : 2;
    case WD_KIND_GRAPHIC42:
        return nPoint == 1 ? 4 : 6;
    default:
        return -1;
    }
}

int CGraphicElement::RectIndex() const {
    switch (m_nKind) {
    case WD_KIND_GRAPHIC42:
    case WD_KIND_GRAPHIC43:
    case WD_KIND_TEXT_GRAPHIC:
    case WD_KIND_PICTURE:
        return 0;
    default:
        return -1;
    }
}

int CGraphicElement::PositionIndex() const {
    switch (m_nKind) {
    case WD_KIND_TEXT_GRAPHIC:
    case WD_KIND_PICTURE:
        return 4;
    case WD_KIND_GRAPHIC83:
    case WD_KIND_GRAPHIC48:
        return 0;
    default:
        return -1;
    }
}

// Attributes count from 0: pen style, pen width, fill style, fill pattern. For kind 43 attribute 3
// is at 4 + 3 = 7, while for kind 41 attribute 2 gives -1 because that kind has only the pen pair.
int CGraphicElement::AttributeIndex(int nAttribute) const {
    int nFirst = -1; // index of the pen style
    int nCount = 2;  // pen style and width, or all four
    switch (m_nKind) {
    case WD_KIND_GRAPHIC40:
    case WD_KIND_GRAPHIC43:
        nFirst = 4;
        nCount = 4;
        break;
    case WD_KIND_POLYGON:
        nFirst = 0;
        nCount = 4;
        break;
    case WD_KIND_GRAPHIC41:
        nFirst = 4;
        break;
    case WD_KIND_GRAPHIC42:
        nFirst = 8;
        break;
    case WD_KIND_POLYLINE_GRAPHIC:
        nFirst = 0;
        break;
    case WD_KIND_GRAPHIC83: // fill style and pattern only, after the seed point
        // The seed point fills indices 0 and 1, so attributes 2 and 3 happen to equal their own
        // indices.
        return nAttribute == 2 || nAttribute == 3 ? nAttribute : -1;
    default:
        return -1;
    }
    return nAttribute >= 0 && nAttribute < nCount ? nFirst + nAttribute : -1;
}

void CGraphicElement::Notify() {
    CStatus ignored;
    NotifyChanged(ignored);
}

// The index functions return -1 for something the kind lacks, and that is refused here before
// anything is written. The notice follows the store, so whoever handles it sees the new values.
void CGraphicElement::StoreValues(CStatus& result, int nIndex, std::initializer_list<int32_t> values) {
    if (nIndex < 0) {
        result = WD_E_INVALID_ARG;
        return;
    }
    for (int32_t value : values)
        m_values.at(static_cast<size_t>(nIndex++)) = value;
    Notify();
    result.Clear();
}

void CGraphicElement::SetPoint1(CStatus& result, int32_t x, int32_t y) {
    StoreValues(result, PointIndex(1), {x, y});
}

void CGraphicElement::SetPoint2(CStatus& result, int32_t x, int32_t y) {
    StoreValues(result, PointIndex(2), {x, y});
}

void CGraphicElement::SetRect(CStatus& result, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    StoreValues(result, RectIndex(), {left, top, right, bottom});
}

void CGraphicElement::SetPosition(CStatus& result, int32_t x, int32_t y) {
    StoreValues(result, PositionIndex(), {x, y});
}

// Fields count from 1 and attributes from 0: field 1 is the pen style, and field 0 becomes -1 and
// is refused.
void CGraphicElement::SetField(CStatus& result, int nField, int32_t value) {
    StoreValues(result, AttributeIndex(nField - 1), {value});
}

// An attribute the kind lacks also reads as 0, so the result alone does not tell it from a stored
// 0.
int32_t CGraphicElement::GetField(int nField) const {
    const int nIndex = AttributeIndex(nField - 1);
    return nIndex >= 0 ? m_values[static_cast<size_t>(nIndex)] : 0;
}

// Climbs out of nested groups to the container and takes its colour; without a container at the
// top, the colour of a new container is used.
int32_t CGraphicElement::GetOwnerColour() const {
    const CModelObject* pOwner = m_pOwner;
    while (const auto* pGroup = dynamic_cast<const CGraphicElement*>(pOwner))
        pOwner = pGroup->m_pOwner;
    const auto* pContainer = dynamic_cast<const CGraphicContainer*>(pOwner);
    return pContainer != nullptr ? pContainer->GetColour() : WD_CONTAINER_COLOUR;
}

void CGraphicElement::SetCoordinate(CStatus& result, UINT nPropertyId, int32_t value) {
    // Where the coordinate sits: the first value of its point, rectangle or position, how many
    // values that setter takes and which of them is replaced.
    int nFirst = -1;
    int nCount = 2;
    int nPart = 0;
    // Text has a rectangle too, but of the coordinate properties it takes only its anchor, 3819
    // and 3820.
    const bool bHasRect = RectIndex() >= 0 && m_nKind != WD_KIND_TEXT_GRAPHIC;
    if (m_nKind == WD_KIND_GRAPHIC40 && nPropertyId >= 3463 && nPropertyId <= 3466) {
        // Four consecutive ids run x1, y1, x2, y2. Id 3466 picks the second point, at index 2, and
        // part (3466 - 3463) % 2 = 1, so value 3 is replaced.
        nFirst = nPropertyId <= 3464 ? PointIndex(1) : PointIndex(2);
        nPart = static_cast<int>((nPropertyId - 3463) % 2);
    } else if ((m_nKind == WD_KIND_GRAPHIC41 || m_nKind == WD_KIND_GRAPHIC42) && nPropertyId >= 3471 &&
               nPropertyId <= 3474) {
        nFirst = nPropertyId <= 3472 ? PointIndex(1) : PointIndex(2);
        nPart = static_cast<int>((nPropertyId - 3471) % 2);
    } else if (bHasRect && nPropertyId >= 3475 && nPropertyId <= 3478) {
        // The properties run left, right, top, bottom.
        static const int s_rectPart[] = {0, 2, 1, 3};
        // The table turns property order into storage order, which is left, top, right, bottom: id
        // 3476 is entry 1, part 2, the right edge.
        nFirst = RectIndex();
        nCount = 4;
        nPart = s_rectPart[nPropertyId - 3475];
    } else if (m_nKind == WD_KIND_TEXT_GRAPHIC && (nPropertyId == 3819 || nPropertyId == 3820)) {
        nFirst = PositionIndex();
        nPart = static_cast<int>(nPropertyId - 3819);
    } else if ((m_nKind == WD_KIND_PICTURE || m_nKind == WD_KIND_GRAPHIC48) &&
               (nPropertyId == 3454 || nPropertyId == 3455)) {
        nFirst = PositionIndex();
        nPart = static_cast<int>(nPropertyId - 3454);
    }
    if (nFirst < 0) {
        result = WD_E_INVALID_ARG;
        return;
    }
    int32_t v[4] = {};
    // The neighbouring values are read and written back unchanged, so that one coordinate goes
    // through the same store as a whole point or rectangle and causes one notice.
    for (int i = 0; i < nCount; ++i)
        v[i] = m_values.at(static_cast<size_t>(nFirst + i));
    v[nPart] = value;
    if (nCount == 4)
        StoreValues(result, nFirst, {v[0], v[1], v[2], v[3]});
    else
        StoreValues(result, nFirst, {v[0], v[1]});
}

// Moves the geometry by the offset with wrapping sums. A kind without a case below, such as a
// picture or a group, is refused and stays unchanged.
void CGraphicElement::MoveBy(CStatus& result, int32_t dx, int32_t dy) {
    auto moved = [&](int nIndex, bool bX) {
        return Add(m_values.at(static_cast<size_t>(nIndex)), bX ? dx : dy);
    };
    switch (m_nKind) {
    case WD_KIND_GRAPHIC40:
    case WD_KIND_GRAPHIC41:
        // The first setter writes indices 0 and 1 and the second reads 2 and 3, so no value is
        // moved twice. Each setter sends its own notice, the first while only one end has moved.
        SetPoint1(result, moved(0, true), moved(1, false));
        SetPoint2(result, moved(2, true), moved(3, false));
        Notify();
        break;
    case WD_KIND_GRAPHIC42:
        SetRect(result, moved(0, true), moved(1, false), moved(2, true), moved(3, false));
        SetPoint1(result, moved(4, true), moved(5, false));
        SetPoint2(result, moved(6, true), moved(7, false));
        Notify();
        break;
    case WD_KIND_GRAPHIC43:
        // This notice goes out with the old rectangle still in place; SetRect sends another once
        // the new one is stored.
        Notify();
        SetRect(result, moved(0, true), moved(1, false), moved(2, true), moved(3, false));
        break;
    case WD_KIND_POLYGON:
    case WD_KIND_POLYLINE_GRAPHIC:
        for (uint32_t& word : Extras().points) {
            const int32_t x = static_cast<int32_t>(word >> 16);
            const int32_t y = static_cast<int32_t>(word & 0xFFFF);
            // Unpacked coordinates are never negative, but the sum is cut to 16 bits again, so
            // offsets work modulo 65536: a stored -1 reads as 65535, and moving it by 3 gives
            // 65538, kept as 2.
            word = Pack(Add(x, dx), Add(y, dy));
        }
        Notify();
        break;
    case WD_KIND_TEXT_GRAPHIC:
        Notify();
        // Only the anchor at indices 4 and 5 moves; the rectangle in 0 to 3 keeps its values.
        SetPosition(result, moved(4, true), moved(5, false));
        break;
    case WD_KIND_GRAPHIC83:
        SetPosition(result, moved(0, true), moved(1, false));
        Notify();
        break;
    default:
        result = WD_E_INVALID_ARG;
        return;
    }
    result.Clear();
}

// --- Point lists ---

std::unique_ptr<CPointIter> CGraphicElement::CreatePointIter(CStatus& status) const {
    if (m_nKind != WD_KIND_POLYGON && m_nKind != WD_KIND_POLYLINE_GRAPHIC) {
        status = WD_E_INVALID_ARG;
        return nullptr;
    }
    status.Clear();
    return std::make_unique<CPointIter>(this);
}

void CGraphicElement::InsertPoint(CStatus& result, int32_t x, int32_t y, int nIndex) {
    const bool bHasPoints = m_nKind == WD_KIND_POLYGON || m_nKind == WD_KIND_POLYLINE_GRAPHIC;
    const int nCount = GetPointCount();
    // The list's length after the insert, counting the gap that an index past the end opens. It is
    // tested before the list grows, so a refusal changes nothing.
    const int nNewCount = (nIndex > nCount ? nIndex : nCount) + 1;
    if (!bHasPoints || nIndex < 0 || nNewCount > s_nMaxListSize) {
        result = WD_E_INVALID_ARG;
        return;
    }
    // The gap is filled with (0, 0) points: inserting at 5 into a list of 2 first extends it to 5,
    // and the new point becomes the sixth.
    if (nIndex > nCount)
        Extras().points.resize(static_cast<size_t>(nIndex), 0);
    Extras().points.insert(Extras().points.begin() + nIndex, Pack(x, y));
    Notify();
    result.Clear();
}

void CGraphicElement::ClearPoints(CStatus& result) {
    if (m_nKind != WD_KIND_POLYGON && m_nKind != WD_KIND_POLYLINE_GRAPHIC) {
        result = WD_E_INVALID_ARG;
        return;
    }
    Extras().points.clear();
    Notify();
    result.Clear();
}

// --- Text ---

void CGraphicElement::SetText(CStatus& result, const CString& text) {
    if (m_nKind != WD_KIND_TEXT_GRAPHIC) {
        result = WD_E_INVALID_ARG;
        return;
    }
    Extras().text = text;
    Notify();
    result.Clear();
}

const LOGFONT* CGraphicElement::GetFont(CStatus& status) const {
    status.Clear();
    CStatus s;
    CModelDocument* pDocument = const_cast<CGraphicElement*>(this)->GetDocument(s);
    if (pDocument == nullptr)
        return &DefaultLogFont();
    int nIndex = Extras().nFontIndex;
    // Index 0 means that the text has no font of its own and follows one of the document's font
    // slots. Only the direct owner's kind is looked at, so text inside a group gets slot 13.
    if (nIndex == 0) {
        const bool bKind64 = m_pOwner != nullptr && m_pOwner->GetKind(s) == WD_KIND_DRAWING64;
        nIndex = pDocument->GetFontSlot(bKind64 ? 14 : 13);
    }
    return pDocument->GetFont(nIndex);
}

void CGraphicElement::SetFont(CStatus& result, const LOGFONT& font) {
    if (m_nKind != WD_KIND_TEXT_GRAPHIC) {
        result = WD_E_INVALID_ARG;
        return;
    }
    CStatus s;
    CModelDocument* pDocument = GetDocument(s);
    // Without a document there is no table to hold the font, so 0 is stored and GetFont falls back
    // to a default. A negative index means the table took no font, and the old one stays.
    const int16_t nIndex = pDocument != nullptr ? pDocument->AddFont(font) : 0;
    if (nIndex < 0) {
        result = WD_E_INVALID_ARG;
        return;
    }
    Extras().nFontIndex = nIndex;
    Notify();
    result.Clear();
}

// --- Picture ---

std::vector<BYTE> CGraphicElement::GetPicture() const {
    std::vector<BYTE> bytes;
    if (Extras().hPicture == nullptr || Extras().nPictureSize == 0)
        return bytes;
    const void* p = GlobalLock(Extras().hPicture);
    if (p != nullptr) {
        bytes.assign(static_cast<const BYTE*>(p), static_cast<const BYTE*>(p) + Extras().nPictureSize);
        GlobalUnlock(Extras().hPicture);
    }
    return bytes;
}

void CGraphicElement::SetData(const BYTE* pData, uint32_t nSize) {
    if (m_nKind != WD_KIND_PICTURE)
        return;
    // The old block is freed before the new one is made. The source bytes must therefore not lie
    // in this element's own block, and if the allocation throws, the element is left without a
    // picture. No change notice is sent.
    ReplaceBlock(nullptr, 0);
    ReplaceBlock(NewBlock(pData, nSize), nSize);
}

// Takes ownership of the handle and frees the one held before. The size must be that of the new
// block, because GetPicture reads that many bytes.
void CGraphicElement::ReplaceBlock(HGLOBAL hBlock, uint32_t nSize) {
    // Clearing an element that has no optional part must not create one just to record that there
    // is no picture.
    if (m_pExtras == nullptr && hBlock == nullptr)
        return;
    CExtras& extras = Extras();
    if (extras.hPicture != nullptr)
        GlobalFree(extras.hPicture);
    extras.hPicture = hBlock;
    extras.nPictureSize = nSize;
}
