// The pin placement tools: a pin, or a row of pins, placed on the edge of a block or of the symbol
// being edited. Four candidates, one per side, are made from the template; the pointer's side of
// the owner's outline picks one, whose inner end sits on the outline and on the grid; the release
// places a copy and numbers the template on.
#pragma once

#include "views/tools/shape_tools.h"

#include <array>
#include <memory>

class CAttrRecordBase;
class CBoxGroupShape;
class CPinRowRecord;

constexpr int kBlockPinCommand = 6211;
constexpr int kSymbolPinCommand = 6218;
constexpr int kPinRowCommand = 6230;

// What the two pin tools share: the candidates by side and how the pointer picks one.
class CEdgePinTool : public CShapeTool {
    DECLARE_DYNAMIC(CEdgePinTool)
public:
    CEdgePinTool(int nToolId, CPoint point, CBoxGroupShape* pOwner);
    ~CEdgePinTool() override;

    std::array<std::unique_ptr<CDrawObj>, 4> m_candidates; // by side
    CBoxGroupShape* m_pOwner;

    // The side of the owner's outline for the point, which moves onto the outline and the grid.
    int SideOf(CPoint& point) const;
    // Where candidate k attaches to the outline.
    virtual CPoint AttachPoint(int nSide) const = 0;
    // The candidate for the point and the offset at which it would be placed.
    CDrawObj* CandidateFor(CPoint point, CPoint* pOffset) const;

    BOOL Release(CPoint point) override;
    BOOL NeedsRedraw(int x, int y) override;
    void DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) override;
    // The symbol pin's commands.
    const ToolCommandEntry* GetCommandTable() override;
};

class CPinTool : public CEdgePinTool {
    DECLARE_DYNAMIC(CPinTool)
public:
    CPinTool(int nToolId, CPoint point, CAttrRecordBase* pTemplate, CBoxGroupShape* pOwner);
    ~CPinTool() override;

    CAttrRecordBase* m_pTemplate; // the palette's, not owned

    CPoint AttachPoint(int nSide) const override;
    CDrawObj* CreateResult(int nFlag) override;

protected:
    void MakeCandidates();
};

// CPinRowTool: a row of symbol pins. Each side's candidate is a group of the template's count of
// pins, the first over the side's segment, each next one a copy of the one before numbered on by
// the template's step and moved along the edge by its pitch in grid steps; the release places a
// copy of the side's group, named and numbered by the template's row, and the template advances
// by a whole row.
class CPinRowTool : public CEdgePinTool {
    DECLARE_DYNAMIC(CPinRowTool)
public:
    CPinRowTool(int nToolId, CPoint point, CPinRowRecord* pTemplate, CBoxGroupShape* pOwner);
    ~CPinRowTool() override;

    CPinRowRecord* m_pTemplate; // the palette's, not owned

    // By the first pin of the side's row.
    CPoint AttachPoint(int nSide) const override;
    CDrawObj* CreateResult(int nFlag) override;

protected:
    void MakeCandidates();
};
