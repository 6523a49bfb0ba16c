// The page elements that place a definition with pins: CElementItem, the base of the kind-12 and
// kind-13 elements, adds to the table element a caption text, three name atoms (alternate name,
// definition name, library name), its owned pins and a 16-bit state word (bits 0-14 the state: 0
// off, 1 on, 2 follow the document's default; bit 15 a flag of its own). It keeps its pins at
// their points on the page's point index whenever it is placed, moved, turned or mirrored.
// CKind13Element (kind 13) is placed from a titled drawing and refers to one entry of a named
// list; its pins are one per signal of the definition.
//
// Records, after the table element's record. First layout: int16 text length and the text with a
// terminating zero, int16 atom indexes of the alternate, library and definition names, uint16
// state word, int16 pin count, the pins (each starting with its kind byte). Second layout: the
// text and the three names as counted texts (an empty library name of an element with a
// definition name is written as the element's own document's name), the state word, the count
// and the pins in their second layout. Kind 13 then adds, in the first layout, its list's name
// and the entry index (int16); in the second, the entry index and the list's own record.
#pragma once

#include "elements/blocks/table_element.h"
#include "elements/instances/instance_pin.h"
#include "elements/pages/page_element_ops.h"

#include <cstdint>
#include <string>

struct CPropertyDesc;
class CListEntry;
class CNamedList;

constexpr DWORD WD_E_NO_DOCUMENT_FOR_STATE = 0x80050cb4;
constexpr DWORD WD_E_ELEMENT_ID_TAKEN = 0x80050efd;
constexpr DWORD WD_E_ENTRY_NOT_IN_LIST = 0x80050d29;
constexpr DWORD WD_E_NO_DEFINITION_NAME = 0x80050c9e;
constexpr DWORD WD_E_LIBRARY_NOT_OPENED = 0x80050c9f;

constexpr uint16_t WD_STATE_FLAG = 0x8000;
constexpr int WD_STATE_DEFAULT = 2;

class CElementItem : public CTableElement {
public:
    // The readers' form.
    CElementItem(CDrawingPage* pPage, int nKind);
    // The frame and position come from the definition's bounds.
    CElementItem(CDrawingPage* pPage, int32_t nId, const CString& name, CModelObject* pDefinition, int nKind);
    ~CElementItem() override;

    // --- Model object ---
    void Load(CStatus& result, CFile* pStream) override;
    void Save(CStatus& result, CFile* pStream) override;
    void Load2(CStatus& result, CFile* pStream) override { Load2(result, pStream, TRUE); }
    virtual void Load2(CStatus& result, CFile* pStream, BOOL bIntern);
    void Save2(CStatus& result, CFile* pStream) override;
    void NoteAttributeChange(CStatus& status) override;
    CElementItem* AsElementItem() override { return this; }

    // --- Texts and names (the setters note the change first) ---
    const CString& GetText() const { return m_text; }
    const CString& GetAlternateName() const { return *m_pAlternateName; }
    const CString& GetDefinitionName() const { return *m_pDefinitionName; }
    const CString& GetLibraryName() const { return *m_pLibraryName; }
    virtual void SetText(CStatus& result, const CString& text);
    virtual void SetAlternateName(CStatus& result, const CString& name);
    // A non-empty name becomes the definition name; an empty one empties the library name too.
    virtual void SetDefinitionName(CStatus& result, const CString& name);
    virtual void SetLibraryName(CStatus& result, const CString& name);
    // A name another kind-12 or kind-13 element of the page has: 0x80050cb1, no change. The
    // current name and the empty name are taken without a check.
    void SetName(CStatus& result, const CString& name) override;

    // --- State ---
    uint16_t GetStateWord() const { return m_nState; }
    int GetState() const { return m_nState & ~WD_STATE_FLAG; }
    using CModelObject::GetStateFlag;
    BOOL GetStateFlag() const { return (m_nState & WD_STATE_FLAG) != 0; }
    // Bit 15 is kept; no range check.
    virtual void SetState(CStatus& result, int nState);
    void SetStateFlag(CStatus& result, BOOL bFlag) override;
    // 0 or 1: the state, with 2 answered by the document's default for the kind.
    int CheckState(CStatus& status);
    BOOL IsUnbound(CStatus& status);

    // --- Definition for the hierarchy ---
    // The stored item container of the definition name: in the library document when the element
    // names one, else in its own document, else in the document the definition came from. An
    // empty definition name: null and 0x80050c9e; a library document that cannot be opened: null
    // and 0x80050c9f.
    CModelObject* ResolveDefinition(CStatus& status);
    RECT GetDefinitionBounds(CStatus& status) { return GetFrameOfDefinition(status); }

