// CGraphicElement (kinds 40 to 48 and 83): the graphic elements that graphic containers, drawings
// and groups hold in drawing order. One class serves every kind; the kind decides how many 32-bit
// values the element keeps and what they mean (ps pen style, pw pen width, fs fill style, fp fill
// pattern; the elements only store these four):
//   40  rectangle   x1, y1, x2, y2, ps, pw, fs, fp
//   41  line        x1, y1, x2, y2, ps, pw
//   42  arc         left, top, right, bottom, start x, start y, end x, end y, ps, pw
//   43  ellipse     left, top, right, bottom, ps, pw, fs, fp
//   44  polygon     ps, pw, fs, fp and a point list
//   45  polyline    ps, pw and a point list
//   46  text        left, top, right, bottom, x, y; a font index of the document and the text
//   47  picture     left, top, right, bottom, x, y, width, height; a block of global memory
//   48  group       x, y (its offset); a name and owned children of kinds 40 to 48
//   83  fill point  x, y, fs, fp
//
// Records (little-endian; whoever holds the element writes its kind in front): the values in
// order, 32 bits each, then by kind: 44 and 45 a 16-bit point count and the packed points; 46 the
// 16-bit font index, two reserved bytes and the text (16-bit length, bytes, a zero byte); 47 the
// 32-bit byte count and the bytes. A group begins with the model-object base part (kind 48, no
// user properties), then x and y in 16 bits, the 16-bit child count, per child a 16-bit kind and
// the child's record, then its name. The second layout differs only for the text, which carries
// its font's LOGFONT after the record when its index is not 0 (children of a group always travel
// in the first layout). A load reads the whole record before it changes anything: a cut or
// malformed record fails with a status and leaves the element as it was.
#pragma once

#include "dbcore/objects/model_object.h"
#include "platform/win/gdi_types.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <vector>

enum : int {
    WD_KIND_GRAPHIC40 = 40,
    WD_KIND_GRAPHIC41 = 41,
    WD_KIND_GRAPHIC42 = 42,
    WD_KIND_GRAPHIC43 = 43,
    WD_KIND_POLYGON = 44,
    WD_KIND_POLYLINE_GRAPHIC = 45,
    WD_KIND_TEXT_GRAPHIC = 46,
    WD_KIND_PICTURE = 47,
    WD_KIND_GRAPHIC48 = 48,
    WD_KIND_GRAPHIC83 = 83,
};

class CGraphicElement;

// The walk over a polygon's or polyline's points, reading the list live (a point inserted behind
// the walk is seen).
struct CPointIter {
    explicit CPointIter(const CGraphicElement* pElement) : m_pElement(pElement) {}
    // The next point with status 0; past the last one 0x80050c93 and the point is not written.
    void Next(CStatus& status, POINT& point);

    const CGraphicElement* m_pElement;
    int m_nNext = 0;
};
using CPointIter2 = CPointIter; // the polyline's: one element class serves both

// The walk over a group's children in order. A filter of 0 or 10 to 18 yields every child, any
// other filter none, as the container's element iterator does.
struct CKindIter {
    CKindIter(const CGraphicElement* pGroup, int nFilter) : m_pGroup(pGroup), m_nFilter(nFilter) {}
    // The next child with status 0; past the last one null and 0x80050c93.
    CGraphicElement* Next(CStatus& status);

    const CGraphicElement* m_pGroup;
    int m_nFilter;
    int m_nNext = 0;
};

// The 32-bit values of one element, held inside it (no kind keeps more than ten), so that an
// element read from a record is one allocation. Indexing is as a vector's: at checks the index.
class CGraphicValues {
public:
    static constexpr size_t s_nMax = 10;

    CGraphicValues() = default;
    // As many zeros (at most s_nMax).
    explicit CGraphicValues(size_t nCount) : m_nCount(static_cast<uint8_t>(std::min(nCount, s_nMax))) {}
    // The first s_nMax of the values.
    CGraphicValues(const int32_t* pValues, size_t nCount) : CGraphicValues(nCount) {
        std::copy_n(pValues, m_nCount, m_values.begin());
    }
    CGraphicValues(std::initializer_list<int32_t> values) : CGraphicValues(values.begin(), values.size()) {}
    explicit CGraphicValues(const std::vector<int32_t>& values)
        : CGraphicValues(values.data(), values.size()) {}

