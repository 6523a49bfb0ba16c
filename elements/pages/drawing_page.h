// CDrawingPage (kind 10): one sheet of a design. It owns the elements of its ten lists (chosen by
// element kind), its point index, the connection items that the connectivity derives, its settings
// record and the state of its edit capture (edit_session.h). Elements enter a page through its
// creators (or its loader) and leave it through its removers; every creation and removal reaches
// the edit capture.
//
// The page's owner is the item container that holds it; it keeps the element id counter that the
// creators draw on, so that ids are unique among the pages of one owner, and the modified flags of
// its pages.
#pragma once

#include "dbcore/document/model_document.h"
#include "dbcore/drawings/page_record.h"
#include "dbcore/objects/model_object.h"
#include "elements/pages/edit_session.h"
#include "elements/pages/page_element_ops.h"
#include "elements/wires/connection_names.h"
#include "foundation/short_array.h"
#include "platform/afx/core/time.h"
#include "platform/win/types.h"

#include <cstdint>
#include <memory>

class CBlockElement;
class CConnector;
class CNameRegistry;
class CPolylineElement;
class CQuadNode;

// Status codes of the page's creators.
constexpr DWORD WD_E_DEFINITION_NOT_IN_LIST = 0x80050cae;
constexpr DWORD WD_E_INSTANCE_NAME_TAKEN = 0x80050cb1;
constexpr DWORD WD_E_NET_NAME_EMPTY = 0x80050d2b;
constexpr DWORD WD_E_NOT_A_RANGE_NAME = 0x80050cad;
constexpr DWORD WD_E_SEVERAL_CHILD_ITEMS = 0x80050c9d;

// What a page needs of the item container that holds it.
class CPageOwner {
public:
    virtual ~CPageOwner() = default;
    virtual CModelDocument* GetOwnerDocument(CStatus& status) = 0;
    // Increments the element id counter and answers the new value.
    virtual int32_t TakeElementId() = 0;
    virtual int32_t GetElementIdCounter() const = 0;
    // The counter of connection item numbers, shared by the pages of the owner: numbers run 1,
    // 2, 3, ... in creation order across single and bus items.
    virtual int32_t TakeItemNumber() { return ++m_nItemNumberCounter; }
    virtual int32_t GetItemNumberCounter() const { return m_nItemNumberCounter; }
    virtual void SetItemNumberCounter(int32_t nValue) { m_nItemNumberCounter = nValue; }
    // Sets the modified flag of the page's entry (by the page's name), then the container's own
    // change notice.
    virtual void NotifyPageChanged(CStatus& status, const CString& pageName) = 0;
    virtual BOOL IsPageModified(const CString& pageName) const = 0;
    // 1-based position of the name among the container's item names; 0 with 0x80050c92.
    virtual int GetPageNumber(const CString& pageName, CStatus& status) const = 0;
    // The container's first stored item, loaded (the container keeps it); null with a status
    // when it cannot be loaded. The base has none.
    virtual CDrawingPage* LoadFirstPage(CStatus& status) {
        status = WD_E_NOT_FOUND;
        return nullptr;
    }
    // The container's pages in its order, each loaded on the way; the base holds none.
    virtual int GetPageCount() const { return 0; }
    virtual CDrawingPage* LoadPageAt(int nIndex, CStatus& status) {
        (void)nIndex;
        status = WD_E_NOT_FOUND;
        return nullptr;
    }
    // The registry of the container's stored items; the base keeps none.
    virtual const CNameRegistry* GetNameRegistry() const { return nullptr; }
    // The container's name and the time stamps of its entry in its document's registry, which
    // the page's document information elements show. The base has an empty name and time 0.
    virtual CString GetContainerName(CStatus& status) const {
        status = 0;
        return CString();
    }
    virtual CTime GetContainerCreated(CStatus& status) const {
        status = 0;
        return CTime();
    }
    virtual CTime GetContainerModified(CStatus& status) const {
        status = 0;
        return CTime();
    }

private:
    int32_t m_nItemNumberCounter = 0;
};

