// The net elements: table elements placed from a definition that carry a name and stand at a
// point of the page. Kinds 23, 37 and 38 are net connectors: their name is a net name (a range
// name stands for every member net and joins buses, a plain one joins wires), and they take part
// in the page's connectivity at their attach point, where the definition's connection signal
// lands through the element's placement. Kind 23 also carries a signal type. Kinds 77 (with three
// texts) and 78 take no part in connectivity; they are only moved, turned and mirrored.
//
// A connector is registered at the page's point index at its attach point while it is placed;
// its link is the wire or bus it is attached to, set by the connectivity. Every move, turn and
// mirror takes it off its point and link and puts it at the new attach point; the connectivity
// links it again.
//
// Records, after the table element's record of the layout: a connector writes int32 link id (0
// without a link) and uint8 range flag, kind 23 then int32 signal type; kind 77 writes its three
// texts (int16 length, the bytes, a zero byte); kind 78 nothing more.
#pragma once

#include "elements/blocks/table_element.h"

#include <cstdint>
#include <functional>

class CGraphicItem;
class CPolylineElement;

constexpr DWORD WD_E_NO_NET = 0x80050ca8;

// What net connectors ask of their definition. Without one installed, a drawing's connection
// signal is the signal in its first slot; a definition without one attaches a connector at the
// definition's origin with signal type 0.
struct CNetDefinitionServices {
    // The definition's connection signal (its first signal): its anchor offsets (the signal's
    // second point) and its signal type; false when the definition has none.
    bool (*pfnGetConnectionSignal)(CModelObject* pDefinition, POINT& anchor, int32_t& nSignalType) = nullptr;
};

class CNetElement : public CTableElement {
public:
    static void InstallDefinitionServices(const CNetDefinitionServices& services);
    static const CNetDefinitionServices& DefinitionServices();
    static bool IsConnectorKind(int nKind) { return nKind == 23 || nKind == 37 || nKind == 38; }

    // The reader's form, filled by a load.
    CNetElement(CDrawingPage* pPage, int nKind);
    // From the definition; the range flag follows the name.
    CNetElement(CDrawingPage* pPage, int32_t nId, const CString& name, CModelObject* pDefinition, int nKind);
    // Leaves the point it is registered at.
    ~CNetElement() override;

    // --- Records: the table element's, then the fields above. A load that fails changes none
    // of them and attaches nothing. ---
    void Load(CStatus& result, CFile* pStream) override;
    void Save(CStatus& result, CFile* pStream) override;
    void Load2(CStatus& result, CFile* pStream) override { Load2(result, pStream, TRUE); }
    // The second layout attaches nothing and makes no link (its link id is not used).
    void Load2(CStatus& result, CFile* pStream, BOOL bIntern);
    void Save2(CStatus& result, CFile* pStream) override;

    // --- Placement: a connector leaves its point and link and is attached at the new attach
    // point; the same value changes nothing. All succeed. ---
    void SetPosition(CStatus& result, int32_t x, int32_t y) override;
    void MoveBy(CStatus& result, int32_t dx, int32_t dy) override;
    void SetOrientation(CStatus& result, int nQuarterTurns) override;
    void SetMirrored(CStatus& result, int nFlag) override;
    // A connector's rename: an empty name is refused (0x80050d2b); the nets of the old and new
    // names are marked changed, and a change between plain and range name reattaches it. Kinds
    // 77 and 78 rename as table elements.
    void SetName(CStatus& result, const CString& name) override;