    size_t size() const { return m_nCount; }
    int32_t& operator[](size_t nIndex) { return m_values[nIndex]; }
    int32_t operator[](size_t nIndex) const { return m_values[nIndex]; }
    int32_t& at(size_t nIndex) {
        CheckIndex(nIndex);
        return m_values[nIndex];
    }
    int32_t at(size_t nIndex) const {
        CheckIndex(nIndex);
        return m_values[nIndex];
    }
    int32_t* begin() { return m_values.data(); }
    int32_t* end() { return m_values.data() + m_nCount; }
    const int32_t* begin() const { return m_values.data(); }
    const int32_t* end() const { return m_values.data() + m_nCount; }

private:
    void CheckIndex(size_t nIndex) const {
        if (nIndex >= m_nCount)
            throw std::out_of_range("graphic element value");
    }

    std::array<int32_t, s_nMax> m_values{};
    uint8_t m_nCount = 0;
};

class CGraphicElement : public CModelObject {
public:
    // The kinds made of 32-bit values alone (40 to 45, 48, 83; for 44 and 45 the style values,
    // the point list starting empty). The values must be as many as the kind keeps.
    CGraphicElement(CModelObject* pOwner, int nKind, std::vector<int32_t> values);
    // A text graphic (46); the font index is one of the owner document's font table.
    CGraphicElement(CModelObject* pOwner, const RECT& rect, int32_t nAnchorX, int32_t nAnchorY,
                    int16_t nFontIndex, const CString& text);
    // A picture (47) with a new block holding a copy of the nSize bytes at pData; a block that
    // cannot be had throws the memory exception.
    CGraphicElement(CModelObject* pOwner, const RECT& rect, int32_t x, int32_t y, int32_t nWidth,
                    int32_t nHeight, uint32_t nSize, const BYTE* pData);
    // A picture at (0, 0) without a recorded bitmap size.
    CGraphicElement(CModelObject* pOwner, const RECT& geometry, std::vector<BYTE> picture);
    ~CGraphicElement() override;

    // An element of a stored kind with no fields set, to read its record into (the polygon with
    // the style values 0, 0, 1, 0); null for a kind that is no graphic.
    static std::unique_ptr<CGraphicElement> CreateForLoad(CModelObject* pOwner, int nKind);

    // While a block scope lives on the thread, the elements made there (up to its count) share
    // one allocation, as a container's elements read from one record do; the block is freed when
    // the scope and the last of its elements have gone. Each element is still deleted by itself.
    struct CBlock;
    class CBlockScope {
    public:
        explicit CBlockScope(size_t nCount);
        ~CBlockScope();
        CBlockScope(const CBlockScope&) = delete;
        CBlockScope& operator=(const CBlockScope&) = delete;

    private:
        CBlock* m_pBlock;
        CBlock* m_pOuter;
    };
    static void* operator new(size_t nSize);
    static void operator delete(void* p);

    // A copy for another owner (CreateForLoad and CopyFrom); null with CopyFrom's status.
    std::unique_ptr<CGraphicElement> CopyFor(CModelObject* pOwner, CStatus& status) const;

    // How many 32-bit values an element of the kind keeps; 0 for a kind that is no graphic.
    static int ValueCount(int nKind);
    static bool IsGraphicKind(int nKind) { return ValueCount(nKind) > 0; }

    // --- Model object ---
    void Load(CStatus& result, CFile* pStream) override;
    void Save(CStatus& result, CFile* pStream) override;
    void Load2(CStatus& result, CFile* pStream) override;
    void Save2(CStatus& result, CFile* pStream) override;
    // From an element of the same kind (else 0x80050c83, nothing changes): every field; the
    // points are inserted in front of the element's own (one notice each), a text's font is found
    // or added in this element's document (0x80050c82 when its table has no index left), a group
    // appends deep copies of the source's children. Nothing else notifies. A list that would
    // outgrow 32767 entries, or a nest of groups deeper than 64: 0x80050c82, nothing changes.
    void CopyFrom(CStatus& result, CModelObject* pSource) override;
    int GetKind(CStatus& status) const override;
    CModelDocument* GetDocument(CStatus& status) override;
    CModelObject* GetOwnerObject(CStatus& status) override;
    // A change of the element is a change of its owner (a group passes it on to its own).
    void NotifyChanged(CStatus& status) override;
    // A group's name; the other kinds have none (empty text, 0x80050c82).
    CString GetName(CStatus& status) const override;

    // --- Values ---
    int GetValueCount() const { return static_cast<int>(m_values.size()); }
    int32_t GetValue(int nIndex) const { return m_values.at(static_cast<size_t>(nIndex)); }
    // The first four values: the rectangle of an arc, ellipse, text or picture.
    void GetRect(RECT& result) const;