class CDrawingPage : public CModelObject {
public:
    // The element lists, in the order of the page's fields.
    enum EList : int {
        kInstances, // 12, 13
        kPolylines, // 20, 21
        kKind23List,
        kKind77List,
        kKind78List,
        kKind37List,
        kKind38List,
        kConnectors,    // 29
        kBlockElements, // 30, 54..63
        kKind65List,
        kListCount
    };

    // The record starts as a copy of the design's default record (the owner's business).
    CDrawingPage(CPageOwner* pOwner, const CString& name);
    ~CDrawingPage() override;

    // --- Model object ---
    int GetKind(CStatus& status) const override;
    CModelDocument* GetDocument(CStatus& status) override;
    CString GetName(CStatus& status) const override;
    // Marks the page modified with its owner.
    void NotifyChanged(CStatus& status) override;
    BOOL IsModified() const;

    // --- Records (page_records.cpp) ---
    // The storage record of design files: the settings, every element and the connection items
    // with their names. A load that fails keeps what was read before the failure; one that leaves
    // references unresolved (or an object without its connection item) derives the connections
    // again. Saving sets the modification time; a count too large for its field refuses the save
    // (0x80050c82).
    void Load(CStatus& result, CFile* pStream) override;
    void Save(CStatus& result, CFile* pStream) override;
    // The transfer record of copies and pastes: the settings and the elements, which take new ids
    // (kinds 77, 29, 78 and attribute blocks keep theirs); the connections are derived again after
    // the load. With bKeepName the stored name becomes the page's.
    void LoadElementContainer(CStatus& result, CFile* pStream, BOOL bKeepName);
    void SaveElementContainer(CStatus& result, CFile* pStream);
    void Load2(CStatus& result, CFile* pStream) override { LoadElementContainer(result, pStream, TRUE); }
    void Save2(CStatus& result, CFile* pStream) override { SaveElementContainer(result, pStream); }
    // Reads one element's transfer record into the page and answers it. The end of the stream
    // answers null with status 0; a kind byte no list holds (0 among them) null with 0x80050cb2;
    // a record that fails to load null with its status, nothing left on the page.
    CModelObject* ReadElement(CFile* pStream, CStatus& status, BOOL bKeep);
    // The stored flag of the page's entry in its container's name registry (1 when the design
    // file holds the page); 0 without an entry. The status is always 0.
    int IsStored(CStatus& status) const;

    CPageOwner* GetOwner() const { return m_pOwner; }
    const CString& GetPageName() const { return m_name; }
    void SetPageName(const CString& name) { m_name = name; }
    using CModelObject::GetSecondText;
    const CString& GetSecondText() const { return m_secondText; }
    void SetSecondText(const CString& text) { m_secondText = text; }
    int GetPageNumber(CStatus& status) const;

    // --- Settings record and units ---
    PageRecord& GetRecord() { return *m_pRecord; }
    const PageRecord& GetRecord() const { return *m_pRecord; }
    SIZE GetPaperSize(CStatus& status) const;
    // Stores both lengths (measure units) and marks the page modified.
    CStatus SetPaperSize(CStatus& result, int nWidth, int nHeight);
    // In drawing units; with margins, less twice each margin.
    SIZE GetPrintableArea(bool bWithMargins) const;
    double GetUnitsPerInch() const;
    double GetUnitsFactor() const;
    double GetRoundedScale() const;
    int GetVerticalMargin(CStatus& status) const;
    int GetHorizontalMargin(CStatus& status) const;
    // Margins in drawing units; no change notice.
    CStatus SetVerticalMargin(CStatus& result, int nDrawingUnits);
    CStatus SetHorizontalMargin(CStatus& result, int nDrawingUnits);
    // Record settings without a change notice (the page setup and the property table).
    void SetPageText(CStatus& status, const CString& text);
    void SetZoneColumns(CStatus& status, int32_t nValue); // the low 16 bits
    void SetZoneRows(CStatus& status, int32_t nValue);
    void SetZoneColumnsLettered(CStatus& status, int32_t nValue);
    void SetZoneColumnsFromOrigin(CStatus& status, int32_t nValue);
    void SetZoneRowsLettered(CStatus& status, int32_t nValue);
    void SetZoneRowsFromOrigin(CStatus& status, int32_t nValue);
    // The display switches at offsets 128, 132, 140, 144, 148 and 152 (nSwitch 1 to 6).
    void SetDisplaySwitch(CStatus& status, int nSwitch, int32_t nValue);
    // The display switch at offset 136, which a sheet command toggles before it redraws its
    // views; no change notice. Always 0.
    CStatus SetAttr136(int32_t nValue);