    // --- Id ---
    // Refused with 0x80050efd when a kind-12 or kind-13 element of the page, or of another page
    // the page's owner holds, has the id already.
    void SetIdChecked(CStatus& result, int32_t nId);

    // --- Pins ---
    int GetPinCount() const { return m_pins.GetSize(); }
    CPin* GetPin(int nIndex) const { return static_cast<CPin*>(m_pins.GetAt(nIndex)); }
    // A pin for the signal, placed and attached at its point.
    CInstancePin* AddPin(CStatus& status, CModelObject* pSignal);
    CRangePin* AddRangePin(CStatus& status, CModelObject* pSignal);
    // Detaches the pin and deletes it; 0x80050c92 for a pin of another element (detached all the
    // same).
    void RemovePin(CStatus& result, CPin* pPin);
    CPin* FindChildByName(const CString& name, CStatus& status) const;
    CPin* FindChildAtPoint(int32_t x, int32_t y, CStatus& status) const;
    void DetachPin(CPin* pPin);
    void DetachAllPins();
    void RepositionPins();
    void UpdatePin(CPin* pPin);
    // Joins the pin to the page's nets through the page connectivity.
    void ConnectPin(CPin* pPin);
    // Every pin placed, attached and joined to the nets (the page's attach step).
    void AttachAllPins();

    // --- Geometry: the pins are detached first and placed again after ---
    void SetPosition(CStatus& result, int32_t x, int32_t y) override;
    void MoveBy(CStatus& result, int32_t dx, int32_t dy) override;
    void SetOrientation(CStatus& result, int nQuarterTurns) override;
    void SetMirrored(CStatus& result, int nFlag) override;

protected:
    // Fields set while the element is made, before it is listed: nothing is recorded.
    void SetStateWordSilently(int nState) {
        m_nState = static_cast<uint16_t>(nState | (m_nState & WD_STATE_FLAG));
    }
    void SetTextSilently(const CString& text) { m_text = text; }
    void SetNamesSilently(const CString& alternate, const CString& definition, const CString& library) {
        m_pAlternateName = InternText(alternate);
        m_pDefinitionName = InternText(definition);
        m_pLibraryName = InternText(library);
    }
    // Appends a pin of the signal's class without placing it.
    CPin* AppendPinFor(CModelObject* pSignal);
    void AppendPin(CPin* pPin) { m_pins.Add(pPin); }
    const CString* InternText(const CString& text);
    // A name setter's work: the change noted, the name interned into its field.
    void SetInternedName(CStatus& result, const CString*& rpName, const CString& name);
    // The pin's point: the anchor of its signal on the page.
    POINT PinPoint(const CPin* pPin);
    void NoteChangeFlag(int nPropagate);
    RECT GetFrameOfDefinition(CStatus& status);

private:
    void Construct();
    // A new pin of the class for the signal, added and placed as an edit.
    template <typename TPin>
    TPin* AddPinOf(CStatus& status, CModelObject* pSignal);
    CStatus ReadPins(CFile* pStream, bool bSecondLayout);
    CStatus WritePins(CFile* pStream, bool bSecondLayout);
    void DeletePins();
    bool NameTakenOnPage(const CString& name) const;
    bool IdTakenOn(const CDrawingPage* pPage, int32_t nId) const;

    CString m_text;
    const CString* m_pAlternateName = nullptr;
    const CString* m_pDefinitionName = nullptr;
    const CString* m_pLibraryName = nullptr;
    CShortPtrArray m_pins; // owned CPin, in pin order
    uint16_t m_nState = 0;
};

// The pins of an element; without the all-pins flag excluded pins are passed over (kind 27).
class CChildIter : public CDbIterator {
public:
    CChildIter(CElementItem* pElement, BOOL bAllPins) : CDbIterator(27, pElement), m_bAllPins(bAllPins) {}
    CPin* NextPin(CStatus& status);
    // The same pin with its signal (GetSignal's), looked up once for the exclusion test and the
    // caller.
    CPin* NextPin(CStatus& status, CModelObject*& pSignal);
    CModelObject* Next(CStatus& status) override { return NextPin(status); }

private:
    BOOL m_bAllPins;
};

// The first pin whose signal index is nIndex; null and 0x80050c92.
CPin* FindChildById(const CElementItem* pElement, int nIndex, CStatus& status);

class CKind13Element : public CElementItem {
public:
    // The readers' form: state 2; list, entry and index come with the record.
    explicit CKind13Element(CDrawingPage* pPage);
    // The page's document takes the entry's list under the list name (the list itself when it
    // is the document's own of that name, else the document's copy); one pin per signal, not
    // attached (the page's creator places the element).
    CKind13Element(CDrawingPage* pPage, int32_t nId, const CString& name, const CString& listName,
                   CModelObject* pDefinition, CListEntry* pEntry, int nOrientation, int nMirrored,
                   int nDisplay, int32_t x, int32_t y);
    ~CKind13Element() override;