    // The value setters. They record nothing with the edit capture (a holder that records edits
    // has done so); each stores, then raises NotifyChanged and answers 0 whatever the notice
    // reported. A kind that keeps no such value answers 0x80050c82 and changes nothing.
    void SetPoint1(CStatus& result, int32_t x, int32_t y); // 40, 41 x1, y1; 42 the start point
    void SetPoint2(CStatus& result, int32_t x, int32_t y); // 40, 41 x2, y2; 42 the end point
    void SetRect(CStatus& result, int32_t left, int32_t top, int32_t right, int32_t bottom); // 42, 43, 46, 47
    // 46 and 47 the anchor, 83 the seed point, 48 the group's offset.
    void SetPosition(CStatus& result, int32_t x, int32_t y);
    void SetAnchor(CStatus& result, int32_t x, int32_t y) { SetPosition(result, x, y); }
    // nField 1 to 4: pen style, pen width, fill style, fill pattern, as far as the kind keeps them
    // (40, 43, 44 all four; 41, 42, 45 the first two; 83 the last two).
    void SetField(CStatus& result, int nField, int32_t value);
    // The value SetField stores; 0 for one the kind does not keep.
    int32_t GetField(int nField) const;
    void SetPenStyle(CStatus& result, int32_t value) { SetField(result, 1, value); }
    void SetPenWidth(CStatus& result, int32_t value) { SetField(result, 2, value); }
    void SetFillStyle(CStatus& result, int32_t value) { SetField(result, 3, value); }
    void SetFillPattern(CStatus& result, int32_t value) { SetField(result, 4, value); }
    // One coordinate, named by the number of the property that shows it, replaced through the
    // setter of its point, rectangle or position (one notice): 40 3463-3466; 41 3471-3474; 42
    // 3475-3478 (left, right, top, bottom) and 3471-3474; 43 3475-3478; 46 3819, 3820; 47
    // 3475-3478, 3454, 3455; 48 3454, 3455. Any other number: 0x80050c82.
    void SetCoordinate(CStatus& result, UINT nPropertyId, int32_t value);
    // The built-in property table of a graphic kind (the fill point has none).
    static const CPropertyDesc* PropertyTable(int nKind);

    // Adds (dx, dy) to every coordinate, notifying as each kind does: 40 and 41 through both point
    // setters and once more; 42 through the rectangle and both point setters and once more; 43
    // first, then the rectangle; 44 and 45 once after moving every point (each coordinate wraps
    // within 16 bits); 46 first, then the anchor (the rectangle stays); 83 the seed point, then
    // once more. Pictures and groups do not move (0x80050c82).
    void MoveBy(CStatus& result, int32_t dx, int32_t dy);

    // The colour of an element drawn in its owner's colour: that of the container holding it
    // (through its groups); without one the default colour, 48.
    int32_t GetOwnerColour() const;

    // --- Point lists (44, 45): x in the high and y in the low 16 bits of each word ---
    int GetPointCount() const { return static_cast<int>(Extras().points.size()); }
    uint32_t GetPackedPoint(int nIndex) const { return Extras().points.at(static_cast<size_t>(nIndex)); }
    // Null with 0x80050c82 for a kind without points.
    std::unique_ptr<CPointIter> CreatePointIter(CStatus& status) const;
    // Inserts (x, y) at the index (the count appends; a larger index first fills the gap with
    // points (0, 0)), then notifies. A list holds at most 32767 points; a negative index, a full
    // list or a kind without points: 0x80050c82 and nothing changes.
    void InsertPoint(CStatus& result, int32_t x, int32_t y, int nIndex);
    void ClearPoints(CStatus& result);

    // --- Text (46) ---
    int16_t GetFontIndex() const { return Extras().nFontIndex; }
    const CString& GetText() const { return Extras().text; }
    void SetText(CStatus& result, const CString& text);
    // The document's font of the index; index 0 is the document's text font (slot 13, or slot 14
    // under a kind-64 drawing). Without a document the default font.
    const LOGFONT* GetFont(CStatus& status) const;
    // The index becomes the document's index of the font (found or added), then notifies; a full
    // font table: 0x80050c82 and nothing changes.
    void SetFont(CStatus& result, const LOGFONT& font);

    // --- Picture (47) ---
    bool HasPictureBlock() const { return Extras().hPicture != nullptr; }
    uint32_t GetPictureSize() const { return Extras().nPictureSize; }
    // A copy of the block's bytes.
    std::vector<BYTE> GetPicture() const;
    // Replaces the block by a new one holding a copy of the bytes; no notice. A block that cannot
    // be had throws the memory exception, the old one already freed.
    void SetData(const BYTE* pData, uint32_t nSize);