    // --- Lists ---
    CShortPtrArray& GetList(EList list) { return m_lists[list]; }
    const CShortPtrArray& GetList(EList list) const { return m_lists[list]; }
    // The list that holds elements of the kind; -1 for a kind no list holds.
    static int ListOfKind(int nKind);
    // Appends an element built elsewhere (the loader, a copy operation) to its kind's list,
    // without recording; 0x80050cb2 for a kind no list holds.
    CStatus AppendElement(CModelObject* pElement);
    // Appends and records the creation: what a copy operation does with its copy.
    CStatus AddCreatedElement(CModelObject* pElement);
    int32_t TakeElementId();

    // A new page-list iterator of that iterator kind (29..40) over its list; null with 0x80050c92
    // for another kind (page_iterators.cpp).
    CDbIterator* CreatePageListIterator(int nIteratorKind, int32_t nValue, CStatus& status) override;
    // Over kind23Elements carrying the value, and over blockElements.
    CDbIterator* CreateKind36Iterator(CStatus& status, int32_t nValue);
    CDbIterator* CreateKind39Iterator(CStatus& status);

    CQuadNode& GetPointIndex() { return *m_pPointIndex; }
    // The rectangle the point index is bounded by: the page's (0, 0, width, height), or for a
    // record without a size the square of 16-bit coordinates; every length kept within 16 bits.
    static RECT PointIndexBounds(const PageRecord& record);
    // Bounds the point index by the record as it is now (after a record is read or a size set).
    void BoundPointIndex();
    // The connection items the connectivity derives (single ones, then bus items).
    CShortPtrArray& GetConnectionItems() { return m_connectionItems; }
    CShortPtrArray& GetBusItems() { return m_busItems; }
    const CShortPtrArray& GetConnectionItems() const { return m_connectionItems; }
    const CShortPtrArray& GetBusItems() const { return m_busItems; }
    // The connection names (upper-cased name -> entry) and the set of live items; the page owns
    // the entries.
    CConnectionNameMap& GetConnectionNames() { return m_connectionNames; }
    const CConnectionNameMap& GetConnectionNames() const { return m_connectionNames; }
    CConnectionItemMap& GetItemMap() { return m_itemMap; }
    const CConnectionItemMap& GetItemMap() const { return m_itemMap; }
    // The single item, else the bus item, with that number (the first in list order); null and
    // 0x80050c92 when none.
    CGraphicItem* FindConnectionItemById(int32_t nNumber, CStatus& status) const;

