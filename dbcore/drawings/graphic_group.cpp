// The group (kind 48): its children, factories and record.
#include "dbcore/document/model_document.h"
#include "dbcore/drawings/graphic_element.h"
#include "dbcore/objects/base_load_undo.h"
#include "dbcore/record_io.h"

#include <algorithm>

using namespace wd_record;

namespace {

// Inclusive at both ends, so the group kind itself passes and groups can nest. LoadGroup asks this
// before CreateForLoad, so a tag outside 40 to 48 ends the load before an element is made for it.
bool IsChildKind(int nKind) {
    return nKind >= WD_KIND_GRAPHIC40 && nKind <= WD_KIND_GRAPHIC48;
}

} // namespace

// The one way in for the Add factories. It owns pChild from the call on: on refusal the element is
// destroyed with the parameter and the caller gets null, and on success the group's list owns it.
CGraphicElement* CGraphicElement::AppendChild(CStatus& status, std::unique_ptr<CGraphicElement> pChild) {
    if (m_nKind != WD_KIND_GRAPHIC48 || GetChildCount() >= s_nMaxListSize) {
        status = WD_E_INVALID_ARG;
        return nullptr;
    }
    Extras().children.push_back(std::move(pChild));
    Notify();
    status.Clear();
    // The pointer is borrowed. The list holds unique_ptrs, so its growth moves the pointers but
    // not the elements, and the result stays good until the child is erased or the group goes.
    return Extras().children.back().get();
}

// The order of the vector is a contract with the property table of this kind, which reads by
// index: corners at 0 to 3, pen at 4 and 5, fill at 6 and 7. Reordering it here would change what
// the properties show.
CGraphicElement* CGraphicElement::AddRect(CStatus& status, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                          int32_t nPenStyle, int32_t nPenWidth, int32_t nFillStyle,
                                          int32_t nFillPattern) {
    return AppendChild(
        status, std::make_unique<CGraphicElement>(
                    this, WD_KIND_GRAPHIC40,
                    std::vector<int32_t>{x1, y1, x2, y2, nPenStyle, nPenWidth, nFillStyle, nFillPattern}));
}

CGraphicElement* CGraphicElement::AddLine(CStatus& status, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                          int32_t nPenStyle, int32_t nPenWidth) {
    return AppendChild(
        status, std::make_unique<CGraphicElement>(
                    this, WD_KIND_GRAPHIC41, std::vector<int32_t>{x1, y1, x2, y2, nPenStyle, nPenWidth}));
}

// The rectangle fills values 0 to 3 as left, top, right, bottom and the two points fill 4 to 7,
// which puts the pen style at 8 instead of 4 as in the rectangle and the line.
CGraphicElement* CGraphicElement::AddArc(CStatus& status, const RECT& rect, int32_t x1, int32_t y1,
                                         int32_t x2, int32_t y2, int32_t nPenStyle, int32_t nPenWidth) {
    return AppendChild(
        status, std::make_unique<CGraphicElement>(
                    this, WD_KIND_GRAPHIC42,
                    std::vector<int32_t>{static_cast<int32_t>(rect.left), static_cast<int32_t>(rect.top),
                                         static_cast<int32_t>(rect.right), static_cast<int32_t>(rect.bottom),
                                         x1, y1, x2, y2, nPenStyle, nPenWidth}));
}

CGraphicElement* CGraphicElement::AddEllipse(CStatus& status, const RECT& rect, int32_t nPenStyle,
                                             int32_t nPenWidth, int32_t nFillStyle, int32_t nFillPattern) {
    return AppendChild(
        status, std::make_unique<CGraphicElement>(
                    this, WD_KIND_GRAPHIC43,
                    std::vector<int32_t>{static_cast<int32_t>(rect.left), static_cast<int32_t>(rect.top),
                                         static_cast<int32_t>(rect.right), static_cast<int32_t>(rect.bottom),
                                         nPenStyle, nPenWidth, nFillStyle, nFillPattern}));
}

