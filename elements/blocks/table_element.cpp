/*
 * Keeps a placed table element: its name, position, turn and mirror, the definition it is drawn
 * from and its own copies of that definition's property items. The definition is either the
 * document's, found by name, or the element's own when it has no name, and that difference decides
 * who deletes it and how it is saved. What the element asks of a definition goes through one
 * replaceable set of service functions shared by every element. Records come in two layouts: the
 * first stores numbers of the document's name table and needs a document, the second carries the
 * texts and the whole definition. Reading mirrors writing field by field, so both sides must
 * change together. The end of the file registers the page operations and property rows of kinds 30
 * and 54.
 */
#include "elements/blocks/table_element.h"

#include "dbcore/document/external_copy.h"
#include "dbcore/document/model_document.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/model_engine.h"
#include "dbcore/objects/attribute.h"
#include "dbcore/objects/owned_array.h"
#include "dbcore/objects/typed_value.h"
#include "dbcore/properties/property_desc.h"
#include "dbcore/properties/property_item.h"
#include "dbcore/record_io.h"
#include "elements/blocks/block_element.h"
#include "elements/pages/drawing_page.h"
#include "platform/afx/files/mem_file.h"

using namespace wd_record;

namespace {

// Made on first use, so that services installed during start-up are never overwritten.
CDefinitionServices& Definitions() {
    static CDefinitionServices s_definitions = DatabaseDefinitionServices();
    return s_definitions;
}

// The smallest record of a property item: a kind byte and a user-property count.
constexpr ULONGLONG kMinItemRecord = 3;

// A missing definition answers with the same empty text as an unnamed one, so callers that care
// about the difference test the pointer too, as DefinitionIsUnnamed does.
CString DefinitionName(CModelObject* pDefinition) {
    CStatus ignored;
    return pDefinition != nullptr ? pDefinition->GetName(ignored) : CString();
}

// Empty also when the service is not installed. The constructor and GetSourceName then fall back
// to the path of the definition's document, while Save takes the empty text as a sign to store no
// source.
CString SourceText(CModelObject* pDefinition) {
    return pDefinition != nullptr && Definitions().pfnGetSourceText != nullptr
               ? Definitions().pfnGetSourceText(pDefinition)
               : CString();
}

// The rectangle starts at zero, so without a definition or without the service an element has no
// extent and its bounds shrink to its position.
RECT DefinitionBounds(CModelObject* pDefinition) {
    RECT rect{0, 0, 0, 0};
    if (pDefinition != nullptr && Definitions().pfnGetBounds != nullptr)
        Definitions().pfnGetBounds(pDefinition, rect);
    return rect;
}

// The text's number in the document's name table (interned on its first use).
int AtomIndex(CModelDocument* pDocument, LPCSTR lpszText) {
    // Interning comes first because the lookup can find a number just for a text the table holds.
    // A failure is not reported here; the number the lookup answered is what gets written.
    CStatus status;
    pDocument->InternName(lpszText, status);
    return pDocument->FindNameAtom(lpszText, status);
}

} // namespace

// Replaces the whole set, not single entries. An entry left null is allowed: each use in this file
// tests its function pointer first and falls back or reports a failure.
void CTableElement::InstallDefinitionServices(const CDefinitionServices& services) {
    Definitions() = services;
}

const CDefinitionServices& CTableElement::DefinitionServices() {
    return Definitions();
}

// --- Construction ---

void CTableElement::Construct(int nKind) {
    m_propertyItems.SetSize(0, 1);
    m_nPlacement = WD_DEFAULT_DISPLAY_BYTE;
    m_nKind = static_cast<uint8_t>(nKind);
}

// The page is set before the body runs, because Intern reaches the document's name table through
// it. The empty name is interned so that the element has a name text before a record is read;
// until then GetName answers the id.
CTableElement::CTableElement(CDrawingPage* pPage, int nKind) : CModelObject(TRUE), m_pPage(pPage) {
    Construct(nKind);
    CStatus ignored;
    m_pName = Intern(CString(), ignored);
}

