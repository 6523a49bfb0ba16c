/*
 * Holds the graphic elements of a container and adds to them, for a drawing, a frame, items and
 * property items. New members arrive as unique pointers, are put into pointer arrays and belong to
 * the container from then on; DeleteAll frees them. The AddElement methods build an element from
 * plain numbers and pass it to Append, which stores it and has NotifyChanged flag the container in
 * its document. CopyFrom replaces the contents with copies made for the receiving container, and
 * the iterators walk the arrays by index.
 */
#include "dbcore/drawing.h"

#include "dbcore/model_document.h"
#include "dbcore/property_item.h"

#include <initializer_list>

namespace {

// A drawing kind appears in three places that must agree: this list, the registrars below and the
// switch in CreateOfKind.
constexpr int s_drawingKinds[] = {WD_KIND_DRAWING33, WD_KIND_DRAWING34, WD_KIND_DRAWING35,
                                  WD_KIND_DRAWING64, WD_KIND_DRAWING75, WD_KIND_DRAWING76};

// These objects exist for what their constructors do when the program's statics are set up. One
// creation function serves all six kinds, because it takes the kind from its arguments.
const CKindTableRegistrar s_register33(WD_KIND_DRAWING33, 0, nullptr, CDrawing::CreateElement);
const CKindTableRegistrar s_register34(WD_KIND_DRAWING34, 0, nullptr, CDrawing::CreateElement);
const CKindTableRegistrar s_register35(WD_KIND_DRAWING35, 0, nullptr, CDrawing::CreateElement);
const CKindTableRegistrar s_register64(WD_KIND_DRAWING64, 0, nullptr, CDrawing::CreateElement);
const CKindTableRegistrar s_register75(WD_KIND_DRAWING75, 0, nullptr, CDrawing::CreateElement);
const CKindTableRegistrar s_register76(WD_KIND_DRAWING76, 0, nullptr, CDrawing::CreateElement);

// T must be the type under which the pointers were added, so that the right destructor runs. The
// array is emptied afterwards, so no freed pointer stays in it and it can be filled again.
template <typename T>
void DeleteAll(CShortPtrArray& array) {
    for (int i = 0; i < array.GetSize(); ++i)
        delete static_cast<T*>(array.GetAt(i));
    array.RemoveAll();
}

// The rectangle's four values followed by the rest.
std::vector<int32_t> RectThen(const RECT& rect, std::initializer_list<int32_t> rest) {
    std::vector<int32_t> values{static_cast<int32_t>(rect.left), static_cast<int32_t>(rect.top),
                                static_cast<int32_t>(rect.right), static_cast<int32_t>(rect.bottom)};
    values.insert(values.end(), rest);
    return values;
}

} // namespace

// --- CElementIter ---

CGraphicElement* CElementIter::Next(CStatus& status) {
    // The filter does not pick out elements; it decides whether the walk gives anything. With 0 or
    // 10 to 18 each element comes in turn, while 9 or 19 ends the walk at the first call.
    const bool bPasses = m_nFilter == 0 || (m_nFilter >= 10 && m_nFilter <= 18);
    // The count is read afresh at each call, so elements appended during a walk are still reached.
    if (!bPasses || m_pContainer == nullptr || m_nPosition >= m_pContainer->GetElementCount()) {
        status = WD_E_END_OF_ITERATION;
        return nullptr;
    }
    status.Clear();
    return m_pContainer->GetElement(m_nPosition++);
}

// --- CGraphicContainer ---

CGraphicContainer::CGraphicContainer(CModelDocument* pDocument, const CString& name)
    : CModelObject(TRUE), m_pDocument(pDocument), m_pOwner(pDocument), m_name(name) {}

// Frees the elements; the document and the owner are plain references and stay untouched.
CGraphicContainer::~CGraphicContainer() {
    DeleteAll<CGraphicElement>(m_elements);
}