    // --- Creators: the new element, or null with the status ---
    CModelObject* AddKind65Element(CStatus& status, CModelObject* pDefinition, const CString& name);
    CModelObject* AddKind12Element(CStatus& status, const CString& name);
    CModelObject* AddKind12ElementAt(CStatus& status, const CString& name, const int32_t (&values)[4],
                                     int32_t x, int32_t y, int nOrientation, int nMirrored, int nDisplay);
    CModelObject* AddInstanceElement(CStatus& status, const CString& name, const CString& secondName,
                                     CModelObject* pDefinition, CModelObject* pListEntry, int32_t x,
                                     int32_t y, int nOrientation, int nMirrored, int nDisplay);
    // The element is named by the second argument; the first becomes its second name.
    CModelObject* AddInstanceElementPlain(CStatus& status, const CString& secondName, const CString& name,
                                          CModelObject* pDefinition, CModelObject* pListEntry);
    CModelObject* NewPolylineElement(CStatus& status);
    CModelObject* AddLineElement(CStatus& status, POINT first, POINT second, int32_t nColour);
    CModelObject* AddWireFromPoints(CStatus& status, const POINT* pPoints, int nCount, int32_t nColour);
    CModelObject* NewBusElement(CStatus& status);
    CModelObject* AddBusLine(CStatus& status, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                             int32_t nColour);
    CModelObject* AddBusFromPoints(CStatus& status, const POINT* pPoints, int nCount, int32_t nColour);
    CModelObject* AddNamedBus(CStatus& status, const CString& name, POINT first, POINT second,
                              int32_t nColour);
    CModelObject* AddKind23Element(CStatus& status, const CString& name, CModelObject* pDefinition, int32_t x,
                                   int32_t y, int nOrientation, int nMirrored);
    CModelObject* AddKind77Element(CStatus& status, const CString& name, const CString& text1,
                                   const CString& text2, const CString& text3, CModelObject* pDefinition,
                                   int32_t x, int32_t y, int nOrientation, int nMirrored);
    CModelObject* AddKind78Element(CStatus& status, const CString& name, CModelObject* pDefinition, int32_t x,
                                   int32_t y, int nOrientation, int nMirrored);
    CModelObject* AddKind37Element(CStatus& status, const CString& name, CModelObject* pDefinition, int32_t x,
                                   int32_t y, int nOrientation, int nMirrored);
    CModelObject* AddKind38Element(CStatus& status, const CString& name, CModelObject* pDefinition, int32_t x,
                                   int32_t y, int nOrientation, int nMirrored);
    CModelObject* AddKind30Element(CStatus& status, int32_t x, int32_t y, int nOrientation);
    CModelObject* AddBlockElement(CStatus& status, CModelObject* pContainer, int32_t x, int32_t y,
                                  int nOrientation, int nKind);
    // Kinds 55..63 with their class's construction values (a text, kind 61, also its text and
    // font).
    CModelObject* AddBlockElementOfKind(CStatus& status, int nKind, const int32_t* pValues, int nValueCount,
                                        int32_t x, int32_t y, int nOrientation,
                                        const CString& text = CString(), const LOGFONT* pFont = nullptr);

    // --- Removers: the element is not deleted (while a capture is open the capture keeps it) ---
    CStatus RemoveElement65(CModelObject* pElement);
    CStatus RemoveInstanceElement(CModelObject* pElement);
    CStatus RemovePolylineElement(CModelObject* pElement);
    CStatus RemoveElement23(CModelObject* pElement);
    CStatus RemoveElement77(CModelObject* pElement);
    CStatus RemoveElement78(CModelObject* pElement);
    CStatus RemoveElement37(CModelObject* pElement);
    CStatus RemoveElement38(CModelObject* pElement);
    CStatus RemoveBlockElement(CModelObject* pElement);
    // The remover of the element's kind; 0x80050cb2 for a kind without one.
    CStatus RemoveElementOfKind(CModelObject* pElement);

    // --- Lookups: null and 0x80050c92 when nothing matches ---
    CModelObject* FindInstanceByName(const CString& name, CStatus& status) const;
    CModelObject* FindInstanceById(int32_t nId, CStatus& status) const;
    CModelObject* FindElementById(int32_t nId, CStatus& status) const;
    CModelObject* FindElement65ById(int32_t nId, CStatus& status) const;
    CModelObject* FindElement23ByName(const CString& name, CStatus& status) const;
    CModelObject* FindElementByIdAndKind(int32_t nId, int nKind, CStatus& status) const;
    CModelObject* FindChildItemAtPoint(int32_t x, int32_t y, CStatus& status) const;
    int CountObjectsAtPoint(int32_t x, int32_t y) const;
    // The group-element test of the design check's symbol rules: 1 for a line (kind 56) that has
    // its geometry and two distinct ends, else 0 (block_element.cpp).
    int TestGroupElement(CModelObject* pElement) const;

