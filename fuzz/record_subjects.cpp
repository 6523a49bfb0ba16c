/*
 * Builds each record reader's empty object inside a small design and moves its record to and from
 * plain bytes. A caller picks an entry of Readers(), makes a CContext, hands it to the entry's
 * factory, and passes the subject it gets back to SaveBytes or LoadBytes. Small adapter classes
 * turn the different load and save calls of the objects behind them into the one CSubject
 * interface. Nearly all subjects hold pointers into their context, so the context must be made
 * first and destroyed last.
 */
#include "fuzz/record_subjects.h"

#include "dbcore/document/item_directory.h"
#include "dbcore/document/name_registry.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/drawings/graphic_element.h"
#include "dbcore/drawings/page_record.h"
#include "dbcore/drawings/signal_item.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "dbcore/objects/kind_table.h"
#include "dbcore/properties/property_item.h"
#include "elements/blocks/block_element.h"
#include "elements/blocks/kind65_element.h"
#include "elements/blocks/net_element.h"
#include "elements/blocks/table_element.h"
#include "elements/instances/instance_element.h"
#include "elements/instances/instance_pin.h"
#include "elements/instances/kind12_element.h"
#include "elements/wires/connector.h"
#include "elements/wires/label.h"
#include "elements/wires/polyline_element.h"
#include "platform/afx/files/mem_file.h"

#include <cstdlib>