// Only the attributes are values here. The vertices are kept apart in the extras, so a new polygon
// starts without points and its pen style is value 0.
CGraphicElement* CGraphicElement::AddPolygon(CStatus& status, int32_t nPenStyle, int32_t nPenWidth,
                                             int32_t nFillStyle, int32_t nFillPattern) {
    return AppendChild(status, std::make_unique<CGraphicElement>(
                                   this, WD_KIND_POLYGON,
                                   std::vector<int32_t>{nPenStyle, nPenWidth, nFillStyle, nFillPattern}));
}

CGraphicElement* CGraphicElement::AddPolyline(CStatus& status, int32_t nPenStyle, int32_t nPenWidth) {
    return AppendChild(status, std::make_unique<CGraphicElement>(this, WD_KIND_POLYLINE_GRAPHIC,
                                                                 std::vector<int32_t>{nPenStyle, nPenWidth}));
}

CGraphicElement* CGraphicElement::AddText(CStatus& status, const CString& text, const RECT& rect, int32_t x,
                                          int32_t y, const LOGFONT& font) {
    // The document is looked up with a status of its own, so the outcome of that lookup does not
    // reach the caller's status.
    CStatus s;
    CModelDocument* pDocument = GetDocument(s);
    // Without a document the text takes font index 0. A negative index from AddFont is the failure
    // case and is refused below.
    const int16_t nFont = pDocument != nullptr ? pDocument->AddFont(font) : 0;
    if (nFont < 0 || m_nKind != WD_KIND_GRAPHIC48) {
        status = WD_E_INVALID_ARG;
        return nullptr;
    }
    return AppendChild(status, std::make_unique<CGraphicElement>(this, rect, x, y, nFont, text));
}

CGraphicElement* CGraphicElement::AddPicture(CStatus& status, const RECT& rect, int32_t x, int32_t y,
                                             int32_t nWidth, int32_t nHeight, uint32_t nSize,
                                             const BYTE* pData) {
    // AppendChild tests the kind too, but only once the element exists. Testing here first means
    // no picture element is built from pData for an owner that cannot hold it. A full list is
    // still caught by AppendChild.
    if (m_nKind != WD_KIND_GRAPHIC48) {
        status = WD_E_INVALID_ARG;
        return nullptr;
    }
    return AppendChild(status,
                       std::make_unique<CGraphicElement>(this, rect, x, y, nWidth, nHeight, nSize, pData));
}

CGraphicElement* CGraphicElement::AddGroup(CStatus& status, int32_t x, int32_t y) {
    // The new group would sit one level below this one. With a limit of 3, depths 0, 1 and 2 are
    // allowed: a group at depth 1 may add one, a group at depth 2 may not. LoadGroup applies the
    // same bound to the depth it is given.
    if (GroupDepth() + 1 >= s_nMaxGroupDepth) {
        status = WD_E_INVALID_ARG;
        return nullptr;
    }
    return AppendChild(
        status, std::make_unique<CGraphicElement>(this, WD_KIND_GRAPHIC48, std::vector<int32_t>{x, y}));
}

// Counts the graphic elements above this one. The cast gives null at the first owner of another
// class, or at no owner, which ends the walk; a group placed directly on such an owner has depth
// 0.
int CGraphicElement::GroupDepth() const {
    int nDepth = 0;
    for (auto* p = dynamic_cast<const CGraphicElement*>(m_pOwner); p != nullptr;
         p = dynamic_cast<const CGraphicElement*>(p->m_pOwner))
        ++nDepth;
    return nDepth;
}

// Counts downward where GroupDepth counts upward, and includes this element: a group of plain
// shapes gives 1, a group holding a group of shapes gives 2. Only the deepest branch counts, not
// the sum.
int CGraphicElement::GroupLevels() const {
    int nBelow = 0;
    for (const auto& pChild : Extras().children) {
        if (pChild->m_nKind == WD_KIND_GRAPHIC48)
            nBelow = std::max(nBelow, pChild->GroupLevels());
    }
    return 1 + nBelow;
}

