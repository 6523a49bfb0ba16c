// CPinTool: places a pin on the edge of a block or of the symbol being edited. Four candidates,
// one per side, are made from the template; the pointer's side of the owner's outline picks one,
// whose inner end sits on the outline and on the grid; the release places a copy and numbers the
// template on.
#pragma once

#include "views/tools/shape_tools.h"

#include <array>
#include <memory>

class CAttrRecordBase;
class CBoxGroupShape;
class CObjectGroupShape;

constexpr int kBlockPinCommand = 6211;
constexpr int kSymbolPinCommand = 6218;

class CPinTool : public CShapeTool {
    DECLARE_DYNAMIC(CPinTool)
public:
    CPinTool(int nToolId, CPoint point, CAttrRecordBase* pTemplate, CBoxGroupShape* pOwner);
    ~CPinTool() override;

    std::array<std::unique_ptr<CObjectGroupShape>, 4> m_candidates; // by side
    CBoxGroupShape* m_pOwner;
    CAttrRecordBase* m_pTemplate; // the palette's, not owned

    // The side of the owner's outline for the point, which moves onto the outline and the grid.
    int SideOf(CPoint& point) const;
    // Where candidate k attaches to the outline.
    CPoint AttachPoint(int nSide) const;
    // The candidate for the point and the offset at which it would be placed.
    CObjectGroupShape* CandidateFor(CPoint point, CPoint* pOffset) const;

    BOOL Release(CPoint point) override;
    BOOL NeedsRedraw(int x, int y) override;
    void DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) override;
    const ToolCommandEntry* GetCommandTable() override;
    CDrawObj* CreateResult(int nFlag) override;

protected:
    void MakeCandidates();
};