// Builds the element around a definition. An unnamed definition is taken over as it is and belongs
// to the element from here on, so the caller must not delete it. A named one is swapped for the
// document's copy and stays the document's.
CTableElement::CTableElement(CDrawingPage* pPage, int32_t nId, const CString& name, CModelObject* pDefinition,
                             int nKind)
    : CModelObject(TRUE), m_pPage(pPage), m_nId(nId) {
    Construct(nKind);
    CStatus status;
    m_pName = Intern(name, status);
    RECT bounds = DefinitionBounds(pDefinition);
    m_frameTop = static_cast<int16_t>(bounds.top);
    m_frameLeft = static_cast<int16_t>(bounds.left);
    m_frameBottom = static_cast<int16_t>(bounds.bottom);
    m_frameRight = static_cast<int16_t>(bounds.right);
    m_pDefinition = pDefinition;
    // Reads m_pDefinition, so the pointer has to be stored first. It is decided on the definition
    // passed in, before a named one is replaced by its imported copy.
    m_bOwnsDefinition = DefinitionIsUnnamed();
    CString definitionName = DefinitionName(pDefinition);
    if (!definitionName.IsEmpty()) {
        CString source = SourceText(pDefinition);
        if (source.IsEmpty()) {
            CModelDocument* pDocument = pDefinition->GetDocument(status);
            if (pDocument != nullptr)
                source = pDocument->GetPathName();
        }
        m_pDefinition = ImportDefinition(pDefinition, source, definitionName, status);
    }
    // Works on the imported copy, not on the definition passed in. Each item is cloned with this
    // element as its owner, so later edits of the element's items leave the definition's alone.
    if (m_pDefinition != nullptr && Definitions().pfnCreatePropertyItemIterator != nullptr) {
        CStatus iterStatus;
        if (CDbIterator* pIter = Definitions().pfnCreatePropertyItemIterator(m_pDefinition, iterStatus)) {
            while (CModelObject* pItem = pIter->Next(iterStatus))
                m_propertyItems.Add(new CPropertyItem(this, *static_cast<CPropertyItem*>(pItem)));
            delete pIter;
        }
    }
}

// A definition from the document is left standing, since other elements may use it. The property
// items are the element's own clones and go in every case.
CTableElement::~CTableElement() {
    if (m_pPage != nullptr && OwnsDefinition())
        delete m_pDefinition;
    DeleteItems();
}

// The array is emptied after the deletes so that no stale pointer stays behind; ReadItems relies
// on this when it refills an element that already had items.
void CTableElement::DeleteItems() {
    for (int i = 0; i < m_propertyItems.GetSize(); ++i)
        delete static_cast<CPropertyItem*>(m_propertyItems.GetAt(i));
    m_propertyItems.SetSize(0);
}

// Asks the flag kept from the time the definition was set, not the definition's present name. A
// definition that gets a name later is still the element's to delete and to save. The pointer test
// lets the flag be stale while there is no definition.
bool CTableElement::OwnsDefinition() const {
    return m_pDefinition != nullptr && m_bOwnsDefinition;
}

bool CTableElement::DefinitionIsUnnamed() const {
    return m_pDefinition != nullptr && DefinitionName(m_pDefinition).IsEmpty();
}

// The answer points into a name table, the document's or else the engine's, and is never freed by
// the element. With neither at hand the status fails and the current name comes back, so a caller
// that ignores the status keeps what it had.
const CString* CTableElement::Intern(const CString& text, CStatus& status) {
    if (CModelDocument* pDocument = GetDocument(status))
        return pDocument->InternName(text, status);
    if (g_modelEngine != nullptr)
        return g_modelEngine->InternName(text, status);
    status = WD_E_NOT_AVAILABLE;
    return m_pName;
}

// Falls back to the definition passed in when there is no service, no document or no copy. The
// answer is therefore null only if pDefinition was null, and the caller may end up with the
// original instead of a copy.
CModelObject* CTableElement::ImportDefinition(CModelObject* pDefinition, const CString& source,
                                              const CString& name, CStatus& status) {
    CStatus ignored;
    CModelDocument* pDocument = GetDocument(ignored);
    if (Definitions().pfnImportCopy == nullptr || pDocument == nullptr)
        return pDefinition;
    CModelObject* pCopy = Definitions().pfnImportCopy(pDocument, pDefinition, source, name, status);
    return pCopy != nullptr ? pCopy : pDefinition;
}

// --- Kind, document, names ---

int CTableElement::GetKind(CStatus& status) const {
    status = 0;
    return m_nKind;
}

void CTableElement::SetKind(CStatus& result, int nKind) {
    m_nKind = static_cast<uint8_t>(nKind);
    result = 0;
}

CModelDocument* CTableElement::GetDocument(CStatus& status) {
    status = 0;
    return m_pPage != nullptr ? m_pPage->GetDocument(status) : nullptr;
}

// An element without a name goes by its id: with id 17 and an empty name the answer is "17". Code
// that needs to know whether a name was given cannot tell from this text.
CString CTableElement::GetName(CStatus& status) const {
    status = 0;
    if (m_pName != nullptr && !m_pName->IsEmpty())
        return *m_pName;
    static CString s_idText;
    s_idText.Format("%d", static_cast<int>(m_nId));
    return s_idText;
}

// Setting the same name again succeeds but notes no change. If interning fails, the old name stays
// and the failure is passed on, though the change has been noted by then.
void CTableElement::SetName(CStatus& result, const CString& name) {
    if (m_pName == nullptr || m_pName->Compare(name) != 0)
        NoteChange();
    CStatus status;
    const CString* pAtom = Intern(name, status);
    if (!status.IsFailure())
        m_pName = pAtom;
    result = status;
}