    // --- Hit test and page copies (page_copy.cpp) ---
    // The wire or bus whose outline passes through the point. Hits without a connection item are
    // passed over; hits of two different connections (or one without an item after the first with
    // one) are ambiguous: null with 0x80050c9d. Nothing hit: null with 0x80050c92.
    CPolylineElement* HitTest(int32_t x, int32_t y, CStatus& status) const;
    // Makes this page a copy of the source's user properties, settings and elements (through
    // each kind's copy operation). The first failing copy ends it with its status; failures of
    // the kind-65 and connector copies are not examined.
    CStatus CopyPageFrom(CStatus& status, CDrawingPage* pSource);
    // Adds copies of the elements of the container's first page (not its settings). Every element
    // is tried; the result is the load's failure or the first failing copy.
    CStatus CopyElementsFromContainer(CStatus& status, CPageOwner* pContainer);
    // Takes a copy that failed half-way off the page and deletes it: it leaves its list and every
    // record of the edit capture first, so that neither the page nor the capture's End or undo
    // touches it afterwards.
    void DiscardFailedCopy(CModelObject* pCopy);

    // --- Connectors (connector.cpp) ---
    // A new connector from (x1, y1) to (x2, y2), listed, attached at both points; each end that
    // lies on a wire or bus is connected to it, an end on empty space stays free. Status 0.
    CConnector* AddConnector(CStatus& status, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                             int32_t nColour);
    // Takes a listed connector off its points, its links and the list (it is not deleted); one
    // this page does not list is left as it is: 0x80050c92.
    CStatus RemoveConnector(CStatus& status, CModelObject* pConnector);
    CConnector* CopyElement29(CModelObject* pSource, CStatus& status);

    // --- Copies of wires and buses (page_copy.cpp): made through the page's creators, with the
    // source's points, colour, labels, property items and user properties ---
    CModelObject* CopyPolyline20(CModelObject* pSource, CStatus& status);
    CModelObject* CopyPolyline21(CModelObject* pSource, CStatus& status);

    // --- Copies of block-bound and plain table elements (page_copy_blocks.cpp) ---
    // Kinds 55 to 62 are made again from their block's values; 30, 54 and 63 copy the source's
    // graphic container. The copy has a new id and carries the source's placement, name, user
    // properties and property items. Null with a status when the source is no such element.
    CModelObject* CopyBlockElement(CModelObject* pSource, CStatus& status);

    // --- Instance copies (page_copy_instances.cpp): the new element, or null with the status ---
    // A copy under a name not taken on this page (the source's, else with a counter appended),
    // moved by (dx, dy), with the source's settings, properties and pins' properties.
    CModelObject* CopyElement13(CModelObject* pSource, CStatus& status, int32_t dx, int32_t dy);
    // The same under the source's own name (so on the source's page a named source is refused).
    CModelObject* DuplicateInstanceElement(CModelObject* pSource, CStatus& status, int32_t dx, int32_t dy);
    // An instance of another definition in the old one's place, with its id and name; the old one
    // is removed.
    CModelObject* ReplaceInstanceDefinition(CModelObject* pOld, const CString& secondName,
                                            CModelObject* pDefinition, CModelObject* pListEntry,
                                            CStatus& status, int bKeepSettings);
    // A kind-12 element under a free name with a copy of the source's private drawing and a pin
    // for each of the source's pins. A drawing that cannot be copied: the copy leaves the page
    // and the capture and is deleted.
    CModelObject* CopyElement12(CModelObject* pSource, CStatus& status);