    // --- Connectivity ---
    bool IsConnector() const { return IsConnectorKind(m_nClassKind); }
    CPolylineElement* GetLink() const { return m_pLink; }
    // Notes the change when the link differs; always succeeds.
    void SetLink(CStatus& result, CPolylineElement* pLink);
    int32_t GetRangeFlag() const { return m_nRange; }
    POINT GetAttachPoint() const { return m_attach; }
    bool IsAttached() const { return m_bAttached; }
    // The name of the element's net: its link's, else the one the page has under the element's
    // name. No net: an empty text and 0x80050ca8.
    CString GetConnectionName(CStatus& status);
    CString GetLibraryPath(CStatus& status) { return GetSourceName(status); }
    // Registers the attach point at the page's point index (kinds 23, 37, 38).
    void AttachHere();
    // Off the point index and off the link; the other objects at the point are noted changed.
    int Disconnect();
    // Joins the net of the element's name and the wire or bus under its attach point.
    int ConnectAtAnchor();
    // Attaches the connector to the wire or bus through the page's attach operation of its kind.
    void AttachTo(CPolylineElement* pTarget);
    // Joins the element to the net of the name (made when the page has none).
    CGraphicItem* ConnectByName(const CString& name);

protected:
    // The kind's own fields after the connector fields: writes them, or reads them and answers
    // what takes them over once the whole record has read.
    virtual void WriteOwnFields(CFile*) const {}
    virtual std::function<void()> ReadOwnFields(CFile*) { return {}; }

private:
    POINT ComputeAttachPoint();
    void DetachHere();
    void ReadConnectorRecord(CStatus& result, CFile* pStream, bool bSecondLayout);
    void WriteConnectorRecord(CStatus& result, CFile* pStream);
    // Kind 37, 23 or 38 among the link's and a net's member lists.
    CShortPtrArray* LinkList(CPolylineElement* pLink) const;
    void RegisterLoaded(CGraphicItem* pNet);

    // The kind of the class; a record must not carry another.
    const int m_nClassKind;
    CPolylineElement* m_pLink = nullptr;
    POINT m_attach{0, 0};
    int32_t m_nRange = 0;
    bool m_bAttached = false;
};

class CKind23NetElement : public CNetElement {
public:
    explicit CKind23NetElement(CDrawingPage* pPage) : CNetElement(pPage, 23) {}
    // The signal type is the definition's connection signal's.
    CKind23NetElement(CDrawingPage* pPage, int32_t nId, const CString& name, CModelObject* pDefinition);

    int32_t GetTypedValue() const { return m_nSignalType; }
    // Notes the change, then stores the signal type.
    void SetTypedValue(CStatus& result, int32_t nValue);

protected:
    void WriteOwnFields(CFile* pStream) const override;
    std::function<void()> ReadOwnFields(CFile* pStream) override;

private:
    int32_t m_nSignalType = 0;
};

class CKind37NetElement : public CNetElement {
public:
    explicit CKind37NetElement(CDrawingPage* pPage) : CNetElement(pPage, 37) {}
    CKind37NetElement(CDrawingPage* pPage, int32_t nId, const CString& name, CModelObject* pDefinition)
        : CNetElement(pPage, nId, name, pDefinition, 37) {}
};

class CKind38NetElement : public CNetElement {
public:
    explicit CKind38NetElement(CDrawingPage* pPage) : CNetElement(pPage, 38) {}
    CKind38NetElement(CDrawingPage* pPage, int32_t nId, const CString& name, CModelObject* pDefinition)
        : CNetElement(pPage, nId, name, pDefinition, 38) {}
};

class CKind77NetElement : public CNetElement {
public:
    explicit CKind77NetElement(CDrawingPage* pPage) : CNetElement(pPage, 77) {}
    CKind77NetElement(CDrawingPage* pPage, int32_t nId, const CString& name, CModelObject* pDefinition,
                      const CString& text1, const CString& text2, const CString& text3);

    const CString& GetText(int nIndex) const { return m_texts[nIndex]; }

protected:
    void WriteOwnFields(CFile* pStream) const override;
    std::function<void()> ReadOwnFields(CFile* pStream) override;

private:
    CString m_texts[3];
};

class CKind78NetElement : public CNetElement {
public:
    explicit CKind78NetElement(CDrawingPage* pPage) : CNetElement(pPage, 78) {}
    CKind78NetElement(CDrawingPage* pPage, int32_t nId, const CString& name, CModelObject* pDefinition)
        : CNetElement(pPage, nId, name, pDefinition, 78) {}
};