int CGraphicContainer::GetKind(CStatus& status) const {
    status.Clear();
    return WD_KIND_GRAPHIC_CONTAINER;
}

CModelDocument* CGraphicContainer::GetDocument(CStatus& status) {
    status.Clear();
    return m_pDocument;
}

CString CGraphicContainer::GetName(CStatus& status) const {
    status.Clear();
    return m_name;
}

// Changes the container's own copy of the name and nothing in the collection. NotifyChanged flags
// by this name, so it has to match the one the collection uses.
void CGraphicContainer::SetCollectionName(const CString& name) {
    m_name = name;
}

// A container without a document has nothing to flag, and that counts as success.
void CGraphicContainer::NotifyChanged(CStatus& status) {
    status.Clear();
    if (m_pDocument != nullptr)
        m_pDocument->FlagElement(m_pDocument->GetCollection(Kind()), m_name);
}

// Takes over user properties, elements, source and flag; the name, document and owner stay this
// container's own. A source of another class, or the container itself, gets no further than the
// user properties.
void CGraphicContainer::CopyFrom(CStatus& result, CModelObject* pSource) {
    CopyUserProperties(result, pSource);
    auto* pFrom = dynamic_cast<CGraphicContainer*>(pSource);
    if (result < 0 || pFrom == nullptr || pFrom == this)
        return;
    // The copies are made first, so that a failure leaves the elements as they were.
    std::vector<std::unique_ptr<CGraphicElement>> copies;
    for (int i = 0; i < pFrom->GetElementCount(); ++i) {
        // Each copy is made for this container, not for the one it comes from. On failure the
        // vector frees the copies made so far.
        copies.push_back(pFrom->GetElement(i)->CopyFor(this, result));
        if (result < 0)
            return;
    }
    DeleteAll<CGraphicElement>(m_elements);
    for (auto& pCopy : copies)
        AppendElement(std::move(pCopy));
    // The raw value is copied. If it is empty it stays empty, and GetSourceText then answers with
    // the path of this container's document, not that of the source's.
    m_source = pFrom->m_source;
    m_nFlag = pFrom->m_nFlag;
    CStatus s;
    NotifyChanged(s);
}

// An empty source stands for the container's own document, so the path is looked up at each call
// and follows a change of path. Without a document the answer is empty.
CString CGraphicContainer::GetSourceText(CStatus& status) const {
    status.Clear();
    if (!m_source.IsEmpty() || m_pDocument == nullptr)
        return m_source;
    return m_pDocument->GetPathName();
}

// The iterator keeps a pointer to this container, which must outlive it. The filter is not checked
// here: an unusable one shows as an immediate end in Next.
std::unique_ptr<CElementIter> CGraphicContainer::CreateElementIterator(CStatus& status, int nFilter) {
    status.Clear();
    return std::make_unique<CElementIter>(this, nFilter);
}

// Does not flag the document, which lets CopyFrom append many elements and notify once. The
// returned pointer still belongs to the container.
CGraphicElement* CGraphicContainer::AppendElement(std::unique_ptr<CGraphicElement> pElement) {
    m_elements.Add(pElement.get()); // a full array throws and the element is freed
    return pElement.release();
}

CModelObject* CGraphicContainer::GetOwner(CStatus& status) const {
    status.Clear();
    return m_pOwner;
}

BYTE CGraphicContainer::GetFlag(CStatus& status) const {
    status.Clear();
    return m_nFlag;
}

void CGraphicContainer::SetFlag(CStatus& status, int nValue) {
    status.Clear();
    // The low eight bits are kept: 255 stays 255, 256 becomes 0 and -1 becomes 255.
    m_nFlag = static_cast<BYTE>(nValue & 0xFF);
}

// --- CDrawing ---

CDrawing::CDrawing(CModelDocument* pDocument, const CString& name, int nKind)
    : CGraphicContainer(pDocument, name), m_nKind(nKind) {}