    void Load(CStatus& result, CFile* pStream) override;
    void Save(CStatus& result, CFile* pStream) override;
    using CElementItem::Load2;
    void Load2(CStatus& result, CFile* pStream, BOOL bIntern) override;
    void Save2(CStatus& result, CFile* pStream) override;

    CNamedList* GetList() const { return m_pList; }
    CListEntry* GetEntry() const { return m_pEntry; }
    int16_t GetEntryIndex() const { return m_nEntryIndex; }
    CString GetListName(CStatus& status) const;
    CString GetEntryName(CStatus& status) const;
    CString GetAlternateOrListName(CStatus& status) const;
    // The text followed by the entry's name, in one text shared by every instance.
    const CString& GetDisplayText(CStatus& status) const;
    // Appends the same text from the two it is made of.
    void AppendDisplayText(std::string& text, CStatus& status) const;
    CString GetLibraryPath(CStatus& status) { return GetSourceName(status); }
    // The entry must be of the instance's list and lead to the instance's definition, else
    // 0x80050d29 and no change.
    void SetEntry(CStatus& result, CListEntry* pEntry);
    void SetEntryByName(CStatus& result, const CString& name);
    // Bit 1 of the definition's flags word; 1 without a definition.
    BOOL GetDefinitionFlag(CStatus& status) const;
    // The list of the instance's list name in the document the definition was copied from
    // (opened through the engine); null when the definition is no copy or that document cannot
    // be opened. Its entry at the instance's index, and the definition as stored there.
    CNamedList* FindLibraryList(CStatus& status);
    CListEntry* FindLibraryEntry(CStatus& status);
    CModelObject* FindLibraryDefinition(CStatus& status);

protected:
    void BindEntry(CNamedList* pList, CListEntry* pEntry, int16_t nIndex) {
        m_pList = pList;
        m_pEntry = pEntry;
        m_nEntryIndex = nIndex;
    }

private:
    // A pin for every signal that has none yet.
    void AddMissingPins();
    CStatus ResolveList(const CString& listName);

    int16_t m_nEntryIndex = 0;
    CNamedList* m_pList = nullptr;
    CListEntry* m_pEntry = nullptr;
};

// CInstancePreview (kind 14): an instance made without a page, for the dialogs that show a
// definition with a chosen list entry before it is placed. Its names are the engine's atoms and
// its setters store directly: no change records, no pins placed.
class CInstancePreview : public CKind13Element {
public:
    // The caption given; the list's caption text is always followed by the separator; the
    // definition's text 4 is the alternate name and the signals' labels go to the pins.
    CInstancePreview(const CString& name, const CString& caption, CModelObject* pDefinition,
                     CListEntry* pEntry);
    // The list's name as caption and as alternate name; the separator only when the list has more
    // than one entry.
    CInstancePreview(const CString& name, CModelObject* pDefinition, CListEntry* pEntry);
    ~CInstancePreview() override;

    int GetKind(CStatus& status) const override;
    void SetText(CStatus& result, const CString& text) override;
    void SetName(CStatus& result, const CString& name) override;
    // An empty name empties the definition name too.
    void SetLibraryName(CStatus& result, const CString& name) override;
    void SetPosition(CStatus& result, int32_t x, int32_t y) override;
    void SetOrientation(CStatus& result, int nQuarterTurns) override;
    void SetMirrored(CStatus& result, int nFlag) override;
    void SetState(CStatus& result, int nState) override;

    const CString& GetCaption() const { return m_caption; }
    const CString& GetLibraryText() const { return m_libraryText; }
    // The copy taken at construction (0 from the constructor without a caption).
    BOOL GetPreviewDefinitionFlag() const { return m_nDefinitionFlag != 0; }
    // The same as an instance's, in a text of its own.
    const CString& GetPreviewDisplayText(CStatus& status) const;

private:
    void Build(const CString& name, CModelObject* pDefinition, CListEntry* pEntry, bool bWithCaption);

    CString m_caption;
    CString m_libraryText;
    int32_t m_nDefinitionFlag = 0;
};

namespace wd_instance {
// The page operations that every element with pins shares (attach and detach its pins, shape
// link, id); the kinds add their creator and copy.
CPageElementOps ElementItemOps();
// The property table of the elements with pins other than kind 13.
const CPropertyDesc* ElementItemProperties();
} // namespace wd_instance