// An element without a page has no edit session to tell, so nothing is noted. The setters that
// note a change do it before they assign, while the fields still hold the old values; keep that
// order in new setters.
void CTableElement::NoteChange() {
    if (m_pPage != nullptr)
        CEditSession::NoteChange(m_pPage, this, 1);
}

// Whether an item's change counts as a change of the element depends on the kind. The listed kinds
// and the range 54 to 63 note it; others, kind 30 among them, answer success and note nothing.
void CTableElement::NotePropertyItemChange(CStatus& status) {
    status = 0;
    switch (m_nKind) {
    case 11:
    case 12:
    case 13:
    case 23:
    case 37:
    case 38:
    case 65:
    case 77:
    case 78:
        NoteChange();
        break;
    default:
        if (m_nKind >= 54 && m_nKind <= 63)
            NoteChange();
        break;
    }
}

void CTableElement::NotifyChanged(CStatus& status) {
    status = 0;
    if (m_pPage != nullptr) {
        CStatus ignored;
        m_pPage->NotifyChanged(ignored);
    }
}

// --- Geometry ---

RECT CTableElement::GetFrame(CStatus& status) const {
    status = 0;
    return RECT{m_frameLeft, m_frameTop, m_frameRight, m_frameBottom};
}

// Coordinates arrive as 32 bits but are stored and recorded as 16. A value outside -32768 to 32767
// wraps: 40000 is kept as -25536.
void CTableElement::SetFrame(CStatus& result, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    NoteChange();
    m_frameLeft = static_cast<int16_t>(left);
    m_frameTop = static_cast<int16_t>(top);
    m_frameRight = static_cast<int16_t>(right);
    m_frameBottom = static_cast<int16_t>(bottom);
    result = 0;
}

void CTableElement::SetPosition(CStatus& result, int32_t x, int32_t y) {
    NoteChange();
    m_x = static_cast<int16_t>(x);
    m_y = static_cast<int16_t>(y);
    result = 0;
}

// Sets position, turn and mirror in one step without noting a change, unlike the separate setters.
// The display bits of the placement word are kept.
void CTableElement::PlaceAt(int32_t x, int32_t y, int nQuarterTurns, int nMirrored) {
    m_x = static_cast<int16_t>(x);
    m_y = static_cast<int16_t>(y);
    m_nPlacement =
        static_cast<uint16_t>((m_nPlacement & ~(WD_PLACEMENT_ORIENTATION_MASK | WD_PLACEMENT_MIRRORED)) |
                              ((nQuarterTurns << 8) & WD_PLACEMENT_ORIENTATION_MASK) |
                              (nMirrored != 0 ? WD_PLACEMENT_MIRRORED : 0));
}

// The sum is formed in 32 bits and then cut to 16, so moving an element at 32760 by 10 puts it at
// -32766. It is kept apart from the virtual MoveBy, which derived classes override with more work.
void CTableElement::Offset(CStatus& result, int32_t dx, int32_t dy) {
    NoteChange();
    m_x = static_cast<int16_t>(m_x + dx);
    m_y = static_cast<int16_t>(m_y + dy);
    result = 0;
}

void CTableElement::MoveBy(CStatus& result, int32_t dx, int32_t dy) {
    Offset(result, dx, dy);
}

// The turn lies in the placement word from bit 8 up, beside the display bits and the mirror flag.
// Old turn bits are cleared before the new ones go in; the mask keeps a larger value from spilling
// into the mirror flag.
void CTableElement::SetOrientation(CStatus& result, int nQuarterTurns) {
    NoteChange();
    m_nPlacement = static_cast<uint16_t>((m_nPlacement & ~WD_PLACEMENT_ORIENTATION_MASK) |
                                         ((nQuarterTurns << 8) & WD_PLACEMENT_ORIENTATION_MASK));
    result = 0;
}

void CTableElement::SetMirrored(CStatus& result, int nFlag) {
    NoteChange();
    m_nPlacement = static_cast<uint16_t>(m_nPlacement & ~WD_PLACEMENT_MIRRORED);
    if (nFlag != 0)
        m_nPlacement |= WD_PLACEMENT_MIRRORED;
    result = 0;
}

void CTableElement::SetDisplayByte(CStatus& result, int nValue) {
    NoteChange();
    m_nPlacement = static_cast<uint16_t>((m_nPlacement & ~WD_PLACEMENT_DISPLAY_MASK) |
                                         (nValue & WD_PLACEMENT_DISPLAY_MASK));
    result = 0;
}