// Frees what the drawing adds; the elements follow in the base class destructor, which runs after
// this one.
CDrawing::~CDrawing() {
    DeleteAll<CModelObject>(m_items);
    DeleteAll<CPropertyItem>(m_propertyItems);
}

bool CDrawing::IsDrawingKind(int nKind) {
    for (int n : s_drawingKinds) {
        if (n == nKind)
            return true;
    }
    return false;
}

std::unique_ptr<CDrawing> CDrawing::CreateOfKind(CModelDocument* pDocument, const CString& name, int nKind) {
    switch (nKind) {
    case WD_KIND_DRAWING33:
        return std::make_unique<CDrawing33>(pDocument, name);
    case WD_KIND_DRAWING34:
        return std::make_unique<CDrawing34>(pDocument, name);
    case WD_KIND_DRAWING35:
        return std::make_unique<CDrawing35>(pDocument, name);
    case WD_KIND_DRAWING64:
        return std::make_unique<CDrawing64>(pDocument, name);
    case WD_KIND_DRAWING75:
        return std::make_unique<CDrawing75>(pDocument, name);
    case WD_KIND_DRAWING76:
        return std::make_unique<CDrawing76>(pDocument, name);
    // Null tells the caller that the kind is no drawing. ReadDocumentObject depends on this to
    // report WD_E_KIND_NOT_HANDLED.
    default:
        return nullptr;
    }
}

// The caller receives ownership of the new drawing, or null for a kind that CreateOfKind does not
// know.
CModelObject* CDrawing::CreateElement(const CElementArgs& args) {
    return CreateOfKind(args.pDocument, args.strName, args.nKind).release();
}

int CDrawing::GetKind(CStatus& status) const {
    status.Clear();
    return m_nKind;
}

void CDrawing::CopyFrom(CStatus& result, CModelObject* pSource) {
    auto* pFrom = dynamic_cast<CDrawing*>(pSource);
    // A copy onto itself must stop here: further down the property items are freed before the
    // source's are read, and they would be the same ones.
    if (pFrom == this) {
        result.Clear();
        return;
    }
    CGraphicContainer::CopyFrom(result, pSource);
    // A source that is a container but no drawing has given its elements by now; it has no frame
    // or property items to give.
    if (result < 0 || pFrom == nullptr)
        return;
    m_frame = pFrom->m_frame;
    // Unlike the elements in the base class, the old property items go before the new ones are
    // made. The list in m_items takes no part in the copy.
    DeleteAll<CPropertyItem>(m_propertyItems);
    for (int i = 0; i < pFrom->GetPropertyItemCount(); ++i)
        AppendPropertyItem(result, std::make_unique<CPropertyItem>(this, *pFrom->GetPropertyItem(i)));
}

// The common end of the AddElement methods. The element is stored first and the document flagged
// after, so an array that throws leaves the document unflagged. The drawing owns the element; the
// returned pointer is for further use, not for deletion.
CGraphicElement* CDrawing::Append(CStatus& status, std::unique_ptr<CGraphicElement> pElement) {
    CGraphicElement* p = AppendElement(std::move(pElement));
    CStatus s;
    NotifyChanged(s);
    status.Clear();
    return p;
}

// The values go into one list in argument order, and their position there is all that tells them
// apart.
CGraphicElement* CDrawing::AddElement40(CStatus& status, int32_t v1, int32_t v2, int32_t v3, int32_t v4,
                                        int32_t v5, int32_t v6, int32_t v7, int32_t v8) {
    return Append(status, std::make_unique<CGraphicElement>(
                              this, WD_KIND_GRAPHIC40, std::vector<int32_t>{v1, v2, v3, v4, v5, v6, v7, v8}));
}

CGraphicElement* CDrawing::AddElement41(CStatus& status, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                        int32_t nStyle1, int32_t nStyle2) {
    return Append(status,
                  std::make_unique<CGraphicElement>(this, WD_KIND_GRAPHIC41,
                                                    std::vector<int32_t>{x1, y1, x2, y2, nStyle1, nStyle2}));
}