namespace wd_fuzz {

CModelDocument* CFuzzPageOwner::GetOwnerDocument(CStatus& status) {
    status = 0;
    return m_pDocument;
}

// Reports success and records nothing, so a page change leaves no trace in the owner.
void CFuzzPageOwner::NotifyPageChanged(CStatus& status, const CString&) {
    status = 0;
}

// Every page name gets the number 1, known or not; a read never fails for want of a page number.
int CFuzzPageOwner::GetPageNumber(const CString&, CStatus& status) const {
    status = 0;
    return 1;
}

// Members are built in the order the struct declares them, and each takes the address of an
// earlier one: engine, document, owner, page, then the objects placed on them. Destruction runs
// the other way, so the list, wire, element and drawing go while their page and document still
// exist. Reordering the declarations would break both.
CContext::CContext()
    : m_document(&m_engine, "mem:fuzz"), m_owner(&m_document), m_page(&m_owner, "page"),
      m_pDrawing(CDrawing::CreateOfKind(&m_document, "drawing", 33)),
      m_pElement(std::make_unique<CElementItem>(&m_page, 14)),
      m_pWire(std::make_unique<CWireElement>(&m_page)),
      m_pList(std::make_unique<CNamedList>(&m_document, "list")) {}

// Defaulted here and not in the header, because the unique_ptr members need the full class
// definitions that the header only forward-declares.
CContext::~CContext() = default;

// Gives a text to compare before and after a read. Collections holding one item of kind 31 and two
// of kind 33 give ", 31:1, 33:2"; a kind without a collection adds nothing. Only counts enter the
// text, so an item exchanged for another of its kind does not show.
std::string CContext::DocumentState() const {
    std::string state;
    for (int nKind = 0; nKind <= WD_MAX_KIND; ++nKind)
        if (const CNameRegistry* pCollection = m_document.GetCollection(nKind))
            state += ", " + std::to_string(nKind) + ":" + std::to_string(pCollection->GetCount());
    return state;
}

// Names and fonts are added in rising order, since their position is what a first-layout record
// refers to. Call it on a fresh context, before loading: entries this document gained on its own
// would put the numbers out of step.
void CContext::TakeTablesOf(const CContext& other) {
    CStatus status;
    for (int n = 0; n < other.m_document.GetAtomCount(); ++n)
        if (const CString* pName = other.m_document.GetAtomName(n, status))
            m_document.InternName(*pName, status);
    // Starts at 1: font 0 is not copied, and this document keeps its own.
    for (int n = 1; n < other.m_document.GetFontCount(); ++n)
        m_document.AddFont(*other.m_document.GetFont(n));
}

namespace {

// A model object read through its own Load and Load2.
class CObjectSubject : public CSubject {
public:
    explicit CObjectSubject(std::unique_ptr<CModelObject> pObject) : m_pObject(std::move(pObject)) {}
    void Load(CStatus& result, CFile* pStream, bool bSecondLayout) override {
        m_pObject->LoadInLayout(result, pStream, bSecondLayout);
    }
    void Save(CStatus& result, CFile* pStream, bool bSecondLayout) override {
        m_pObject->SaveInLayout(result, pStream, bSecondLayout);
    }

private:
    std::unique_ptr<CModelObject> m_pObject;
};

// Wraps an object in the common adapter, which then owns it. Null reaches this point when, for
// instance, the kind table has no factory for a kind; stopping at once keeps such a reader from
// silently dropping out of the run.
template <class T>
std::unique_ptr<CSubject> Object(std::unique_ptr<T> pObject) {
    if (pObject == nullptr)
        std::abort(); // the reader lost its class
    return std::make_unique<CObjectSubject>(std::move(pObject));
}

// The base part alone, of an object that takes user properties.
class CBaseObject : public CModelObject {
public:
    // The document is borrowed, not owned; CBaseSubject passes the one in its context.
    explicit CBaseObject(CModelDocument* pDocument) : CModelObject(TRUE), m_pDocument(pDocument) {}
    int GetKind(CStatus& status) const override {
        status = 0;
        return 20;
    }
    CModelDocument* GetDocument(CStatus& status) override {
        status = 0;
        return m_pDocument;
    }
    // Accepts any kind number found in a record, so a record that carries, say, 31 is not refused
    // here although GetKind still answers 20.
    void OnStoredKind(CStatus& result, int) override { result = 0; }

private:
    CModelDocument* m_pDocument;
};

// Calls the base-part routines directly, where CObjectSubject goes through the whole object's
// layout calls.
class CBaseSubject : public CSubject {
public:
    explicit CBaseSubject(CContext& context) : m_object(&context.m_document) {}
    void Load(CStatus& result, CFile* pStream, bool bSecondLayout) override {
        m_object.LoadBaseAny(result, pStream, bSecondLayout);
    }
    void Save(CStatus& result, CFile* pStream, bool bSecondLayout) override {
        m_object.SaveBaseAny(result, pStream, bSecondLayout);
    }

private:
    CBaseObject m_object;
};

// The directory has a single layout, so the layout flag is ignored; its table entry has
// bTwoLayouts false to match.
class CDirectorySubject : public CSubject {
public:
    explicit CDirectorySubject(CContext& context) : m_directory(&context.m_document) {}
    void Load(CStatus& result, CFile* pStream, bool) override { m_directory.Load(result, pStream); }
    void Save(CStatus& result, CFile* pStream, bool) override { m_directory.Save(result, pStream); }

private:
    CItemDirectory m_directory;
};

// Needs nothing from a context, and likewise ignores the layout flag.
class CPageRecordSubject : public CSubject {
public:
    void Load(CStatus& result, CFile* pStream, bool) override { m_record.Read(result, pStream); }
    void Save(CStatus& result, CFile* pStream, bool) override { m_record.Write(result, pStream); }

private:
    PageRecord m_record;
};

// A document item of the kind, made by the kind table's factory as the item directory makes it.
template <int nKind>
std::unique_ptr<CSubject> DocumentItem(CContext& context) {
    CElementArgs args;
    args.pDocument = &context.m_document;
    args.nKind = nKind;
    args.strName = "item";
    const CreateElementFn pfnCreate = CKindTable::Get(nKind).pfnCreate;
    // The factory returns a raw pointer, owned from here on. A kind without a factory becomes
    // null, on which Object aborts.
    return Object(std::unique_ptr<CModelObject>(pfnCreate != nullptr ? pfnCreate(args) : nullptr));
}

// The new graphic belongs to the context's drawing, which is of kind 33 whatever graphic kind is
// asked for.
template <int nKind>
std::unique_ptr<CSubject> Graphic(CContext& context) {
    return Object(CGraphicElement::CreateForLoad(context.m_pDrawing.get(), nKind));
}

template <class T>
std::unique_ptr<CSubject> OnPage(CContext& context) {
    return Object(std::make_unique<T>(&context.m_page));
}

template <int nKind>
std::unique_ptr<CSubject> TableElement(CContext& context) {
    return Object(std::make_unique<CTableElement>(&context.m_page, nKind));
}

template <int nKind>
std::unique_ptr<CSubject> ElementItem(CContext& context) {
    return Object(std::make_unique<CElementItem>(&context.m_page, nKind));
}

// Pins are built on the context's element of kind 14, not directly on the page.
template <class T>
std::unique_ptr<CSubject> Pin(CContext& context) {
    return Object(std::make_unique<T>(context.m_pElement.get()));
}

} // namespace

// An entry's position is its selector: the seed writer stores it as the first byte and the layout
// as the second. "base" at position 0 gives seeds starting 0,0 and 0,1, while "page-record" at
// position 2 has one layout and gives only 2,0. Inserting or moving an entry therefore changes
// which reader existing seeds select, and one byte limits the table to 256 entries. Entries
// without a last value keep the default false for bKeepsOnRefusal.
const std::vector<CReader>& Readers() {
    static const std::vector<CReader> s_readers = {
        {"base", true,
         [](CContext& c) -> std::unique_ptr<CSubject> { return std::make_unique<CBaseSubject>(c); }, true},
        {"item-directory", false,
         [](CContext& c) -> std::unique_ptr<CSubject> { return std::make_unique<CDirectorySubject>(c); },
         true},
        {"page-record", false,
         [](CContext&) -> std::unique_ptr<CSubject> { return std::make_unique<CPageRecordSubject>(); }, true},
        {"container-2", true, DocumentItem<2>, true},
        {"string-list-item-6", true, DocumentItem<WD_KIND_STRING_LIST_ITEM>, true},
        {"titled-drawing-24", true, DocumentItem<24>, true},
        {"named-list-31", true, DocumentItem<WD_KIND_NAMED_LIST>, true},
        {"drawing-33", true, DocumentItem<33>, true},
        {"drawing-34", true, DocumentItem<34>, true},
        {"drawing-35", true, DocumentItem<35>, true},
        {"drawing-64", true, DocumentItem<64>, true},
        {"drawing-75", true, DocumentItem<75>, true},
        {"drawing-76", true, DocumentItem<76>, true},
        {"list-entry-32", true,
         [](CContext& c) { return Object(std::make_unique<CListEntry>(c.m_pList.get())); }, true},
        {"property-item-39", true,
         [](CContext& c) { return Object(std::make_unique<CPropertyItem>(c.m_pDrawing.get())); }, true},
        {"signal-26", true,
         [](CContext& c) { return Object(std::make_unique<CSignalItem26>(c.m_pDrawing.get(), CString())); },
         true},
        {"signal-27", true,
         [](CContext& c) { return Object(std::make_unique<CSignalItem27>(c.m_pDrawing.get(), CString())); },
         true},
        {"graphic-40", true, Graphic<40>, true},
        {"graphic-41", true, Graphic<41>, true},
        {"graphic-42", true, Graphic<42>, true},
        {"graphic-43", true, Graphic<43>, true},
        {"graphic-44", true, Graphic<44>, true},
        {"graphic-45", true, Graphic<45>, true},
        {"graphic-46", true, Graphic<46>, true},
        {"graphic-47", true, Graphic<47>, true},
        {"graphic-48", true, Graphic<48>, true},
        {"graphic-83", true, Graphic<83>, true},
        {"kind12-element", true, OnPage<CKind12Element>},
        {"kind13-element", true, OnPage<CKind13Element>},
        {"element-item-14", true, ElementItem<14>},
        {"pin-15", true, Pin<CPin>},
        {"instance-pin-16", true, Pin<CInstancePin>},
        {"range-pin-17", true, Pin<CRangePin>},
        {"wire-20", true, OnPage<CWireElement>, true},
        {"bus-21", true, OnPage<CBusElement>, true},
        {"net-23", true, OnPage<CKind23NetElement>},
        {"connector-29", true, OnPage<CConnector>, true},
        {"table-element-30", true, TableElement<30>},
        {"net-37", true, OnPage<CKind37NetElement>},
        {"net-38", true, OnPage<CKind38NetElement>},
        {"label-49", true, [](CContext& c) { return Object(std::make_unique<CLabel>(c.m_pWire.get())); }},
        {"table-element-54", true, TableElement<54>},
        {"block-55", true, OnPage<CBlockElementOf<55>>},
        {"block-56", true, OnPage<CBlockElementOf<56>>},
        {"block-57", true, OnPage<CBlockElementOf<57>>},
        {"block-58", true, OnPage<CBlockElementOf<58>>},
        {"block-59", true, OnPage<CBlockElementOf<59>>},
        {"block-60", true, OnPage<CBlockElementOf<60>>},
        {"block-61", true, OnPage<CBlockElementOf<61>>},
        {"block-62", true, OnPage<CBlockElementOf<62>>},
        {"block-63", true, OnPage<CBlockElementOf<63>>},
        {"kind65-element", true, OnPage<CKind65Element>},
        {"net-77", true, OnPage<CKind77NetElement>},
        {"net-78", true, OnPage<CKind78NetElement>},
    };
    return s_readers;
}

// The output is replaced even when the save fails, with whatever was written up to then, so
// callers must test the result before using it.
bool SaveBytes(CSubject& subject, bool bSecondLayout, Bytes& bytes) {
    CMemFile file;
    CStatus status;
    subject.Save(status, &file, bSecondLayout);
    // Taken before Detach, which hands the buffer over and leaves the file without it.
    const size_t nLength = static_cast<size_t>(file.GetLength());
    BYTE* pBytes = file.Detach();
    bytes.assign(pBytes, pBytes + nLength);
    // The detached buffer is the caller's to release. If nothing was written and the pointer is
    // null, the copied range is empty and free does nothing.
    std::free(pBytes);
    // Zero and positive statuses both count as success; only a negative one is a failure.
    return status >= 0;
}

// Returns the reader's own status, so a caller can tell a refusal from a success. What a refused
// record leaves in the subject depends on the reader, as bKeepsOnRefusal says.
CStatus LoadBytes(CSubject& subject, bool bSecondLayout, const Bytes& bytes) {
    // The memory file takes a writable buffer and the input is const, so it works on a private
    // copy. The copy is declared before the file and thus outlives it; the file only borrows the
    // memory.
    Bytes copy = bytes;
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    CStatus status;
    subject.Load(status, &file, bSecondLayout);
    return status;
}

} // namespace wd_fuzz