// Computed from the definition's present size, not from the stored frame. An odd number of quarter
// turns swaps width and height: a definition with right 40 and bottom 10, placed at (100, 50),
// gives (100, 50, 140, 60) unturned and (100, 50, 110, 90) after one turn.
RECT CTableElement::GetBounds(CStatus& status) {
    status = 0;
    RECT def = DefinitionBounds(m_pDefinition);
    LONG w = def.right, h = def.bottom;
    if (GetOrientation() == 1 || GetOrientation() == 3)
        std::swap(w, h);
    return RECT{m_x, m_y, m_x + w, m_y + h};
}

// Carries a point of the definition to the page: mirror, then turn, then shift by the position.
// Mirroring has to come first, as the turn would give another point otherwise. With size 10 by 4
// and the element at (100, 50), point (3, 1) after one turn becomes (1, 7), so (101, 57); mirrored
// too, x is first 10 - 3 = 7, the turn gives (1, 3) and the result is (101, 53).
POINT CTableElement::GetAnchor(int32_t px, int32_t py, CStatus& status) {
    status = 0;
    RECT def = DefinitionBounds(m_pDefinition);
    int32_t w = def.right - def.left, h = def.bottom - def.top;
    if ((m_nPlacement >> 10) != 0)
        px = w - px;
    POINT p{px, py};
    switch (GetOrientation()) {
    case 1:
        p = POINT{py, w - px};
        break;
    case 2:
        p = POINT{w - px, h - py};
        break;
    case 3:
        p = POINT{h - py, px};
        break;
    default:
        break;
    }
    return POINT{p.x + m_x, p.y + m_y};
}

// --- Definition ---

void CTableElement::SetDefinition(CStatus& result, CModelObject* pDefinition) {
    // Source path and name are taken from the definition passed in, before the import, because
    // they are what the import is told to look for. The result is success even if nothing was
    // imported, since ImportDefinition then hands back the original.
    CStatus status;
    CString source;
    if (pDefinition != nullptr)
        if (CModelDocument* pDocument = pDefinition->GetDocument(status))
            source = pDocument->GetPathName();
    CModelObject* pCopy = ImportDefinition(pDefinition, source, DefinitionName(pDefinition), status);
    NoteChange();
    m_pDefinition = pCopy;
    // Depends on the pointer stored just above; the other order would judge the previous
    // definition.
    m_bOwnsDefinition = DefinitionIsUnnamed();
    result = 0;
}

// A shared definition is handed out as it is and must not be deleted by the caller. An own one is
// duplicated, as two elements holding the same own definition would both delete it; the caller
// gets a new object.
CModelObject* CTableElement::GetDefinitionForCopy(CStatus& status) {
    status = 0;
    if (!OwnsDefinition())
        return m_pDefinition;
    CModelDocument* pDocument = GetDocument(status);
    CModelObject* pCopy = Definitions().pfnNewDefinition != nullptr
                              ? Definitions().pfnNewDefinition(pDocument, m_pDefinition->Kind())
                              : nullptr;
    if (pCopy == nullptr) {
        status = WD_E_NOT_AVAILABLE;
        return nullptr;
    }
    // Through the self-contained record, which carries the whole definition.
    CMemFile file;
    m_pDefinition->Save2(status, &file);
    if (!status.IsFailure()) {
        // Writing left the position at the end of the memory file, so reading must start over.
        file.SeekToBegin();
        pCopy->Load2(status, &file);
    }
    if (status.IsFailure()) {
        // A partly loaded copy belongs to nobody yet and is deleted here.
        delete pCopy;
        return nullptr;
    }
    return pCopy;
}

// The definition's own source text wins over its document's path. The status is set back to
// success at the end, so a definition without a document gives an empty text and no error.
CString CTableElement::GetSourceName(CStatus& status) {
    status = 0;
    CString source = SourceText(m_pDefinition);
    if (source.IsEmpty() && m_pDefinition != nullptr)
        if (CModelDocument* pDocument = m_pDefinition->GetDocument(status))
            source = pDocument->GetPathName();
    status = 0;
    return source;
}

// Opens the document the definition came from and loads the definition there again by name. No
// document, engine or definition, a path that does not resolve, or a source that does not open all
// end in WD_E_GENERAL.
CModelObject* CTableElement::LoadSourceDefinition(CStatus& status) {
    status = 0;
    CStatus s;
    CModelDocument* pDocument = GetDocument(s);
    CModelEngine* pEngine = pDocument != nullptr ? pDocument->GetModelEngine() : nullptr;
    if (pEngine == nullptr || m_pDefinition == nullptr) {
        status = WD_E_GENERAL;
        return nullptr;
    }
    const CString name = DefinitionName(m_pDefinition);
    // The path comes from the copy cache, which the design's file fills: it is resolved like
    // every stored source path.
    CString resolved;
    if (ResolveSourceDocumentPath(*pDocument, pDocument->GetSourceDocumentName(name, m_pDefinition),
                                  resolved) < 0) {
        status = WD_E_GENERAL;
        return nullptr;
    }
    CModelDocument* pSource = pEngine->OpenDocument(resolved, s);
    if (pSource == nullptr) {
        status = WD_E_GENERAL;
        return nullptr;
    }
    // The kind picks the loader. The order matters where kinds overlap: the titled drawing has its
    // own loader and is tested before the general drawing test.
    const int nKind = m_pDefinition->Kind();
    // A kind-64 drawing lives among the drawings, as every drawing does.
    if (nKind == WD_KIND_GRAPHIC_CONTAINER || nKind == 30)
        return pSource->LoadGraphicContainer(name, status);
    if (nKind == WD_KIND_TITLED_DRAWING)
        return pSource->LoadElement(WD_KIND_TITLED_DRAWING, name, status);
    if (CDrawing::IsDrawingKind(nKind))
        return pSource->LoadDrawing(name, status);
    status = WD_E_GENERAL;
    return nullptr;
}