// Gives ten values: the rectangle at 0 to 3, the two points at 4 to 7 and the styles at 8 and 9.
CGraphicElement* CDrawing::AddElement42(CStatus& status, const RECT& rect, int32_t x1, int32_t y1, int32_t x2,
                                        int32_t y2, int32_t nStyle1, int32_t nStyle2) {
    return Append(status, std::make_unique<CGraphicElement>(
                              this, WD_KIND_GRAPHIC42, RectThen(rect, {x1, y1, x2, y2, nStyle1, nStyle2})));
}

// Gives eight values, the rectangle's four before the four styles.
CGraphicElement* CDrawing::AddElement43(CStatus& status, const RECT& rect, int32_t nStyle1, int32_t nStyle2,
                                        int32_t nStyle3, int32_t nStyle4) {
    return Append(status, std::make_unique<CGraphicElement>(
                              this, WD_KIND_GRAPHIC43, RectThen(rect, {nStyle1, nStyle2, nStyle3, nStyle4})));
}

// The new element carries four style numbers and no coordinates; AddElement45 likewise passes just
// its two styles.
CGraphicElement* CDrawing::AddElement44(CStatus& status, int32_t nStyle1, int32_t nStyle2, int32_t nStyle3,
                                        int32_t nStyle4) {
    return Append(
        status, std::make_unique<CGraphicElement>(this, WD_KIND_POLYGON,
                                                  std::vector<int32_t>{nStyle1, nStyle2, nStyle3, nStyle4}));
}

CGraphicElement* CDrawing::AddElement45(CStatus& status, int32_t nStyle1, int32_t nStyle2) {
    return Append(status, std::make_unique<CGraphicElement>(this, WD_KIND_POLYLINE_GRAPHIC,
                                                            std::vector<int32_t>{nStyle1, nStyle2}));
}

// The element keeps a font number instead of the font itself, so the font has to be entered in the
// document first.
CGraphicElement* CDrawing::AddElement46(CStatus& status, const RECT& rect, int32_t nAnchorX, int32_t nAnchorY,
                                        const LOGFONT& font, const CString& text) {
    // Without a document the number stays 0 and the given font is not used.
    int16_t nFont = 0;
    if (m_pDocument != nullptr) {
        nFont = m_pDocument->AddFont(font);
        // A negative number means the font was not taken; the method leaves before an element is
        // made, so the drawing is unchanged.
        if (nFont < 0) {
            status = WD_E_INVALID_ARG;
            return nullptr;
        }
    }
    return Append(status, std::make_unique<CGraphicElement>(this, rect, nAnchorX, nAnchorY, nFont, text));
}

// The picture is taken by value and moved on, so a caller that moves its buffer in avoids a copy
// of the bytes.
CGraphicElement* CDrawing::AddElement47(CStatus& status, const RECT& geometry, std::vector<BYTE> picture) {
    return Append(status, std::make_unique<CGraphicElement>(this, geometry, std::move(picture)));
}

CGraphicElement* CDrawing::AddElement48(CStatus& status, int32_t v1, int32_t v2) {
    return Append(status,
                  std::make_unique<CGraphicElement>(this, WD_KIND_GRAPHIC48, std::vector<int32_t>{v1, v2}));
}

CGraphicElement* CDrawing::AddElement83(CStatus& status, int32_t v1, int32_t v2, int32_t v3, int32_t v4) {
    return Append(status, std::make_unique<CGraphicElement>(this, WD_KIND_GRAPHIC83,
                                                            std::vector<int32_t>{v1, v2, v3, v4}));
}

RECT CDrawing::GetFrame(CStatus& status) const {
    status.Clear();
    return m_frame;
}