// Matches by address among the direct children only; nested groups are not searched. On success
// the child is destroyed, so pChild must not be used afterwards.
void CGraphicElement::DeleteChild(CStatus& result, CGraphicElement* pChild) {
    for (auto it = Extras().children.begin(); it != Extras().children.end(); ++it) {
        if (it->get() == pChild) {
            Extras().children.erase(it);
            result.Clear();
            // The erase has invalidated the iterator, so the loop must not go on.
            return;
        }
    }
    result = WD_E_NOT_FOUND;
}

void CGraphicElement::LoadGroup(CStatus& result, CFile* pStream, int nDepth) {
    if (nDepth >= s_nMaxGroupDepth) {
        result = WD_E_BAD_RECORD;
        return;
    }
    // The base part must be a group's own.
    CStatus peek;
    if (PeekKindTag(pStream, peek) != WD_KIND_GRAPHIC48) {
        result = WD_E_BAD_RECORD;
        return;
    }
    // LoadBase writes straight into this object, unlike the rest of the record, which goes into
    // locals. The undo is set up before it so that a later failure can take the base part back.
    CBaseLoadUndo undo(this);
    LoadBase(result, pStream);
    if (result.IsFailure())
        return;
    int32_t x = 0;
    int32_t y = 0;
    std::vector<std::unique_ptr<CGraphicElement>> children;
    CString name;
    result = RunGuarded([&]() -> CStatus {
        x = ReadI16(pStream);
        y = ReadI16(pStream);
        const int16_t nCount = ReadI16(pStream);
        if (nCount < 0)
            return CStatus(WD_E_BAD_RECORD);
        // Each child is a kind tag followed by its record. Children are collected locally with
        // this group as owner and the depth handed down, so one bad child drops those read before
        // it and leaves the group's own list alone.
        for (int i = 0; i < nCount; ++i) {
            const int16_t nKind = ReadI16(pStream);
            if (!IsChildKind(nKind))
                return CStatus(WD_E_BAD_KIND_TAG);
            std::unique_ptr<CGraphicElement> pChild = CreateForLoad(this, nKind);
            CStatus status;
            // Children always travel in the first layout.
            pChild->LoadRecord(status, pStream, false, nDepth + 1);
            if (status.IsFailure())
                return status;
            children.push_back(std::move(pChild));
        }
        ReadString(pStream, name);
        return CStatus();
    });
    // The bound covers old and new children together. It is tested before the values, name or list
    // change, so a record that would overfill the group is refused whole.
    if (!result.IsFailure() &&
        Extras().children.size() + children.size() > static_cast<size_t>(s_nMaxListSize))
        result = WD_E_BAD_RECORD;
    if (result.IsFailure()) {
        undo.Undo();
        return;
    }
    m_values = {x, y};
    Extras().name = name;
    // The children read join those the group already has, after them.
    for (auto& pChild : children)
        Extras().children.push_back(std::move(pChild));
}

void CGraphicElement::SaveGroup(CStatus& result, CFile* pStream) {
    SaveBase(result, pStream);
    if (result.IsFailure())
        return;
    result = RunGuarded([&]() -> CStatus {
        // The offset is recorded in its low 16 bits.
        WriteI16(pStream, static_cast<int16_t>(m_values[0]));
        WriteI16(pStream, static_cast<int16_t>(m_values[1]));
        // The count precedes the children and the name follows them; LoadGroup reads in exactly
        // this order.
        WriteI16(pStream, static_cast<int16_t>(Extras().children.size()));
        for (const auto& pChild : Extras().children) {
            CStatus status;
            // The tag must come before the child's record, because the loader picks the element to
            // create from it. Save writes the first layout, the one LoadGroup asks its children to
            // read.
            WriteI16(pStream, static_cast<int16_t>(pChild->GetKind(status)));
            pChild->Save(status, pStream);
            if (status.IsFailure())
                return status;
        }
        WriteString(pStream, Extras().name);
        return CStatus();
    });
}

void CGraphicElement::SetGroupName(CStatus& result, const CString& name) {
    if (m_nKind != WD_KIND_GRAPHIC48) {
        result = WD_E_INVALID_ARG;
        return;
    }
    Extras().name = name;
    Notify();
    result.Clear();
}