// --- Property items ---

CPropertyItem* CTableElement::AddPropertyItem(CStatus& status, const CString& name, int16_t nValue1,
                                              int16_t nValue2, int nOrigin, const LOGFONT& font,
                                              uint8_t nExtra) {
    NoteChange();
    auto* pItem = new CPropertyItem(name, this, nValue1, nValue2, font, nOrigin, nExtra);
    m_propertyItems.Add(pItem);
    status = 0;
    return pItem;
}

// Besides noting the change, this form tells the page at once. The page's answer is dropped:
// adding the item succeeds regardless.
CPropertyItem* CTableElement::AddPropertyItemCopy(CStatus& status, CPropertyItem& item) {
    NoteChange();
    auto* pItem = new CPropertyItem(this, item);
    m_propertyItems.Add(pItem);
    NotifyChanged(status);
    status = 0;
    return pItem;
}

void CTableElement::RemovePropertyItem(CStatus& result, CPropertyItem* pItem) {
    // The note is handed over as a callback, so DeleteOwned decides when it runs relative to the
    // removal.
    DeleteOwned(result, m_propertyItems, pItem, [this] { NoteChange(); });
}

CDbIterator* CTableElement::CreatePropertyItemIterator(CStatus& status) {
    status = 0;
    return new CPropertyItemIter(this);
}

CModelObject* CPropertyItemIter::Next(CStatus& status) {
    return NextInArray(static_cast<CTableElement*>(m_pOwner)->GetPropertyItems(), status);
}

// --- User properties: the change is noted first ---

BOOL CTableElement::HasUserProperties(CStatus& status) const {
    status = 0;
    return TRUE;
}

void CTableElement::NoteUserPropertyChange() {
    NoteChange();
}

// Looks in three places, nearest first: the element's own user properties, its built-in ones, then
// the definition's. An own property therefore hides one of the same name in the definition.
// Without a definition, an unknown name ends in WD_E_NOT_FOUND.
CString CTableElement::GetUserPropertyText(const CString& name, CStatus& status) const {
    status = 0;
    if (FindUserProperty(name, status) != nullptr)
        return CModelObject::GetUserPropertyText(name, status);
    auto* pSelf = const_cast<CTableElement*>(this);
    if (FindBuiltinProperty(name, status) != nullptr) {
        CTypedValue value = pSelf->GetBuiltinPropertyValue(name, status);
        return value.ToText(status);
    }
    if (m_pDefinition != nullptr)
        return m_pDefinition->GetUserPropertyText(name, status);
    status = WD_E_NOT_FOUND;
    return CString();
}

CPropertyEnumerator* CTableElement::CreatePropertyEnumerator(CStatus& status) {
    status = 0;
    return new CTableElementEnumerator(this);
}

// Needed for an enumeration dropped midway; one that ran to its end has already deleted the
// iterator and cleared the pointer.
CTableElementEnumerator::~CTableElementEnumerator() {
    delete m_pDefinitionIter;
}

// Delivers the element's own properties first, then the definition's user properties, each name
// once. With Width and Colour on the element and Width and Height on the definition, the caller
// gets Width and Colour, then Height; the definition's Width is skipped because its name is
// already in the delivered set.
CStatus CTableElementEnumerator::Next(CString& rName, CString& rValue, int& rType, BOOL& rSettable,
                                      BOOL& rUser) {
    CStatus status;
    if (!m_bDefinitionPhase) {
        while (CPropertyEnumerator::Next(rName, rValue, rType, rSettable, rUser) == 0)
            if (m_delivered.insert(std::string(rName)).second)
                return CStatus();
        // Set before the iterator is made, so the first phase is never entered again, even when
        // there is no definition to go through.
        m_bDefinitionPhase = true;
        CModelObject* pDefinition = static_cast<CTableElement*>(m_pObject)->GetDefinition();
        m_pDefinitionIter =
            pDefinition != nullptr ? pDefinition->CreateUserPropertyIterator(status) : nullptr;
    }
    if (m_pDefinitionIter != nullptr) {
        while (CAttribute* pAttribute = m_pDefinitionIter->Next(status)) {
            if (m_delivered.insert(std::string(pAttribute->GetNameText())).second)
                return FillUser(pAttribute, rName, rValue, rType, rSettable, rUser);
        }
        delete m_pDefinitionIter;
        // Cleared so that further calls go straight to the end answer and the destructor does not
        // delete the iterator twice.
        m_pDefinitionIter = nullptr;
    }
    return End(rName, rValue, rSettable, rUser);
}