// The sides are stored as given, without ordering them, and the document is flagged even when they
// equal the old ones.
void CDrawing::SetFrame(CStatus& status, int32_t nLeft, int32_t nTop, int32_t nRight, int32_t nBottom) {
    m_frame.left = nLeft;
    m_frame.top = nTop;
    m_frame.right = nRight;
    m_frame.bottom = nBottom;
    CStatus s;
    NotifyChanged(s);
    status.Clear();
}

CModelObject* CDrawing::GetItemAt(int nIndex, CStatus& status) const {
    // The unsigned comparison covers both ends: an index of -1 becomes 4294967295 and fails like
    // one past the end.
    if (static_cast<unsigned>(nIndex) >= static_cast<unsigned>(m_items.GetSize())) {
        status = WD_E_NOT_FOUND;
        return nullptr;
    }
    status.Clear();
    return static_cast<CModelObject*>(m_items.GetAt(nIndex));
}

// Unlike Append, this does not flag the document. The pointer is released after Add, so an array
// that throws leaves the item to be freed by its unique pointer.
void CDrawing::AppendItem(std::unique_ptr<CModelObject> pItem) {
    m_items.Add(pItem.get());
    pItem.release();
}

// New and copied property items both come through here, so each one added flags the document,
// including each of those CopyFrom brings over.
CPropertyItem* CDrawing::AppendPropertyItem(CStatus& status, std::unique_ptr<CPropertyItem> pItem) {
    m_propertyItems.Add(pItem.get());
    CPropertyItem* p = pItem.release();
    CStatus s;
    NotifyChanged(s);
    status.Clear();
    return p;
}

CPropertyItem* CDrawing::AddPropertyItem(CStatus& status, const CString& name, int16_t nValue1,
                                         int16_t nValue2, const LOGFONT& font, int nOrigin, uint8_t nExtra) {
    return AppendPropertyItem(
        status, std::make_unique<CPropertyItem>(name, this, nValue1, nValue2, font, nOrigin, nExtra));
}

// The copy is made for this drawing, whichever drawing the source belongs to.
CPropertyItem* CDrawing::AddPropertyItemCopy(CStatus& status, CPropertyItem& source) {
    return AppendPropertyItem(status, std::make_unique<CPropertyItem>(this, source));
}

// The value is handed to the iterator, but its Next does not consult it: all items are walked.
std::unique_ptr<CDbIterator> CDrawing::CreateIterator10(CStatus& status, int32_t nValue) {
    status.Clear();
    return std::make_unique<CDrawingIter>(this, nValue);
}

std::unique_ptr<CDbIterator> CDrawing::CreateIterator11(CStatus& status) {
    status.Clear();
    return std::make_unique<CDrawingPropertyItemIter>(this);
}

// --- Iterators ---

CModelObject* CDrawingIter::Next(CStatus& status) {
    // The cast is unchecked and needs an owner that is a CDrawing, as CreateIterator10 passes.
    const auto* pDrawing = static_cast<const CDrawing*>(m_pOwner);
    CStatus s;
    // Empty slots are skipped, and the position moves on before the test, so a null item cannot
    // hold up the walk.
    while (m_nPosition < pDrawing->GetItemCount()) {
        CModelObject* pItem = pDrawing->GetItemAt(m_nPosition++, s);
        if (pItem != nullptr) {
            status.Clear();
            return pItem;
        }
    }
    status = WD_E_END_OF_ITERATION;
    return nullptr;
}

CModelObject* CDrawingPropertyItemIter::Next(CStatus& status) {
    const auto* pDrawing = static_cast<const CDrawing*>(m_pOwner);
    // Here each slot is returned as it stands, with no skipping. At the end the position stays
    // put, so further calls report the end again unless an item has been added.
    if (m_nPosition >= pDrawing->GetPropertyItemCount()) {
        status = WD_E_END_OF_ITERATION;
        return nullptr;
    }
    status.Clear();
    return pDrawing->GetPropertyItem(m_nPosition++);
}
