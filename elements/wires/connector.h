// CConnector (kind 29): a straight two-ended piece on a drawing page that joins point lists
// without belonging to any net itself. Each end is attached to the page's point node at its point
// and may be linked to the wire or bus found under it. The page lists its connectors and makes and
// removes them (CDrawingPage::AddConnector, RemoveConnector); connectors carry no element id.
//
// Records, after the base part: int32 colour, int32 start x, start y, end x, end y; the first
// layout (the design file's) adds the element ids of the linked start and end point lists (0 for
// none). The second layout (the transfer record) stops after the points: whoever reads it links
// the ends to what lies under them on the receiving page.
#pragma once

#include "dbcore/objects/model_object.h"
#include "platform/win/types.h"

#include <cstdint>

class CDrawingPage;
class CPolylineElement;

constexpr int WD_CONNECTOR_DEFAULT_COLOUR = 48;

class CConnector : public CModelObject {
public:
    enum EEnd : int { kStart = 0, kEnd = 1 };

    // The readers' empty form: no links, no points, colour 48.
    explicit CConnector(CDrawingPage* pPage);
    // Attaching the ends is the caller's business.
    CConnector(CDrawingPage* pPage, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t nColour);
    ~CConnector() override = default;
    CConnector(const CConnector&) = delete;
    CConnector& operator=(const CConnector&) = delete;

    // --- Model object ---
    // The design file's record: links resolved on the page by element id, both ends attached.
    void Load(CStatus& result, CFile* pStream) override;
    void Save(CStatus& result, CFile* pStream) override;
    // The transfer record: both ends are set through SetStartPoint and SetEndPoint, so they are
    // attached and linked to whatever lies under them on this page.
    void Load2(CStatus& result, CFile* pStream) override;
    void Save2(CStatus& result, CFile* pStream) override;
    void NotifyChanged(CStatus& status) override;
    void NotePropertyItemChange(CStatus& status) override;
    int GetKind(CStatus& status) const override;
    CModelDocument* GetDocument(CStatus& status) override;

    // --- Ends ---
    // Each moves one end: the change is noted, the end leaves its old point (and its link), is
    // attached at the new one and linked to the wire or bus under it, if any; status 0.
    CStatus SetStartPoint(CStatus& result, int32_t x, int32_t y);
    CStatus SetEndPoint(CStatus& result, int32_t x, int32_t y);
    CStatus SetColor(CStatus& result, int32_t nColour);

    CDrawingPage* GetPage() const { return m_pPage; }
    POINT GetPoint(int nEnd) const { return m_points[nEnd != kStart]; }
    POINT GetStartPoint() const { return m_points[kStart]; }
    POINT GetEndPoint() const { return m_points[kEnd]; }
    int32_t GetColor() const { return m_nColour; }
    // The point lists the ends are linked to; the connectivity sets and clears them.
    CPolylineElement* GetLink(int nEnd) const { return m_links[nEnd != kStart]; }
    void SetLink(int nEnd, CPolylineElement* pLink) { m_links[nEnd != kStart] = pLink; }
    // The end at the point: the start when the point is the start point, else the end.
    int EndAt(int32_t x, int32_t y) const;

    // On and off the page's point nodes at both ends (an end sharing the other's point is
    // listed once there).
    void AttachEnds();
    void DetachEnds();

    void* GetShapeLink() const { return m_pShape; }
    void SetShapeLink(void* pShape) { m_pShape = pShape; }

private:
    CStatus MoveEnd(CStatus& result, int nEnd, int32_t x, int32_t y);
    void DetachEnd(int nEnd);
    void LoadAny(CStatus& result, CFile* pStream, bool bSecondLayout);
    void SaveAny(CStatus& result, CFile* pStream, bool bSecondLayout);

    CDrawingPage* m_pPage;
    CPolylineElement* m_links[2] = {nullptr, nullptr};
    POINT m_points[2] = {{0, 0}, {0, 0}};
    int32_t m_nColour = WD_CONNECTOR_DEFAULT_COLOUR;
    void* m_pShape = nullptr;
};
