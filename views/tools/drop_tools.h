// The drop tools: when data in one of the private formats arrives (pasted, or dragged in), the
// view makes the matching tool, which reads the data at once and shows the objects as an
// exclusive-or preview that follows the mouse; the release places them (tool mode 11) inside the
// add command that the document records.
//
//   CDropTool    graphic objects (symbol editor views): the objects themselves, at the drop offset
//   CDropTool2   pin records (symbol editor views): new pins on the nearest edge of the symbol box
//   CDropTool3   design elements (sheet views): copies of the elements inserted into the sheet's page
//   CDropTool4   design elements from a stream the creator hands over (a library item): as CDropTool3
//
// A tool whose data cannot be read reports it and answers FALSE from AcceptData: its creator then
// destroys it, and nothing in any document changed.
#pragma once

#include "views/tools/selection_tools.h"

#include <memory>
#include <vector>

class CAttrRecord;
class CDrawGroup;
class CDrawingPage;
class CFile;
class CSheetRecordBlock;
class CSymbolBoxShape;

// The message of data that cannot be read.
constexpr UINT kMsgDropUnreadable = 4724;
// The number a dropped pin takes when the document refuses its own.
constexpr char kDefaultPinNumber[] = "0";

class CDropTool : public CDropToolBase {
    DECLARE_DYNAMIC(CDropTool)
public:
    CDropTool(COleDataObject* pDataObject, CPoint point, CView* pView);
    ~CDropTool() override;

    // The objects of the graphic-object format, gathered in a group whose top-left corner sits
    // at the press point.
    BOOL AcceptData(COleDataObject* pDataObject) override;
    // The preview, displaced from the anchor to the point; nothing for a zero offset.
    void DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) override;
    using CDropToolBase::CreateResult;
    // Adds every object to the document and selects it.
    BOOL CreateResult(CDrawingDoc* pDoc) override;

    CDrawGroup* GetGroup() const { return m_pGroup.get(); }

private:
    std::unique_ptr<CDrawGroup> m_pGroup;
};

class CDropTool2 : public CDropToolBase {
    DECLARE_DYNAMIC(CDropTool2)
public:
    CDropTool2(COleDataObject* pDataObject, CPoint point, CView* pView);
    ~CDropTool2() override;

    // The records of the pin-record format, prepared as pins stacked from the press point, one
    // grid step apart, for each side of the document's current symbol box.
    BOOL AcceptData(COleDataObject* pDataObject) override;
    // The pins of the side nearest to the point, put on the box's outline there.
    void DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) override;
    BOOL NeedsRedraw(int x, int y) override;
    using CDropToolBase::CreateResult;
    // Places the pins on the nearest side once their places are clear; FALSE when the user keeps
    // what lies there.
    BOOL CreateResult(CDrawingDoc* pDoc) override;

    CDrawGroup* GetSideGroup(int nSide) const;
    // The point of a side's group that is put on the box outline.
    CPoint GetAttachPoint(int nSide) const;
    int GetRecordCount() const { return static_cast<int>(m_records.size()); }

private:
    void BuildSideGroup(int nSide);
    // The point moved onto the box outline, and its side.
    int Project(CPoint& point) const;

    std::vector<std::unique_ptr<CAttrRecord>> m_records;
    CSymbolBoxShape* m_pSymbolBox = nullptr;
    std::unique_ptr<CDrawGroup> m_sideGroups[4];
};

class CDropTool3 : public CDropToolBase {
    DECLARE_DYNAMIC(CDropTool3)
public:
    // The anchor snaps down to the document's grid.
    CDropTool3(COleDataObject* pDataObject, CPoint point, CView* pView);
    ~CDropTool3() override;

    BOOL AcceptData(COleDataObject* pDataObject) override;
    void DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) override;
    using CDropToolBase::CreateResult;
    // Copies the elements into the sheet's page and lets the document make their shapes.
    BOOL CreateResult(CDrawingDoc* pDoc) override;

    int GetGridStep() const { return m_nGrid; }
    CDrawGroup* GetPreview() const { return m_pPreview.get(); }
    int GetElementCount() const;

protected:
    // Reads a block of the element format: every record, of the kinds a sheet shows, before any
    // is used; then the preview. FALSE, reported, for a block that does not read.
    BOOL AcceptBytes(const std::vector<BYTE>& bytes);
    // The preview's offset for a point: its corner kept on the grid relative to the point.
    CPoint FeedbackOffset(CPoint point) const;

    CDrawingPage* m_pDesignObject = nullptr;
    int m_nGrid = 1;
    std::unique_ptr<CSheetRecordBlock> m_pBlock; // owns the elements read
    std::unique_ptr<CDrawGroup> m_pPreview;
};

class CDropTool4 : public CDropTool3 {
    DECLARE_DYNAMIC(CDropTool4)
public:
    // The stream stays the creator's.
    CDropTool4(CFile* pSource, CPoint point, CView* pView);

    // Reads the source stream from its start; the data object is not asked.
    BOOL AcceptData(COleDataObject* pDataObject) override;

    CFile* m_pSource;
};

// The grid helpers of the drop tools: the multiple of the step at or below the value, and at or
// above it (a step below 1 counts as 1).
int SnapDownToGrid(int nValue, int nStep);
int SnapUpToGrid(int nValue, int nStep);