// --- Records ---

void CTableElement::WriteBlock(CFile* pStream) const {
    // A fixed block of 20 bytes: the id in 4, seven 16-bit values in 14, then the kind and a zero
    // byte. The frame goes top before left, unlike the order GetFrame answers in.
    WriteI32(pStream, m_nId);
    WriteI16(pStream, m_frameTop);
    WriteI16(pStream, m_frameLeft);
    WriteI16(pStream, m_frameBottom);
    WriteI16(pStream, m_frameRight);
    WriteI16(pStream, m_x);
    WriteI16(pStream, m_y);
    WriteU16(pStream, m_nPlacement);
    WriteU8(pStream, m_nKind);
    WriteU8(pStream, 0);
}

void CTableElement::ReadBlock(CFile* pStream) {
    m_nId = ReadI32(pStream);
    m_frameTop = ReadI16(pStream);
    m_frameLeft = ReadI16(pStream);
    m_frameBottom = ReadI16(pStream);
    m_frameRight = ReadI16(pStream);
    m_x = ReadI16(pStream);
    m_y = ReadI16(pStream);
    m_nPlacement = ReadU16(pStream);
    // The kinds 30 and 54 share the plain class; every other class is its one kind, and a block
    // of a kind the class cannot be is not this element's record.
    const uint8_t nKind = ReadU8(pStream);
    // A kind-54 record may load into an element made as kind 30, which then becomes kind 54; a
    // kind-37 record offered to a kind-23 element is refused.
    auto plain = [](int k) { return k == 30 || k == 54; };
    if (nKind != m_nKind && !(plain(nKind) && plain(m_nKind)))
        ThrowBadRecord();
    m_nKind = nKind;
    // The zero byte closing the block is read and dropped; without this the item count that
    // follows would be read one byte early.
    ReadU8(pStream);
}

// From the definition's name on: the block, the items, the definition's kind and, in the first
// layout for an unnamed definition only, the definition's own record.
CStatus CTableElement::WriteTail(CFile* pStream, bool bSecondLayout) {
    CStatus status;
    // An own definition goes with an empty name, whatever its record calls it.
    WriteString(pStream, OwnsDefinition() ? CString() : DefinitionName(m_pDefinition));
    WriteBlock(pStream);
    WriteI16(pStream, static_cast<int16_t>(m_propertyItems.GetSize()));
    for (int i = 0; i < m_propertyItems.GetSize(); ++i) {
        auto* pItem = static_cast<CPropertyItem*>(m_propertyItems.GetAt(i));
        bSecondLayout ? pItem->Save2(status, pStream) : pItem->Save(status, pStream);
        if (status.IsFailure())
            return status;
    }
    // Zero stands for no definition. The reader needs the kind before the definition's record, to
    // make an object of the right kind to load it into.
    WriteU8(pStream, static_cast<uint8_t>(m_pDefinition != nullptr ? m_pDefinition->Kind() : 0));
    // In the first layout a named definition can be found again from its source and name, so its
    // record is left out. The second layout has to stand on its own and carries whatever
    // definition there is.
    if (bSecondLayout ? m_pDefinition != nullptr : OwnsDefinition())
        bSecondLayout ? m_pDefinition->Save2(status, pStream) : m_pDefinition->Save(status, pStream);
    return status;
}

// For the first layout, whose name and source are numbers that mean nothing without the document's
// table. The body runs inside RunGuarded because a damaged record leaves it through
// ThrowBadRecord.
CStatus CTableElement::RunWithDocument(const std::function<CStatus(CModelDocument*, CStatus&)>& body) {
    return RunGuarded([&] {
        CStatus status;
        CModelDocument* pDocument = GetDocument(status);
        if (pDocument == nullptr)
            return CStatus(WD_E_NOT_AVAILABLE);
        return body(pDocument, status);
    });
}

void CTableElement::Save(CStatus& result, CFile* pStream) {
    SaveBase(result, pStream);
    if (result.IsFailure())
        return;
    result = RunWithDocument([&](CModelDocument* pDocument, CStatus& status) {
        // Stores a source only if the definition has a source text itself; the fallback to its
        // document's path, which Save2 writes, is not used here.
        CString source = SourceText(m_pDefinition).IsEmpty() ? CString() : GetSourceName(status);
        int nName = AtomIndex(pDocument, m_pName != nullptr ? LPCSTR(*m_pName) : "");
        int nSource = AtomIndex(pDocument, source);
        WriteI16(pStream, static_cast<int16_t>(nName));
        WriteI16(pStream, static_cast<int16_t>(nSource));
        // A zero field that Load reads and drops; it keeps its place in the layout.
        WriteU32(pStream, 0);
        return WriteTail(pStream, false);
    });
}