    // --- Group (48) ---
    int GetChildCount() const { return static_cast<int>(Extras().children.size()); }
    CGraphicElement* GetChild(int nIndex) const {
        return Extras().children.at(static_cast<size_t>(nIndex)).get();
    }
    // The group's factories: the new child, owned by the group, is appended and the group
    // notifies. Not a group, or a group with 32767 children: null with 0x80050c82. Groups nest
    // at most 64 deep (a record nested deeper is refused), so AddGroup and CopyFrom refuse a
    // deeper nest with 0x80050c82 as well.
    CGraphicElement* AddRect(CStatus& status, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                             int32_t nPenStyle, int32_t nPenWidth, int32_t nFillStyle, int32_t nFillPattern);
    CGraphicElement* AddLine(CStatus& status, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                             int32_t nPenStyle, int32_t nPenWidth);
    CGraphicElement* AddArc(CStatus& status, const RECT& rect, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                            int32_t nPenStyle, int32_t nPenWidth);
    CGraphicElement* AddEllipse(CStatus& status, const RECT& rect, int32_t nPenStyle, int32_t nPenWidth,
                                int32_t nFillStyle, int32_t nFillPattern);
    CGraphicElement* AddPolygon(CStatus& status, int32_t nPenStyle, int32_t nPenWidth, int32_t nFillStyle,
                                int32_t nFillPattern);
    CGraphicElement* AddPolyline(CStatus& status, int32_t nPenStyle, int32_t nPenWidth);
    // The font goes into the document's font table (a full table refuses with 0x80050c82).
    CGraphicElement* AddText(CStatus& status, const CString& text, const RECT& rect, int32_t x, int32_t y,
                             const LOGFONT& font);
    CGraphicElement* AddPicture(CStatus& status, const RECT& rect, int32_t x, int32_t y, int32_t nWidth,
                                int32_t nHeight, uint32_t nSize, const BYTE* pData);
    CGraphicElement* AddGroup(CStatus& status, int32_t x, int32_t y);
    // A group's name, then the change notice; another kind: 0x80050c82 and no change.
    void SetGroupName(CStatus& result, const CString& name);
    // Removes and deletes the child; not a child: 0x80050c92 and nothing changes. No notice.
    void DeleteChild(CStatus& result, CGraphicElement* pChild);

private:
    // Point lists and groups hold what their records' signed 16-bit counts can count.
    static constexpr int s_nMaxListSize = INT16_MAX;
    static constexpr int s_nMaxGroupDepth = 64;

    CGraphicElement(CModelObject* pOwner, int nKind);

    // Index of the first value of a point, the rectangle, the position or an attribute (0 pen
    // style to 3 fill pattern); -1: the kind has none.
    int PointIndex(int nPoint) const;
    int RectIndex() const;
    int PositionIndex() const;
    int AttributeIndex(int nAttribute) const;
    // Stores the values from the index on and raises the change notice.
    void StoreValues(CStatus& result, int nIndex, std::initializer_list<int32_t> values);
    void Notify();

    void LoadRecord(CStatus& result, CFile* pStream, bool bSecondLayout, int nDepth);
    void SaveRecord(CStatus& result, CFile* pStream, bool bSecondLayout);
    void LoadGroup(CStatus& result, CFile* pStream, int nDepth);
    void SaveGroup(CStatus& result, CFile* pStream);
    CGraphicElement* AppendChild(CStatus& status, std::unique_ptr<CGraphicElement> pChild);
    // How many groups hold this element; how many levels of groups this one is (1 without
    // groups among its children).
    int GroupDepth() const;
    int GroupLevels() const;
    void ReplaceBlock(HGLOBAL hBlock, uint32_t nSize);

    CModelObject* m_pOwner;
    int m_nKind;
    CGraphicValues m_values;
    // What the kinds beyond the plain shapes keep, made on first use, so that a line or a
    // rectangle (most of a drawing) is small.
    struct CExtras {
        std::vector<uint32_t> points; // 44, 45
        int16_t nFontIndex = 0;       // 46
        CString text;                 // 46
        HGLOBAL hPicture = nullptr;   // 47: owned, movable; locked only while copied
        uint32_t nPictureSize = 0;
        std::vector<std::unique_ptr<CGraphicElement>> children; // 48, drawing order
        CString name;                                           // 48
    };
    CExtras& Extras();
    const CExtras& Extras() const { return m_pExtras != nullptr ? *m_pExtras : s_noExtras; }
    static const CExtras s_noExtras;
    std::unique_ptr<CExtras> m_pExtras;

    friend struct CPointIter;
    friend struct CKindIter;
};