    // --- Copies of the net and document information elements (page_copy_nets.cpp): the new
    // element with a new id, or null with the status ---
    CModelObject* CopyElement65(CModelObject* pSource, CStatus& status);
    CModelObject* CopyElement23(CModelObject* pSource, CStatus& status);
    CModelObject* CopyElement37(CModelObject* pSource, CStatus& status);
    CModelObject* CopyElement38(CModelObject* pSource, CStatus& status);
    CModelObject* CopyElement77(CModelObject* pSource, CStatus& status);
    CModelObject* CopyElement78(CModelObject* pSource, CStatus& status);

private:
    friend class CEditSession;
    friend class CChangeWalker;

    // The common creation sequence once the creator's own checks passed: id, construction,
    // listing, the kind's attach step, the record of the creation.
    CModelObject* CreateListed(CStatus& status, CPageElementArgs& args, bool bAttach);
    CModelObject* FromPoints(CStatus& status, const POINT* pPoints, int nCount, int32_t nColour, bool bBus);
    bool InstanceNameTaken(const CString& name) const;
    static bool IsDefinitionOfEntry(CModelObject* pDefinition, CModelObject* pListEntry);
    // The base when it is free or empty, else the base followed by the first counter that is.
    CString UniqueInstanceName(const CString& base) const;
    static int FindInList(const CShortPtrArray& list, const CModelObject* pElement);
    // Takes the element off the list; false when it is not there.
    bool Unlist(EList list, CModelObject* pElement);
    void Detach(CModelObject* pElement);
    CStatus UnlistThenNote(EList list, CModelObject* pElement);
    CStatus NoteDetachUnlist(EList list, CModelObject* pElement);
    CModelObject* FindById(EList list, int32_t nId) const;
    // Copies the elements of the source's list through their kinds' copy operations (of the
    // instances only kinds 12 and 13) and answers the first failure; with bStop the first failure
    // ends it. A kind without a copy operation fails with 0x80050cb2.
    CStatus CopyListFrom(const CDrawingPage& source, EList list, bool bStop);

    // The parts of the records (page_records.cpp).
    // The head both records begin with: the two names, then the page record. Without bKeepName
    // the stored name is read and dropped.
    CStatus WriteHead(CFile* pStream) const;
    CStatus ReadHead(CFile* pStream, bool bKeepName);
    CStatus ReadStoredItems(CFile* pStream, bool& bRebuild);
    CStatus WriteStoredItems(CFile* pStream) const;
    CStatus ReadStoredList(CFile* pStream, EList list, bool& bRebuild);
    CStatus ReadTransferList(CFile* pStream, EList list);
    bool LacksConnectionItem() const;

    // The block copies by kind: the new element from the source block's construction values,
    // then the block values those do not carry.
    CBlockElement* CopyBlockElement55(CBlockElement* pSource, CStatus& status);
    CBlockElement* CopyBlockElement56(CBlockElement* pSource, CStatus& status);
    CBlockElement* CopyBlockElement57(CBlockElement* pSource, CStatus& status);
    CBlockElement* CopyBlockElement58(CBlockElement* pSource, CStatus& status);
    CBlockElement* CopyBlockElement59(CBlockElement* pSource, CStatus& status);
    CBlockElement* CopyBlockElement60(CBlockElement* pSource, CStatus& status);
    CBlockElement* CopyBlockElement61(CBlockElement* pSource, CStatus& status);
    CBlockElement* CopyBlockElement62(CBlockElement* pSource, CStatus& status);

    CPageOwner* m_pOwner;
    CString m_name;
    CString m_secondText;
    std::unique_ptr<PageRecord> m_pRecord;
    CShortPtrArray m_lists[kListCount];
    std::unique_ptr<CQuadNode> m_pPointIndex;
    CShortPtrArray m_connectionItems;
    CShortPtrArray m_busItems;
    CConnectionNameMap m_connectionNames;
    CConnectionItemMap m_itemMap;
    CEditCapture m_capture;
};