// Writes name and source as texts instead of table numbers, so no document is asked for and
// RunGuarded is used directly.
void CTableElement::Save2(CStatus& result, CFile* pStream) {
    SaveBase2(result, pStream);
    if (result.IsFailure())
        return;
    result = RunGuarded([&] {
        CStatus status;
        WriteString(pStream, m_pName != nullptr ? *m_pName : CString());
        WriteString(pStream, GetSourceName(status));
        return WriteTail(pStream, true);
    });
}

// The count is checked against the bytes left before anything is deleted or allocated. At 3 bytes
// an item, a count of 100 needs at least 300 bytes, so with 250 left the record is refused and the
// old items stay.
CStatus CTableElement::ReadItems(CFile* pStream, bool bSecondLayout) {
    int16_t nCount = ReadI16(pStream);
    ULONGLONG nLength = pStream->GetLength(), nPosition = pStream->GetPosition();
    ULONGLONG nLeft = nLength > nPosition ? nLength - nPosition : 0;
    if (nCount < 0 || static_cast<ULONGLONG>(nCount) * kMinItemRecord > nLeft)
        ThrowBadRecord();
    DeleteItems();
    m_propertyItems.SetSize(nCount);
    for (int i = 0; i < nCount; ++i) {
        CStatus status;
        CPropertyItem* pItem = LoadPropertyItem(this, pStream, bSecondLayout, status);
        if (pItem == nullptr)
            return status;
        m_propertyItems.SetAt(i, pItem);
    }
    return CStatus();
}

CStatus CTableElement::ReadOwnDefinition(CFile* pStream, int nKind, bool bSecondLayout) {
    if (OwnsDefinition())
        delete m_pDefinition;
    // Cleared at once so that a failure below leaves the element without a definition rather than
    // with a deleted one. The new object is stored after it has loaded completely, and deleted if
    // it has not.
    m_pDefinition = nullptr;
    CStatus status;
    CModelDocument* pDocument = GetDocument(status);
    CModelObject* pDefinition = Definitions().pfnNewDefinition != nullptr
                                    ? Definitions().pfnNewDefinition(pDocument, nKind)
                                    : nullptr;
    if (pDefinition == nullptr)
        return CStatus(WD_E_GENERAL);
    pDefinition->LoadInLayout(status, pStream, bSecondLayout);
    if (status.IsFailure()) {
        delete pDefinition;
        return status;
    }
    m_pDefinition = pDefinition;
    m_bOwnsDefinition = true;
    return status;
}

// From the definition's name on. A named definition is the document's: resolved from its source
// and name in the first layout, read from its stored record in the second.
CStatus CTableElement::ReadTail(CFile* pStream, const CString& source, bool bSecondLayout) {
    CString definitionName;
    ReadString(pStream, definitionName);
    ReadBlock(pStream);
    CStatus status = ReadItems(pStream, bSecondLayout);
    if (status.IsFailure())
        return status;
    int nKind = ReadU8(pStream);
    // The empty name is the switch between the two forms: WriteTail writes it for an own
    // definition, whose record then follows the kind.
    if (definitionName.IsEmpty())
        return ReadOwnDefinition(pStream, nKind, bSecondLayout);
    CModelDocument* pDocument = GetDocument(status);
    CModelObject* pDefinition = nullptr;
    if (pDocument != nullptr && !bSecondLayout && Definitions().pfnResolveExternal != nullptr)
        pDefinition = Definitions().pfnResolveExternal(pDocument, nKind, source, definitionName, status);
    if (pDocument != nullptr && bSecondLayout && Definitions().pfnReadStoredDefinition != nullptr)
        pDefinition = Definitions().pfnReadStoredDefinition(pDocument, pStream, status);
    // The second layout passes on the reader's own failure if it reported one; in every other case
    // a definition that cannot be had is WD_E_GENERAL.
    if (pDefinition == nullptr)
        return bSecondLayout && status.IsFailure() ? status : CStatus(WD_E_GENERAL);
    // The previous own definition goes only once its replacement is at hand, so a failed lookup
    // leaves it in place.
    if (OwnsDefinition())
        delete m_pDefinition;
    m_pDefinition = pDefinition;
    m_bOwnsDefinition = false;
    return CStatus();
}

void CTableElement::Load(CStatus& result, CFile* pStream) {
    LoadBase(result, pStream);
    if (result.IsFailure())
        return;
    result = RunWithDocument([&](CModelDocument* pDocument, CStatus& status) {
        // Read in the order Save wrote them: name number, source number, then the unused 32-bit
        // field.
        int16_t nName = ReadI16(pStream);
        int16_t nSource = ReadI16(pStream);
        ReadU32(pStream);
        const CString* pName = pDocument->GetAtomName(nName, status);
        const CString* pSource = pDocument->GetAtomName(nSource, status);
        // An index the table never gave out is a damaged record.
        if (pName == nullptr || pSource == nullptr)
            ThrowBadRecord();
        m_pName = pName;
        return ReadTail(pStream, *pSource, false);
    });
}

void CTableElement::Load2(CStatus& result, CFile* pStream, BOOL bIntern) {
    LoadBase2(result, pStream);
    if (result.IsFailure())
        return;
    result = RunGuarded([&] {
        CStatus status;
        CString name, source;
        ReadString(pStream, name);
        // Without interning, the name is still read, to get past it in the stream, but the element
        // keeps the name it had.
        if (bIntern) {
            const CString* pAtom = Intern(name, status);
            if (status.IsFailure())
                return status;
            m_pName = pAtom;
        }
        ReadString(pStream, source);
        return ReadTail(pStream, source, true);
    });
}

// --- The page operations of kinds 30 and 54 (plain table elements) ---

namespace {

CTableElement* AsTable(CModelObject* p) {
    return static_cast<CTableElement*>(p);
}

CModelObject* CreateTableElement(CDrawingPage* pPage, int32_t nId, const CPageElementArgs& args,
                                 CStatus& status) {
    // A kind-30 element placed without a definition gets an unnamed container of its own, as the
    // block-bound kinds do, so that its record always has a definition to carry.
    CModelObject* pContainer = args.pContainer;
    if (pContainer == nullptr && args.nKind == 30 && CBlockElement::Services().pfnNewContainer != nullptr) {
        CStatus ignored;
        pContainer = CBlockElement::Services().pfnNewContainer(pPage->GetDocument(ignored));
    }
    // The constructor takes over an unnamed container, including the one just made, so nothing
    // here has to delete it.
    auto* pElement = new CTableElement(pPage, nId, args.strName, pContainer, args.nKind);
    CStatus ignored;
    pElement->SetPosition(ignored, args.x, args.y);
    pElement->SetOrientation(ignored, args.nOrientation);
    status = 0;
    return pElement;
}

// The page works through plain function pointers on CModelObject, and each of these casts back to
// CTableElement. That holds as long as the set is registered for kinds made by CreateTableElement.
CPageElementOps TableElementOps() {
    CPageElementOps ops;
    ops.pfnCreate = &CreateTableElement;
    ops.pfnGetShapeLink = [](CModelObject* p) { return AsTable(p)->GetShapeLink(); };
    ops.pfnSetShapeLink = [](CModelObject* p, void* pShape) { AsTable(p)->SetShapeLink(pShape); };
    ops.pfnGetId = [](const CModelObject* p) { return static_cast<const CTableElement*>(p)->GetElementId(); };
    ops.pfnSetId = [](CModelObject* p, int32_t nId) { AsTable(p)->SetElementId(nId); };
    return ops;
}

// These objects do their registering when they are constructed during program start, so nothing
// has to call them.
const CPageElementOpsRegistrar s_kind30Ops(30, TableElementOps());
const CPageElementOpsRegistrar s_kind54Ops(54, TableElementOps());

} // namespace

// --- Shared property rows and the tables of the plain kinds ---

namespace wd_table_rows {

// Changes one coordinate and passes the other unchanged. Going through the virtual SetPosition
// lets a derived class do its own work on a move, such as a net connector leaving its point and
// attaching anew.
void SetPositionX(CStatus& result, CModelObject* pObject, int32_t value) {
    AsTable(pObject)->SetPosition(result, value, AsTable(pObject)->GetY());
}

void SetPositionY(CStatus& result, CModelObject* pObject, int32_t value) {
    AsTable(pObject)->SetPosition(result, AsTable(pObject)->GetX(), value);
}

CString DefinitionName(CModelObject* pObject, CStatus& status) {
    status = 0;
    // The leading colons reach the helper at the top of the file; unqualified, the name would mean
    // this function.
    return ::DefinitionName(AsTable(pObject)->GetDefinition());
}

} // namespace wd_table_rows

namespace {

using namespace wd_table_rows;

// Kinds 30 and 54.
const CPropertyDesc s_plainTable[] = {
    WdTextProperty(3402, 1, Name, wd_table_rows::SetName),
    WD_TABLE_PLACEMENT_ROWS,
    WdEndOfProperties(),
};

const CKindTableRegistrar s_kind30Table(30, 0, s_plainTable);
const CKindTableRegistrar s_kind54Table(54, 0, s_plainTable);

} // namespace
